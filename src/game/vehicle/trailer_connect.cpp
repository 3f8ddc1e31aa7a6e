#include "game/vehicle/trailer_connect.h"

#include "engine/base/clock.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "game/customization/car_customization.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

/// Metres from a trailer's origin forward to its coupling.
constexpr float kDrawbar = 6.1f;

float CarLength(const SceneObject& car) {
  if (Ref<SceneObject> body = car.Find("Chassis/Body")) {
    if (Ref<BoxCollider> box = body->Get<BoxCollider>()) return box->Size().z;
  }
  return 4.5f;
}

}  // namespace

void KVD_TruckTrailer::AttachTrailer(KVD_CarControllerV3& car) {
  if (timer > 0 || !joint) return;
  carController = &car;
  timer = 1;
  SceneObject& carObject = car.Object();
  Vec3 connected = carObject.InverseTransformPoint(Object().TransformPoint(joint->anchor));
  connected.x = 0;
  joint->connectedAnchor = connected;
  joint->connectedBody = car.Rigid;
  joint->limits = {.linear = Vec3(0), .angular = {25, 85, 20}};
  if (legs) legs->SetActive(false);
  attached = true;
}

void KVD_TruckTrailer::DetachTrailer() {
  carController = {};
  timer = 1;
  if (joint) {
    joint->connectedBody = {};
    joint->limits = JointLimits::Free();
  }
  if (legs) legs->SetActive(true);
  attached = false;
}

void KVD_TruckTrailer::OnFixedUpdate() {
  attached = joint && joint->connectedBody;
  if (COM && rigid) rigid->SetCenterOfMass(Object().InverseTransformPoint(COM->Position()));
  if (!carController) return;
  for (const Ref<WheelCollider>& wheel : trailerWheels) {
    if (!wheel) continue;
    // A touch of torque keeps the wheels rolling freely; unhitched, the brakes hold the trailer.
    wheel->motorTorque = attached ? std::max(carController->gasInput, 0.0f) + 0.0001f : 0;
    wheel->brakeTorque = attached ? 0 : 5000;
  }
}

void KVD_TruckTrailer::OnUpdate() {
  timer = Clamp01(timer - Clock::DeltaTime());
  for (size_t i = 0; i < trailerWheels.size() && i < wheelModels.size(); ++i) {
    if (trailerWheels[i] && wheelModels[i]) wheelModels[i]->SetPose(trailerWheels[i]->WorldPose());
  }
}

void TrailerConnect::ConnectTruckTrailder(int number) {
  TTName = std::to_string(number);
  Log::Info("tname:{}", TTName);
  DestroyIfAny(trailerObject);
  Asset<Template> recipe = Resources::Load<Template>(TrailerPath + TTName);
  if (!recipe) return;
  trailerObject = &recipe->Instantiate({.parent = Object().Parent()});
  PlaceBehind();
  Ref<Rigidbody> carBody = Get<Rigidbody>();
  if (Ref<Rigidbody> body = trailerObject->Get<Rigidbody>()) body->SetKinematic(true);
  SetCameraDistance(20);
  // A car on a garage stand shows its trailer standing behind it; neither is ever set moving.
  if (Object().Parent() && Object().Parent()->Get<MenuCarShowcase>()) return;
  // Both stand still until the trailer is in place and coupled.
  if (carBody) carBody->SetKinematic(true);
  traRec = true;
  holdTimer = 0;
}

void TrailerConnect::PlaceBehind() {
  if (!trailerObject) return;
  const SceneObject& car = Object();
  const float hitch = CarLength(car) / 2 + 0.35f;
  trailerObject->SetPose(car.Position() - car.Forward() * (hitch + kDrawbar) + kUp * 0.05f,
                         Euler(0, car.EulerAngles().y, 0));
}

void TrailerConnect::OnUpdate() {
  if (!traRec && !traRec2 && !traRec3 && !traRec4) return;
  if (!trailerObject) {
    traRec = traRec2 = traRec3 = traRec4 = false;
    return;
  }
  holdTimer += Clock::DeltaTime();
  if (traRec && holdTimer >= 3) {
    PlaceBehind();
    traRec = false;
    traRec2 = true;
  } else if (traRec2 && holdTimer >= 3.1f) {
    if (Ref<Rigidbody> body = trailerObject->Get<Rigidbody>()) body->SetKinematic(false);
    traRec2 = false;
    traRec3 = true;
  } else if (traRec3 && holdTimer >= 3.2f) {
    if (Ref<Rigidbody> body = Get<Rigidbody>()) body->SetKinematic(false);
    traRec3 = false;
    traRec4 = true;
  } else if (traRec4 && holdTimer >= 3.9f) {
    Ref<KVD_TruckTrailer> trailer = trailerObject->Get<KVD_TruckTrailer>();
    Ref<KVD_CarControllerV3> car = Get<KVD_CarControllerV3>();
    if (trailer && trailer->joint) {
      trailer->joint->anchor = {0, TTName == "0" ? 0.1f : TTName == "1" ? -0.2f : -0.3f, kDrawbar};
      if (car) trailer->AttachTrailer(*car);
    }
    traRec4 = false;
    holdTimer = 0;
  }
}

void TrailerConnect::DisJointTruckTrailer() {
  SetCameraDistance(9);
  DestroyIfAny(trailerObject);
  trailerObject = {};
}

void TrailerConnect::AgainConnect() {
  Ref<CarCustomization> record = Get<CarCustomization>();
  if (!record) return;
  const int trailer = record->currentCarProperty.currentTruckTrailer;
  if (trailer >= 0) ConnectTruckTrailder(trailer);
}

void TrailerConnect::WorkshopOff() {
  Log::Info("123w1");
  DestroyIfAny(trailerObject);
  trailerObject = {};
}

void TrailerConnect::RecoveryTrailer() {
  if (!trailerObject) return;
  Ref<KVD_TruckTrailer> trailer = trailerObject->Get<KVD_TruckTrailer>();
  PlaceBehind();
  if (Ref<Rigidbody> body = trailerObject->Get<Rigidbody>()) body->Halt();
  if (trailer && trailer->carController && trailer->joint)
    trailer->joint->connectedBody = trailer->carController->Rigid;
}

void TrailerConnect::OnDisable() { DestroyIfAny(trailerObject); }

void TrailerConnect::SetCameraDistance(float distance) {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerCamera && registry->activePlayerVehicle &&
      &registry->activePlayerVehicle->Object() == &Object()) {
    registry->activePlayerCamera->TPSDistance = distance;
  }
}

}  // namespace zt
