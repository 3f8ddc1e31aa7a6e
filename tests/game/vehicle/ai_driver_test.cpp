/*
 * Lets a computer driver steer a simulated car round a closed route and checks its progress and
 * its throttle. The fixture builds the waypoints and hands them to a driver placed on the car, and
 * the tests then only let time pass and read lap, waypoint count and gasInput.
 */
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

class AiDriverTest : public CarTest {
 protected:
  KVD_AICarController& AddDriver(KVD_CarControllerV3& car) {
    KVD_AICarController& driver = car.Object().Add<KVD_AICarController>();
    SceneObject& route = SceneObject::Create("Route");
    KVD_AIWaypointsContainer& waypoints = route.Add<KVD_AIWaypointsContainer>();
    // A rounded square of about 120 m a side, driven clockwise from the start.
    const Vec2 corners[] = {{0, 60}, {10, 100}, {50, 110}, {100, 100}, {110, 60}, {100, 10}, {60, 0}, {10, -10}};
    // The corner's second number becomes world z. The order of the list is the order of driving.
    for (Vec2 corner : corners) waypoints.waypoints.push_back(&route.AddChild("Point", Vec3(corner.x, 0, corner.y)));
    driver.waypointsContainer = waypoints;
    driver.nextWaypointPassRadius = 12;
    return driver;
  }
};

TEST_F(AiDriverTest, LapsItsRoute) {
  AddGround();
  KVD_CarControllerV3& car = AddCar("m1");
  KVD_AICarController& driver = AddDriver(car);
  EXPECT_TRUE(car.externalController) << "an AI car never becomes the player's";
  EXPECT_TRUE(RunUntil([&] { return driver.lap >= 1; }, 120));
  // Eight corners make one lap, and the check comes right after the lap is counted.
  EXPECT_EQ(driver.totalWaypointPassed, 8);
  // Above 0.9 the car leans less than about 26 degrees, so it is still on its wheels.
  EXPECT_GT(car.Object().Up().y, 0.9f);
}

TEST_F(AiDriverTest, AStandingLimitOfZeroGivesNoThrottle) {
  AddGround();
  KVD_CarControllerV3& car = AddCar("m1");
  KVD_AICarController& driver = AddDriver(car);
  driver.limitSpeed = true;
  // A throttle scaled by speed over this limit would be 0/0 for a standing car, hence the check
  // for a finite number.
  driver.maximumSpeed = 0;
  RunSeconds(1);
  EXPECT_EQ(car.gasInput, 0);
  EXPECT_TRUE(std::isfinite(car.gasInput));
}

}  // namespace
}  // namespace zt
