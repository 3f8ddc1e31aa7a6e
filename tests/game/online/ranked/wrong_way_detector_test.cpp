#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/online/ranked/online_ranked_race_wrong_way_detector.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A road, and a direction surface under each of two points 4 m apart along z; the detector probes them.
class WrongWayDetector : public EngineTest {
 protected:
  WrongWayDetector() {
    SceneObject& road = Scenes::Active().Add("Road");
    road.SetPosition({0, -0.5f, 0});
    road.SetLayer(layer::kRoad);
    road.Add<BoxCollider>(Vec3(40, 1, 40));
    SceneObject& car = Scenes::Active().Add("Car");
    car.SetPosition({0, 0.5f, 0});
    detector = car.Add<OnlineRankedRaceWrongWayDetector>();
    detector->BackPoint = car.AddChild("Back", Vec3(0, 0, -2));
    detector->FrontPoint = car.AddChild("Front", Vec3(0, 0, 2));
    detector->LayerFirst = MaskOf(layer::kRoad);
    detector->LayerSecond = MaskOf(layer::kRoadDirection);
  }

  /// A thin direction surface whose top lies at `height` over the stretch of z from `from` to `to`.
  SceneObject& Surface(float from, float to, float height, const char* tag = "Untagged") {
    SceneObject& surface = Scenes::Active().Add("Direction");
    surface.SetPosition({0, height - 5.05f, (from + to) / 2});
    surface.SetLayer(layer::kRoadDirection);
    surface.SetTag(tag);
    surface.Add<BoxCollider>(Vec3(10, 0.1f, to - from)).SetTrigger(true);
    return surface;
  }

  Ref<OnlineRankedRaceWrongWayDetector> detector;
};

TEST_F(WrongWayDetector, ASurfaceHigherBehindByLessThanItsStepIsTheWrongWay) {
  struct Case {
    const char* what;
    float back, front;  // heights of the surface under the two points
    bool wrong;
  };
  const Case cases[] = {
      {"rising ahead: the right way", 0, 0.04f, false},
      {"level: not the wrong way", 0, 0, false},
      {"higher behind by a little: the wrong way", 0.04f, 0, true},
      {"higher behind by the whole step or more: a slope of the land, not the course", 0.09f, 0, false},
  };
  for (const Case& c : cases) {
    // One surface tilted from the back point's height to the front one's.
    SceneObject& surface = Surface(-4, 4, 0);
    surface.SetPosition({0, (c.back + c.front) / 2 - 5.05f, 0});
    surface.SetRotation(LookRotation({0, (c.front - c.back) / 4, 1}));
    RunFrames(1);
    detector->CheckIfWrongWay();
    EXPECT_EQ(detector->IsOnWrongWay, c.wrong) << c.what;
    surface.DestroyNow();
  }
}

TEST_F(WrongWayDetector, TwoSurfacesOrNoneKeepTheLastVerdictAndARuleDetectorCountsAsNone) {
  SceneObject& tilted = Surface(-4, 4, 0);
  tilted.SetRotation(LookRotation({0, -0.01f, 1}));
  RunFrames(1);
  detector->CheckIfWrongWay();
  ASSERT_TRUE(detector->IsOnWrongWay);
  tilted.DestroyNow();

  // A surface under each point: no verdict, the last one stays.
  Surface(-4, 0, 0.05f);
  Surface(0, 4, 0);
  RunFrames(1);
  detector->CheckIfWrongWay();
  EXPECT_TRUE(detector->IsOnWrongWay);
  EXPECT_FALSE(detector->frontObject.Object == detector->backObject.Object);

  for (const Ref<SceneObject>& root : Scenes::Active().Roots()) {
    if (root->Name() == "Direction") root->DestroyNow();
  }
  Surface(-4, 4, 0, "RuleDetector");
  RunFrames(1);
  detector->CheckIfWrongWay();
  EXPECT_FALSE(detector->backObject.Object);
  EXPECT_EQ(detector->backObject.Distance, 0);
  EXPECT_TRUE(detector->IsOnWrongWay);
}

}  // namespace
}  // namespace zt
