/*
 * Drives a car until its tank is empty, then refills it and checks that control, engine and speed
 * come back.
 */
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/ov_fuel.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

TEST_F(CarTest, FuelRunsOutWhileDrivingAndARefillStartsTheCarAgain) {
  SceneObject::Create("Registry").Add<KVD_SceneManager>();
  AddGround();
  KVD_CarControllerV3& car = AddCar("m1");
  OVFuel& fuel = SceneObject::Create("Fuel").Add<OVFuel>();
  fuel.time = 4;
  // This event makes the fuel component take the spawned car; without it there is no car to stop.
  OVFuel::FuelState.Raise(OVFuelState::SpawnCar);
  ASSERT_EQ(fuel.myCar.Get(), &car);
  Drive(car, 0, 0, 0, 3);
  EXPECT_FLOAT_EQ(fuel.currentTime, 4) << "standing costs nothing";
  Drive(car, 1, 0, 0, 5);
  EXPECT_FALSE(car.canControl) << "an empty tank stops the car";
  EXPECT_FALSE(car.engineRunning);
  // The car rolls out to a standstill first, so the speed reached after the refill cannot be left
  // over momentum.
  Drive(car, 0, 0, 0, 2);
  EXPECT_LT(car.speed, 1);
  OVFuel::fillFuel.Raise(OVFillFuelType::Gold);
  EXPECT_TRUE(car.canControl);
  EXPECT_FLOAT_EQ(fuel.currentTime, 4);
  Drive(car, 1, 0, 0, 3);
  EXPECT_TRUE(car.engineRunning);
  EXPECT_GT(car.speed, 10) << "the refilled car drives on";
}

}  // namespace
}  // namespace zt
