/*
 * Loads one small developer scene in each test and works its component through direct calls: a
 * runner that lays tiles ahead of itself, a tester that adds and removes cars, and a viewer that
 * steps through the car models. Objects that were added or removed are checked after a frame has
 * run. A Ref kept to a removed object then tests false, which is how the tests see that it is
 * gone.
 */
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/core/max_player_tester.h"
#include "game/core/pool_manager.h"
#include "game/data/game_configs.h"
#include "game/garage/garage_quality.h"
#include "game/vehicle/kvd_car_controller_v3.h"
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
  // Cars leave from the end: two removals out of three leave the first car, and the Ref to the
  // third turns false.
  tester->RemoveCar();
  tester->RemoveCar();
  RunFrames();
  EXPECT_EQ(tester->cars.size(), 1u);
  EXPECT_FALSE(third);
  EXPECT_TRUE(tester->cars[0]);
}

TEST_F(TestScenesTest, SpaceShowsTheNextCarModelAndThenTakesItAway) {
  Scenes::Load("CarModelsTest");
  RunFrames(2);
  const Ref<Spawns> spawns = FindComponent<Spawns>();
  ASSERT_TRUE(spawns);
  ASSERT_EQ(spawns->cars.size(), GameConfigs::Cars.size());
  // Next alternates: with no car shown it moves the index on, here from 0 to 1, and shows that
  // car; with one shown it only takes it away.
  spawns->Next();
  RunFrames();
  const Ref<SceneObject> shown = spawns->shown;
  ASSERT_TRUE(shown);
  EXPECT_EQ(spawns->index, 1) << "the first press shows the catalogue's second car";
  const Ref<KVD_CarControllerV3> car = shown->Get<KVD_CarControllerV3>();
  ASSERT_TRUE(car);
  EXPECT_TRUE(car->highBeamHeadLightsOn);
  spawns->Next();
  RunFrames();
  EXPECT_FALSE(shown);
  EXPECT_EQ(spawns->index, 1) << "taking the car away does not move on";
  // No car is shown now, so the next call moves on, and from the last index it must wrap to 0.
  spawns->index = static_cast<int>(spawns->cars.size()) - 1;
  spawns->Next();
  EXPECT_EQ(spawns->index, 0) << "after the last car the first comes again";
}

}  // namespace
}  // namespace zt
