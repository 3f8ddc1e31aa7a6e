#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/online/net/network_manager.h"
#include "game/vehicle/car_points.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/material_loader.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class DriftTest : public CarTest {
 protected:
  DriftTest() {
    SceneObject::Create("Registry").Add<KVD_SceneManager>();
    AddGround();
  }
};

TEST_F(DriftTest, InDriftModeTheCarHoldsASlideAndEarnsPoints) {
  KVD_CarControllerV3& car = AddCar("m1");
  ASSERT_EQ(KVD_SceneManager::Instance()->activePlayerVehicle.Get(), &car);
  SceneObject& switches = SceneObject::Create("Switches");
  driftsystem& drift = switches.Add<driftsystem>();
  drift.driftOnOff();
  ASSERT_TRUE(drift.driftMod);
  EXPECT_FALSE(car.ESP);
  CarDriftPoint& points = switches.Add<CarDriftPoint>();
  points.SetReferences(car);

  Drive(car, 1, 0, 0, 9);
  // Flick the tail out with the handbrake, then hold the slide with throttle and opposite lock.
  Drive(car, 1, 0, 1, 0.5f, 1);
  int best = 0;
  float sliding = 0;
  for (int i = 0; i < 60; ++i) {
    Drive(car, 1, 0, -0.35f, 1 / 60.0f);
    best = std::max(best, points.driftCurrentValue);
    const Vec3 local = car.Object().InverseTransformDirection(car.Rigid->Velocity());
    if (std::abs(local.x) > 2 && car.speed > 15) sliding += 1 / 60.0f;
  }
  EXPECT_GT(sliding, 0.5f) << "the slide does not last";
  EXPECT_GT(best + points.driftSum, 50);
  EXPECT_GT(car.Object().Up().y, 0.9f);
}

TEST_F(DriftTest, NitroMakesTheCarFaster) {
  const auto speedAfter = [&](bool nitro) {
    KVD_CarControllerV3& car = AddCar("m1", {nitro ? 10.0f : -10.0f, 0.05f, 0});
    Drive(car, 1, 0, 0, 6);
    car.useNos = nitro;
    car.boostInput = nitro ? 2.5f : 1.0f;
    for (int i = 0; i < 180; ++i) {
      car.boostInput = nitro ? 2.5f : 1.0f;
      Drive(car, 1, 0, 0, 1 / 60.0f);
    }
    const float speed = car.speed;
    car.Object().Destroy();
    RunFrames();
    return speed;
  };
  const float plain = speedAfter(false);
  const float boosted = speedAfter(true);
  EXPECT_GT(boosted, plain + 10);
}

// In a room: the first press after a car change only takes the car and turns drift mode on; burnout then locks the
// drift switch and keeps drift mode on, and ending it frees the switch without ending drift mode.
TEST_F(DriftTest, BurnoutNeedsARoomKeepsDriftModeOnAndLocksTheDriftSwitch) {
  KVD_CarControllerV3& car = AddCar("m1");
  SceneObject& switches = SceneObject::Create("Switches");
  driftsystem& drift = switches.Add<driftsystem>();
  drift.driftButton = switches.AddChild("Drift").Add<KVD_KeyButton>();
  drift.BurnModOnOff();
  EXPECT_TRUE(drift.driftMod);
  EXPECT_FALSE(drift.burnMod);
  drift.BurnModOnOff();
  EXPECT_FALSE(drift.burnMod) << "offline the switch does nothing";

  SceneObject::Create("Room").Add<NetworkManager>().SetLocalCar(car.Object());
  drift.BurnModOnOff();
  EXPECT_TRUE(drift.burnMod);
  EXPECT_TRUE(drift.driftMod);
  EXPECT_FALSE(drift.driftButton->interactable);
  drift.BurnModOnOff();
  EXPECT_FALSE(drift.burnMod);
  EXPECT_TRUE(drift.driftMod);
  EXPECT_TRUE(drift.driftButton->interactable);
}

// The burnout lock holds a car in place on every screen, so only the car's owner may set or free it.
TEST_F(DriftTest, OnlyTheOwnerLocksACarForABurnout) {
  KVD_CarControllerV3& car = AddCar("m1");
  Ref<MaterialLoader> found = car.Get<MaterialLoader>();
  MaterialLoader& root = found ? *found : car.Object().Add<MaterialLoader>();
  root.controller = car;
  root.ownerActor = 3;
  EXPECT_FALSE(root.BurnFuncRPC(false, 5));
  EXPECT_EQ(car.Rigid->Constraints(), freeze::kNone);
  EXPECT_TRUE(root.BurnFuncRPC(false, 3));
  EXPECT_EQ(car.Rigid->Constraints(), freeze::kPositionX | freeze::kPositionZ);
  EXPECT_TRUE(root.BurnFuncRPC(true, 3));
  EXPECT_EQ(car.Rigid->Constraints(), freeze::kNone);
}

}  // namespace
}  // namespace zt
