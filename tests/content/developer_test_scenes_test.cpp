#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/core/max_player_tester.h"
#include "game/core/pool_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using TestScenesTest = ContentTest;

TEST_F(TestScenesTest, TheRunnerPlacesPooledTilesAheadAndDropsThoseBehind) {
  Scenes::Load("PoolTest");
  RunFrames(2);
  const Ref<Runner> runner = FindComponent<Runner>();
  ASSERT_TRUE(runner);
  EXPECT_GE(runner->zPos, 100);
  runner->speed = 1;
  RunSeconds(3);
  const float travelled = runner->Object().Position().z;
  EXPECT_GT(travelled, 10) << "it slows down while nothing is held, but it moves";
  EXPECT_GE(runner->zPos, travelled + 100) << "tiles stay a hundred metres ahead";
}

TEST_F(TestScenesTest, CarsFillThePlacesOneAtATime) {
  Scenes::Load("MaxPlayerTest");
  RunFrames(2);
  const Ref<MaxPlayerTester> tester = FindComponent<MaxPlayerTester>();
  ASSERT_TRUE(tester);
  for (int i = 0; i < 3; ++i) tester->AddCar();
  RunFrames();
  ASSERT_EQ(tester->cars.size(), 3u);
  const Ref<SceneObject> third = tester->cars[2];
  ASSERT_TRUE(third);
  EXPECT_EQ(third->Position().x, tester->carsPosition[2]->Position().x);
  tester->RemoveCar();
  tester->RemoveCar();
  RunFrames();
  EXPECT_EQ(tester->cars.size(), 1u);
  EXPECT_FALSE(third);
  EXPECT_TRUE(tester->cars[0]);
}

}  // namespace
}  // namespace zt
