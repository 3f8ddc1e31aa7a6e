/*
 * Drives the simulated car with fixed inputs and holds its behaviour to bounds: standing on a
 * slope, acceleration, braking, tyre slip, repeatable runs, cruise control and top speed. Drive
 * applies throttle, brake and steering for a given time, and the tests then read the car's state
 * or the ground contact of its wheels. Most limits are ranges rather than exact figures, so tuning
 * the car is possible within them.
 */
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "tests/game/vehicle/car_fixture.h"

namespace zt {
namespace {

TEST_F(CarTest, ParkedOnATenPercentSlopeItHoldsStill) {
  AddGround(0.1f);
  KVD_CarControllerV3& car = AddCar("m1", {0, 0.2f, 0});
  car.canControl = false;  // parked: handbrake on, no throttle
  // Lets the suspension settle first, so that only creep counts against the one centimetre allowed
  // over the next minute.
  RunSeconds(3);
  const Vec3 start = car.Object().Position();
  RunSeconds(60);
  EXPECT_LT(Distance(car.Object().Position(), start), 0.01f);
}

TEST_F(CarTest, StartingCarAcceleratesStopsAndHoldsItsLine) {
  AddGround();
  KVD_CarControllerV3& car = AddCar("m1");
  const float toHundred = TimeTo(car, 100);
  EXPECT_GE(toHundred, 5);
  EXPECT_LE(toHundred, 12);
  const Vec3 brakingFrom = car.Object().Position();
  // The frame limit ends the loop if the car never stops; the speed check below then fails instead
  // of the test hanging.
  for (int i = 0; i < 600 && car.speed > 0.5f; ++i) Drive(car, 0, 1, 0, static_cast<float>(frameSeconds));
  EXPECT_LT(car.speed, 0.5f);
  const Vec3 stop = car.Object().Position();
  EXPECT_LT(Distance(stop, brakingFrom), 60);
  EXPECT_LT(std::abs(stop.x), 0.5f) << "it drifted off its straight line";
}

TEST_F(CarTest, SlipSignsFollowTheTyres) {
  AddGround();
  KVD_CarControllerV3& car = AddCar("m1");
  // Traction control would hold back the very wheelspin to be measured.
  car.TCS = false;
  // Full throttle from rest spins the driven rear tyres forwards.
  float spin = 0;
  // Keeps the peak over half a second, since slip differs from frame to frame.
  for (int i = 0; i < 30; ++i) {
    Drive(car, 1, 0, 0, 1 / 60.0f);
    spin = std::max(spin, car.RearLeftWheelCollider->wheelCollider().GroundHit().forwardSlip);
  }
  EXPECT_GT(spin, 0.1f);
  // Turning right at speed, the front tyres slide outwards, to their left.
  Drive(car, 1, 0, 0, 4);
  Drive(car, 0.3f, 0, 1, 1);
  EXPECT_LT(car.FrontLeftWheelCollider->wheelCollider().GroundHit().sidewaysSlip, 0);
  EXPECT_GT(car.Rigid->AngularVelocity().y, 0.1f) << "positive yaw turns right";
  // A hard stop turns the tyres slower than the road: negative forward slip.
  car.ABS = false;
  // Rolls for a second with the wheels straight, so the slip measured next comes from braking and
  // not from the turn before.
  Drive(car, 0, 0, 0, 1);
  float locked = 0;
  for (int i = 0; i < 20; ++i) {
    Drive(car, 0, 1, 0, 1 / 60.0f);
    locked = std::min(locked, car.FrontLeftWheelCollider->wheelCollider().GroundHit().forwardSlip);
  }
  EXPECT_LT(locked, -0.15f);
}

struct DriveResult {
  Vec3 position;
  float yaw;
};

class CarRunTest : public CarTest {
 protected:
  // Drives one fixed course of eight seconds: full throttle, a gentle right turn, then braking.
  // Afterwards it destroys every root object and runs two frames, so that the next run does not
  // meet the old car and ground.
  DriveResult Run(double frameTime) {
    // Both runs start at the same point between two physics steps.
    while (Clock::FrameCount() % 6 != 0) RunFrames();
    // Set after the loop above, which still advances at the frame time of whatever came before.
    frameSeconds = frameTime;
    AddGround();
    KVD_CarControllerV3& car = AddCar("m1");
    Drive(car, 1, 0, 0, 4);
    Drive(car, 0.5f, 0, 0.4f, 2);
    Drive(car, 0, 0.6f, 0, 2);
    const DriveResult result{car.Object().Position(), car.Object().EulerAngles().y};
    for (const Ref<SceneObject>& root : Scenes::Active().Roots()) root->Destroy();
    RunFrames(2);
    return result;
  }
};

TEST_F(CarRunTest, TheSameInputsGiveTheSameRun) {
  const DriveResult first = Run(1.0 / 60);
  const DriveResult second = Run(1.0 / 60);
  // Compared exactly, without a tolerance: any state carried over from the first run would show.
  EXPECT_EQ(first.position, second.position);
  EXPECT_EQ(first.yaw, second.yaw);
}

TEST_F(CarRunTest, ThirtyAndSixtyFramesASecondEndAlike) {
  const DriveResult sixty = Run(1.0 / 60);
  const DriveResult thirty = Run(1.0 / 30);
  // A different frame rate may change the result slightly, so the ends need only lie within 1.5 m
  // after eight seconds.
  EXPECT_LT(Distance(sixty.position, thirty.position), 1.5f);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(CarTest, CruiseControlHoldsItsSpeedUntilTheBrake) {
  AddGround();
  KVD_CarControllerV3& car = AddCar("m1");
  car.EnableCruiseController();
  EXPECT_FALSE(car.cruiseControlEnabled) << "not at a standstill";
  while (car.speed < 60) Drive(car, 1, 0, 0, 1 / 60.0f);
  car.EnableCruiseController();
  ASSERT_TRUE(car.cruiseControlEnabled);
  const float set = car.cruiseControlDesiredSpeed;
  // The pedals are let go: cruise control writes its own.
  for (int i = 0; i < 600; ++i) {
    // Cleared before each frame because cruise control writes to these same fields; its values
    // from the last frame would otherwise pass for held pedals.
    car.gasInput = car.brakeInput = 0;
    RunFrames();
  }
  EXPECT_NEAR(car.speed, set, 4);
  car.gasInput = 0;  // as the pedals write every frame
  car.brakeInput = 0.5f;
  RunFrames();
  EXPECT_FALSE(car.cruiseControlEnabled);
}

}  // namespace
}  // namespace zt

namespace zt {
namespace {

TEST_F(CarTest, HoldsAStraightLineAtTopSpeed) {
  AddGround();
  // Starts far back to leave road for 45 seconds at full throttle.
  KVD_CarControllerV3& car = AddCar("m1", {0, 0.05f, -1900});
  Drive(car, 1, 0, 0, 40);
  // Taken after 40 seconds. Five more must change it by less than 3, or the car was still gaining
  // speed.
  const float top = car.speed;
  Drive(car, 1, 0, 0, 5);
  EXPECT_NEAR(car.speed, top, 3) << "it has reached its top speed";
  EXPECT_GT(top, car.maxspeed * 0.9f);
  EXPECT_LT(top, car.maxspeed * 1.05f);
  EXPECT_LT(std::abs(car.Object().Position().x), 1) << "it wanders off its line";
  // A yaw just left of straight may read as 359.5; DeltaAngle makes that -0.5.
  EXPECT_LT(std::abs(DeltaAngle(0, car.Object().EulerAngles().y)), 1);
}

}  // namespace
}  // namespace zt
