/*
 * Drops a car with no ground below it and checks that CarRecovery puts it back after three seconds
 * but leaves a second fall waiting.
 */
#include "engine/scene/scene_object.h"
#include "game/vehicle/car_recovery.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

TEST_F(CarTest, AFallenCarIsPutBackAndASecondFallWaitsItsTurn) {
  KVD_CarControllerV3& car = AddCar("m1", {0, 0.5f, 0});  // no ground: it falls at once
  CarRecovery& recovery = car.Object().Require<CarRecovery>();
  recovery.tempY = 0.5f;
  recovery.tempRotation = {};
  car.Object().SetPosition({0, -10, 0});
  // AddCar has already let the car fall for 2.5 s, so the count starts afresh here.
  recovery.holdTimer = 0;
  RunSeconds(2.9f);
  EXPECT_LT(car.Object().Position().y, -1);
  RunSeconds(0.2f);
  EXPECT_GT(car.Object().Position().y, 0) << "put back after 3 s below";
  EXPECT_EQ(recovery.holdTimer, 0);
  RunSeconds(1);  // falls below the line again
  EXPECT_LT(car.Object().Position().y, -1) << "a second fall is not reset at once";
}

}  // namespace
}  // namespace zt
