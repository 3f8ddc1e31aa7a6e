#include <gtest/gtest.h>

#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/traffic/navigation/guide_arrows.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class GuideArrowsTest : public EngineTest {
 protected:
  GuideArrowsTest() {
    Resources::RegisterTemplate("Prefabs/TestArrow", [](SceneObject& root) { root.Add<ArrowFollowRepeatly>(); });
  }
  /// A chain of `count` waypoints ten metres apart along +z, filled by a spawner at its default limit.
  ArrowSpawnerNew& Chain(int count) {
    SceneObject& chain = Scenes::Active().Add("Chain");
    SceneObject& path = chain.AddChild("Path");
    for (int k = 0; k < count; ++k) path.AddChild(std::to_string(k + 1), Vec3(0, 0, 10.0f * k));
    ArrowSpawnerNew& spawner = chain.Add<ArrowSpawnerNew>();
    spawner.arrowPool = Resources::Load<Template>("Prefabs/TestArrow");
    spawner.path = path;
    spawner.ArrowMoverObjects = chain.AddChild("Arrows");
    return spawner;
  }
};

TEST_F(GuideArrowsTest, ATrainFillsTheChainOneAFrameAndLoops) {
  ArrowSpawnerNew& spawner = Chain(5);
  RunFrames(1);
  EXPECT_EQ(spawner.arrowLimit, 4);
  RunFrames(5);
  std::vector<Ref<ArrowFollowRepeatly>> arrows = spawner.ArrowMoverObjects->GetAllInChildren<ArrowFollowRepeatly>();
  ASSERT_EQ(arrows.size(), 4u);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(arrows[k]->startIndex, k);
  // The last arrow started at waypoint 3; past waypoint 4 it is back at the first and heads for the second.
  Ref<ArrowFollowRepeatly> last = arrows[3];
  EXPECT_TRUE(RunUntil([&] { return last->_waypointIndex == 1; }, 10));
  EXPECT_LT(last->Object().Position().z, 10.0f);
}

TEST_F(GuideArrowsTest, AChainOfOneWaypointGetsNoArrow) {
  ArrowSpawnerNew& spawner = Chain(1);
  RunFrames(5);
  EXPECT_TRUE(spawner.ArrowMoverObjects->Children().empty());
}

}  // namespace
}  // namespace zt
