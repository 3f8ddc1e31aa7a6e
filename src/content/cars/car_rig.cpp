#include "content/cars/car_rig.h"

#include "engine/audio/audio_source.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/online/meeting/otd_car_parts.h"
#include "game/vehicle/car_body_controller.h"
#include "game/vehicle/car_recovery.h"
#include "game/vehicle/engine_sound_volume.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_relay_network.h"
#include "game/vehicle/kvd_res_camera.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "game/vehicle/material_loader.h"
#include "game/vehicle/position_screens.h"
#include "platform/engine_sound/engine_sound.h"

namespace zt::cars {
namespace {

constexpr float kSuspension = 0.2f;  ///< m of travel.
constexpr float kRestShare = 0.5f;   ///< Rests halfway.

KVD_WheelCollider& AddWheel(SceneObject& parent, const char* name, Vec3 position, const CarSpec& spec, bool front) {
  SceneObject& holder = parent.AddChild(name, position);
  holder.SetLayer(layer::kWheel);
  WheelCollider& wheel = holder.Add<WheelCollider>();
  wheel.radius = spec.wheelRadius;
  wheel.suspensionDistance = kSuspension;
  wheel.suspensionSpring.targetPosition = kRestShare;
  // Stiff enough that a full load keeps well inside the travel.
  wheel.suspensionSpring.spring = 35000 * spec.mass / 1500;
  wheel.suspensionSpring.damper = 3500 * spec.mass / 1500;
  wheel.forceAppPointDistance = 0.1f;
  KVD_WheelCollider& driver = holder.Add<KVD_WheelCollider>();
  driver.camber = front ? 0.0f : 0.5f;
  return driver;
}

}  // namespace

WheelLayout LayoutOf(const CarSpec& spec) {
  return {.track = spec.width / 2 - 0.17f,
          .frontZ = spec.wheelbase * 0.5f + (spec.style == BodyStyle::Supercar ? -0.1f : 0.05f),
          .rearZ = -spec.wheelbase * 0.5f + (spec.style == BodyStyle::Supercar ? -0.1f : 0.05f),
          .mountY = spec.wheelRadius + kSuspension * (1 - kRestShare)};
}

KVD_CarControllerV3& BuildCarRig(SceneObject& root, const CarSpec& spec) {
  root.SetTag("Player");
  root.SetLayer(layer::kCars);
  Rigidbody& body = root.Add<Rigidbody>(spec.mass);
  body.interpolate = true;
  body.angularDrag = 0.05f;
  const WheelLayout layout = LayoutOf(spec);

  SceneObject& com = root.AddChild("COM", Vec3(0, spec.wheelRadius * 0.9f, 0.05f));
  // The body rides on the wheels; one collider, centred on the car, carries the tag that rules and triggers look for.
  SceneObject& chassis = root.AddChild("Chassis");
  const float lower = spec.height * 0.5f;
  SceneObject& hull = chassis.AddChild("Body");
  hull.SetTag("Player");
  hull.Add<BoxCollider>(Vec3(spec.width * 0.96f, lower - spec.clearance, spec.length * 0.96f),
                        Vec3(0, (lower + spec.clearance) / 2, 0));
  SceneObject& cabin = chassis.AddChild("Cabin");
  cabin.Add<BoxCollider>(Vec3(spec.width * 0.8f, spec.height - lower, spec.length * 0.45f),
                         Vec3(0, (spec.height + lower) / 2, -0.1f));

  SceneObject& wheels = root.AddChild("Wheel Colliders");
  auto& fl = AddWheel(wheels, "FL", {-layout.track, layout.mountY, layout.frontZ}, spec, true);
  auto& fr = AddWheel(wheels, "FR", {layout.track, layout.mountY, layout.frontZ}, spec, true);
  auto& rl = AddWheel(wheels, "RL", {-layout.track, layout.mountY, layout.rearZ}, spec, false);
  auto& rr = AddWheel(wheels, "RR", {layout.track, layout.mountY, layout.rearZ}, spec, false);

  KVD_CarControllerV3& car = root.Add<KVD_CarControllerV3>();
  car.SetEnabled(false);
  car.Rigid = body;
  car.COM = com;
  car.chassis = chassis;
  car.FrontLeftWheelCollider = fl;
  car.FrontRightWheelCollider = fr;
  car.RearLeftWheelCollider = rl;
  car.RearRightWheelCollider = rr;
  car.allWheelColliders = {fl, fr, rl, rr};
  // The traffic-driving race's wheel aid for the others' copies; the car model leaves it off.
  OnlineTrafficDrivingCollider& aid = root.Add<OnlineTrafficDrivingCollider>();
  aid.wheelCollider = wheels;
  aid.fl_Wheel = fl.Object();
  aid.fr_Wheel = fr.Object();
  aid.rl_Wheel = rl.Object();
  aid.rr_Wheel = rr.Object();
  const char* names[] = {"FL", "FR", "RL", "RR"};
  Ref<SceneObject>* models[] = {&car.FrontLeftWheelTransform, &car.FrontRightWheelTransform,
                                &car.RearLeftWheelTransform, &car.RearRightWheelTransform};
  KVD_WheelCollider* drivers[] = {&fl, &fr, &rl, &rr};
  for (int i = 0; i < 4; ++i) {
    SceneObject& model = root.AddChild(names[i], drivers[i]->Object().LocalPosition() - Vec3(0, kSuspension * 0.5f, 0));
    *models[i] = model;
    drivers[i]->wheelModel = model;
    // The tyre and rim meshes go on the wheels' layer, which the camera's wall check looks through.
    model.Add<WheelTransform>();
  }
  car._wheelTypeChoise = spec.drive;
  car.engineTorque = spec.engineTorque;
  car.maxspeed = spec.maxspeed;
  car.brakeTorque = 2000 * spec.mass / 1500;
  car.SemiAutomaticGear = false;
  // The body leans with the rate of turning, which is highest on full lock at town speed, where the default would
  // tip it the whole five degrees onto its outer wheels; this keeps it within a road car's two or three.
  car.chassisHorizontalLean = 1.5f;

  // The car's origin lies on the ground: the road ray starts from half a metre up, and a recovery puts the car back
  // that high above the road.
  root.Add<MaterialLoader>().carRecoveryOffset = {0, 0.5f, 0};
  root.Add<KVD_Relay_Controller>();
  root.Add<KVD_RelayNetwork>();
  root.Add<CarRecovery>();
  root.Add<CarBodyController>();
  root.Add<EngineSoundVolume>();
  KVD_CameraConfig& view = root.Add<KVD_CameraConfig>();
  view.distance = 5.2f + spec.length * 0.55f;
  view.height = 1.0f + spec.height * 0.55f;
  SceneObject& hood = root.AddChild("HoodCamera", Vec3(-spec.width * 0.2f, spec.height * 0.82f, -0.05f));
  hood.Add<KVD_HoodCamera>();
  // Clear of the flank and the mirror, behind the front wheel: the wheel in the corner, the road ahead beyond it.
  SceneObject& wheelCam =
      root.AddChild("WheelCamera", Vec3(-spec.width * 0.5f - 0.4f, spec.wheelRadius * 1.6f, layout.frontZ - 1.3f));
  wheelCam.Add<KVD_WheelCamera>();
  SceneObject& horn = root.AddChild("RES", Vec3(0, 0.5f, spec.length * 0.4f));
  horn.Add<AudioSource>().loop = false;
  // The sirens that a room's players hear from each other's cars, by siren id; 4 is the one that keeps going.
  for (int id = 0; id < 5; ++id) {
    AudioSource& siren = root.AddChild("Siren" + std::to_string(id), horn.LocalPosition()).Add<AudioSource>();
    siren.SetClip(EngineSound::Siren(id));
    siren.SetVolume(0.6f);
    siren.spatialBlend = 1;
    siren.maxDistance = 250;
  }
  // The engine note: heard from outside, or muffled through the cabin from the in-car view.
  SceneObject& engineSound = root.AddChild("Engine Sound", Vec3(0, 0.5f, spec.length * 0.3f));
  KVD_RES_camera& res = root.Add<KVD_RES_camera>();
  res.exteriorSounds = engineSound.AddChild("Exterior");
  res.interiorSounds = engineSound.AddChild("Interior", Vec3(0, -0.5f + spec.height * 0.6f, -spec.length * 0.3f));
  res.interiorSounds->Add<EngineSoundCabin>();
  res.interiorSounds->SetActive(false);
  return car;
}

}  // namespace zt::cars
