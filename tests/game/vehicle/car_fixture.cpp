/*
 * Registers fixed settings, lays the ground, builds cars and drives them frame by frame through
 * their input fields. The constructor registers the settings before any car exists, and a test
 * that wants a road calls AddGround before AddCar, because AddCar already runs the car for a
 * while.
 */
#include "tests/game/vehicle/car_fixture.h"

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {

CarTest::CarTest() {
  auto settings = MakeAsset<KVD_Settings>();
  settings->behaviorType = KVD_Settings::BehaviorType::Fun;
  settings->controllerType = KVD_Settings::ControllerType::Mobile;
  // Each load returns this one captured asset, so a change that a test makes to it is shared.
  Resources::Register<KVD_Settings>("KVD Assets/KVD_Settings", [settings] { return settings; });
}

void CarTest::AddGround(float grade) {
  // A positive pitch tips the +z end down, hence the minus: a grade of 0.1 gives about -5.7
  // degrees.
  const float pitch = -std::atan(grade) * kRadToDeg;
  SceneObject& ground = SceneObject::Create("Ground");
  ground.SetLayer(layer::kRoad);
  ground.SetRotation(Euler(pitch, 0, 0));
  // The box is 1 high and centred half a unit down, so its top passes through the origin.
  ground.Add<BoxCollider>(Vec3(4000, 1, 4000), Vec3(0, -0.5f, 0));
}

KVD_CarControllerV3& CarTest::AddCar(std::string_view id, Vec3 position, float yaw) {
  KVD_CarControllerV3* made = nullptr;
  const cars::CarSpec& spec = cars::CarSpecOf(id);
  SceneObject::Create(spec.id, [&](SceneObject& root) {
    root.SetPose(position, Euler(0, yaw, 0));
    made = &cars::BuildCarRig(root, spec);
  });
  made->SetEnabled(true);
  RunSeconds(2.5f);  // settles and starts the engine
  return *made;
}

void CarTest::Drive(KVD_CarControllerV3& car, float gas, float brake, float steer, float seconds, float handbrake) {
  const int frames = RoundToInt(seconds / frameSeconds);
  for (int i = 0; i < frames; ++i) {
    car.gasInput = gas;
    car.brakeInput = brake;
    car.steerInput = steer;
    car.handbrakeInput = handbrake;
    RunFrames();
  }
}

float CarTest::TimeTo(KVD_CarControllerV3& car, float kmh, float timeout) {
  // The speed is read before each frame of driving, so a car already at the target returns 0.
  for (double t = 0; t < timeout; t += frameSeconds) {
    if (car.speed >= kmh) return static_cast<float>(t);
    Drive(car, 1, 0, 0, static_cast<float>(frameSeconds));
  }
  return kInfinity;
}

}  // namespace zt
