#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_car_spawner.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The starting car on the test street, driven through its on-screen controls by the keys that press them.
class StartingCarTest : public ContentTest {
 protected:
  KVD_CarControllerV3& Start() {
    KVD_CarControllerV3& car = StartTestStreet();
    EXPECT_EQ(car.Object().Name(), "m1");
    return car;
  }

  void Hold(Key key, bool held) { Input::FeedKey(key, held); }
};

TEST_F(StartingCarTest, AcceleratesStopsCornersReversesAndParks) {
  KVD_CarControllerV3& car = Start();
  SceneObject& body = car.Object();
  Hold(Key::W, true);
  float seconds = 0;
  for (; seconds < 20 && car.speed < 100; seconds += static_cast<float>(frameSeconds)) RunFrames();
  EXPECT_GE(seconds, 5);
  EXPECT_LE(seconds, 12) << "0 to 100 km/h";
  Hold(Key::W, false);
  Hold(Key::S, true);
  const Vec3 braking = body.Position();
  while (car.speed > 1 && Distance(body.Position(), braking) < 200) RunFrames();
  EXPECT_LT(Distance(body.Position(), braking), 60) << "stops from 100 km/h";
  // Still holding the brake at a standstill, the car backs up.
  RunSeconds(3);
  EXPECT_EQ(car.direction, -1);
  EXPECT_LT(Dot(car.Rigid->Velocity(), body.Forward()), -1) << "reverses";
  // In reverse the gas pedal brakes; let go once the car stands.
  Hold(Key::S, false);
  Hold(Key::W, true);
  while (car.speed > 0.5f) RunFrames();
  Hold(Key::W, false);
  RunSeconds(2);
  const Vec3 parked = body.Position();
  RunSeconds(10);
  EXPECT_LT(Distance(body.Position(), parked), 0.01f) << "stands still when parked";
}

TEST_F(StartingCarTest, TakesACornerAtFortyWithoutRolling) {
  KVD_CarControllerV3& car = Start();
  Hold(Key::W, true);
  while (car.speed < 40) RunFrames();
  Hold(Key::W, false);
  Hold(Key::D, true);
  float lowest = 1;
  int lifted = 0;
  for (int i = 0; i < 90; ++i) {
    RunFrames();
    lowest = std::min(lowest, car.Object().Up().y);
    for (const Ref<KVD_WheelCollider>& wheel : car.allWheelColliders) lifted += !wheel->wheelCollider().IsGrounded();
  }
  Hold(Key::D, false);
  EXPECT_GT(lowest, 0.94f) << "leans, but does not roll";
  EXPECT_LT(lifted, 20) << "the wheels stay on the road";
}

// Round and round on full lock at town speed, the throttle keeping 17 to 21 km/h: the car stays level on all four
// wheels, and its body leans on them no more than a road car's would.
TEST_F(StartingCarTest, CirclesOnFullLockAtTownSpeedFlatOnItsFourWheels) {
  KVD_CarControllerV3& car = Start();
  const Ref<SceneObject> body = car.chassis->Find("Model");
  ASSERT_TRUE(body);
  float tilt = 0, bodyTilt = 0, slowest = kInfinity, fastest = 0;
  int lifted = 0;
  Hold(Key::A, true);
  for (int i = 0; i < 600; ++i) {
    Hold(Key::W, car.speed < 19);
    RunFrames();
    if (i < 180) continue;  // into the turn
    slowest = std::min(slowest, car.speed);
    fastest = std::max(fastest, car.speed);
    tilt = std::max(tilt, std::acos(Clamp(car.Object().Up().y, -1.0f, 1.0f)) * kRadToDeg);
    bodyTilt = std::max(bodyTilt, std::acos(Clamp(body->Up().y, -1.0f, 1.0f)) * kRadToDeg);
    for (const Ref<KVD_WheelCollider>& wheel : car.allWheelColliders) lifted += !wheel->wheelCollider().IsGrounded();
  }
  EXPECT_GE(slowest, 16);
  EXPECT_LE(fastest, 22);
  EXPECT_LT(car.Rigid->AngularVelocity().y, -0.5f) << "it turns left";
  EXPECT_EQ(lifted, 0) << "wheel frames off the road";
  EXPECT_LT(tilt, 2) << "degrees that the car rolled";
  EXPECT_LT(bodyTilt, 3) << "degrees that the body leaned on its wheels";
}

}  // namespace
}  // namespace zt
