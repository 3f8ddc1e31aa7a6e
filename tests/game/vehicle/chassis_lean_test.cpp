/*
 * Holds a car in a right turn and checks the lean that KVD_Chassis gives the body model, while the
 * chassis above it stays level.
 */
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_chassis.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class ChassisLeanTest : public CarTest {
 protected:
  ChassisLeanTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
  }
};

TEST_F(ChassisLeanTest, TheBodyLeansOutOfATurnAndNeverPastFiveDegrees) {
  KVD_CarControllerV3& car = AddCar();
  KVD_Chassis& body = car.chassis->AddChild("Body model").Add<KVD_Chassis>();
  // Gathers speed on a straight first, as a standing car has no turn to lean out of.
  Drive(car, 1, 0, 0, 5);
  float most = 0;
  for (int i = 0; i < 180; ++i) {
    Drive(car, 0.6f, 0, 1, 1 / 60.0f);
    // Keeps the largest lean of the three seconds, so a short peak past the limit is caught too.
    most = std::max(most, std::abs(body._horizontalLean));
    ASSERT_LE(std::abs(body._verticalLean), 5);
  }
  EXPECT_GT(body._horizontalLean, 0.5f) << "a right turn rolls the body over to the left";
  EXPECT_LE(most, 5);
  EXPECT_NEAR(EulerAngles(body.Object().LocalRotation()).z, body._horizontalLean, 0.01f);
  EXPECT_EQ(car.chassis->LocalRotation(), Quat{}) << "the colliders do not lean";
}

}  // namespace
}  // namespace zt
