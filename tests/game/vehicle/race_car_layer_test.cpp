// The race cars' layer: two cars put on it drive through each other, while the same cars off it collide.
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class RaceCarLayerTest : public CarTest {
 protected:
  RaceCarLayerTest() { AddGround(); }
};

TEST_F(RaceCarLayerTest, RaceCarsPassThroughEachOtherAndOtherCarsDoNot) {
  for (const bool raceCars : {true, false}) {
    KVD_CarControllerV3& standing = AddCar("m1", {0, 0.05f, 0});
    KVD_CarControllerV3& driving = AddCar("m1", {0, 0.05f, 12}, 180);
    RunFrames(2);
    if (raceCars) {
      PutOnRaceCarLayer(standing.Object());
      PutOnRaceCarLayer(driving.Object());
    }
    Drive(driving, 1, 0, 0, 5);
    const float pushed = Distance(standing.Object().Position(), Vec3(0, 0.05f, 0));
    if (raceCars) {
      EXPECT_LT(driving.Object().Position().z, -6) << "the driving car goes through the standing one";
      EXPECT_LT(pushed, 0.3f);
    } else {
      EXPECT_GT(pushed, 1) << "the driving car runs into the standing one";
    }
    standing.Object().Destroy();
    driving.Object().Destroy();
    RunFrames(2);
  }
}

}  // namespace
}  // namespace zt
