/*
 * Spawns trailers, places them behind a car and couples them through a physics joint. A numbered
 * trailer is held still with its car while a timed chain in TrailerConnect::OnUpdate places, frees
 * and couples the two. A mission's trailer appears free behind the active car and is coupled when
 * the attach points touch. Both ways end in KVD_TruckTrailer::AttachTrailer, which sets the joint
 * and the references between car and trailer. They share trailerObject: a numbered trailer
 * replaces what is there, while a mission's request gives way to it.
 */
#include "game/vehicle/trailer_connect.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_tools.h"
#include "game/garage/garage_manager.h"
#include "game/levels/level_loader.h"
#include "game/missions/kinds/feed_animals_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/ui/menu/menu_showcase.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "platform/traffic/traffic_system.h"

namespace zt {
namespace {

/// Metres from a trailer's origin forward to its coupling.
constexpr float kDrawbar = 6.1f;
/// Metres behind a mission trailer's wheels kept free of town cars as it appears: a car queued behind it, or one
/// coming up too close to stop for it.
constexpr float kQueueRoom = 8;

float CarLength(const SceneObject& car) {
  if (Ref<SceneObject> body = car.Find("Chassis/Body")) {
    if (Ref<BoxCollider> box = body->Get<BoxCollider>()) return box->Size().z;
  }
  return 4.5f;
}

}  // namespace

void KVD_TruckTrailer::AttachTrailer(KVD_CarControllerV3& car) {
  // Coupling and release both set the timer to 1, and OnUpdate runs it down in a second. Until
  // then contacts are ignored, so a trailer just let go is not caught again by a point it still
  // touches.
  if (timer > 0 || !joint) return;
  carController = &car;
  timer = 1;
  SceneObject& carObject = car.Object();
  // Carries the anchor from the trailer's frame through the world into the car's, so the joint
  // closes where the two stand now. Only x is forced to the car's midline: (0.2, -0.4, -2.5)
  // becomes (0, -0.4, -2.5).
  Vec3 connected = carObject.InverseTransformPoint(Object().TransformPoint(joint->anchor));
  connected.x = 0;
  joint->connectedAnchor = connected;
  joint->connectedBody = car.Rigid;
  // Puts back the limits that OnStart saved, because DetachTrailer frees every motion of the
  // joint.
  jointRestrictions.Set(*joint);
  if (legs) legs->SetActive(false);
  if (legs2) legs2->SetActive(false);
  attached = true;
  car.attachedTrailer = this;
  // A mission's trailer, hitched for the first time in this level, is straightened behind the car.
  if (misO) {
    if (Ref<LevelLoader> level = LevelLoader::Instance(); level && !level->dmsContBool) {
      level->dmsContBool = true;
      level->AttackAfterMissionTrailer();
    }
  }
}

void KVD_TruckTrailer::DetachTrailer() {
  // The car's reference is cleared only while it names this trailer, so a car that has since taken
  // another one keeps it.
  if (carController && carController->attachedTrailer == this) carController->attachedTrailer = {};
  carController = {};
  lights = {};
  timer = 1;
  if (joint) {
    joint->connectedBody = {};
    JointRestrictions::Reset(*joint);
  }
  if (legs) legs->SetActive(true);
  if (legs2) legs2->SetActive(true);
  attached = false;
}

void KVD_TruckTrailer::OnStart() {
  if (started_) return;
  started_ = true;
  if (!rigid) rigid = Get<Rigidbody>();
  if (!joint) joint = Get<Joint>();
  if (!joint) return;
  // The limits must be saved before the coupling below, since AttachTrailer writes the saved ones
  // back into the joint.
  jointRestrictions.Get(*joint);
  // A trailer placed already coupled to a car pulls with it from the start.
  if (joint->connectedBody) {
    if (Ref<KVD_CarControllerV3> car = joint->connectedBody->Object().GetInParents<KVD_CarControllerV3>())
      AttachTrailer(*car);
  }
}

void KVD_TruckTrailer::OnFixedUpdate() {
  // The joint decides: the flag is derived anew each physics step, so setting it by hand does not
  // last.
  attached = joint && joint->connectedBody;
  // The body wants its centre of mass in the trailer's own frame, so the marker's world position
  // is converted, again each step in case the marker moves.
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
  if (attached && StopArea && rigid) {
    // A jolt of the body wakes it from the place it was parked in.
    rigid->SetKinematic(!rigid->IsKinematic());
    rigid->SetKinematic(!rigid->IsKinematic());
    DestroyIfAny(StopArea);
    StopArea = {};
  }
  // A trailer without a rigidbody counts as sleeping, and its wheel models are left where they
  // are.
  isSleeping = !rigid || (Length(rigid->Velocity()) < 0.01f && Length(rigid->AngularVelocity()) < 0.01f);
  // This must stay ahead of the sleeping exit; after it, the timer of a parked trailer would stand
  // still and block its coupling.
  timer = Clamp01(timer - Clock::DeltaTime());
  if (isSleeping) return;
  for (size_t i = 0; i < trailerWheels.size(); ++i) {
    if (!trailerWheels[i]) continue;
    // Wheels and models are paired by index. One missing model switches off the whole component,
    // not just that wheel.
    if (i >= wheelModels.size() || !wheelModels[i]) {
      const std::string& name = Object().Name();
      Log::Error("{} wheel of the {} is missing wheel model. This wheel is disabled", name, name);
      SetEnabled(false);
      return;
    }
    wheelModels[i]->SetPose(trailerWheels[i]->WorldPose());
  }
}

// Couples from the trailer's side only: the other point needs a car among its parents and this one
// a trailer. The same contact reported to the car's point therefore ends without effect.
void KVD_TrailerAttachPoint::OnTriggerEnter(Collider& other) {
  Ref<KVD_TrailerAttachPoint> point = other.Object().Get<KVD_TrailerAttachPoint>();
  if (!point || point.Get() == this) return;
  Ref<KVD_CarControllerV3> car = point->Object().GetInParents<KVD_CarControllerV3>();
  if (!car) return;
  // "AttachTrailer" goes to the trailer above this point, if there is one.
  if (Ref<KVD_TruckTrailer> trailer = Object().GetInParents<KVD_TruckTrailer>()) trailer->AttachTrailer(*car);
}

void TrailerConnect::ConnectTruckTrailder(int number) {
  TTName = rTname = std::to_string(number);
  Log::Info("tname:{}", TTName);
  // The old trailer goes before the new one is loaded, so a number without a template leaves the
  // car with none.
  DestroyIfAny(trailerObject);
  trailerObject = {};
  Asset<Template> recipe = Resources::Load<Template>(TrailerPath + TTName);
  if (!recipe) return;
  // The trailer becomes a sibling of the car, not its child, so that its own body and the joint
  // move it rather than the car's transform.
  trailerObject = &recipe->Instantiate({.parent = Object().Parent()});
  PlaceBehind();
  Ref<Rigidbody> carBody = Get<Rigidbody>();
  if (Ref<Rigidbody> body = trailerObject->Get<Rigidbody>()) body->SetKinematic(true);
  SetCameraDistance(20);
  // The trailer takes the paint of the spoiler, which a truck has none of.
  Ref<CarCustomizationTools> tools = Get<CarCustomizationTools>();
  if (tools) tools->currentTrailerObject = trailerObject;
  Ref<KVD_TruckTrailer> trailer = trailerObject->Get<KVD_TruckTrailer>();
  if (tools && trailer && trailer->ColorObject) {
    tools->currentSpoilerObject = trailer->ColorObject;
    Ref<CarCustomization> customization = Get<CarCustomization>();
    if (customization && customization->carMaterial) {
      customization->carMaterial->isLoadSpoiler = false;
      customization->carMaterial->LoadInaSpoColor();
    }
  }
  // A car on a garage stand shows its trailer standing behind it; neither is ever set moving.
  if (Object().Parent() && Object().Parent()->Get<MenuCarShowcase>()) {
    Ref<GarageManager> garage = GarageManager::Instance();
    Ref<SceneObject> stand = garage ? garage->workshopTarget : Ref<SceneObject>{};
    if (stand && stand->Parent() && stand->Parent()->ActiveInHierarchy()) WorkshopOn();
    // Leaving here keeps the timed chain from starting, so the trailer stays kinematic as set
    // above.
    return;
  }
  // Both stand still until the trailer is in place and coupled.
  if (carBody) carBody->SetKinematic(true);
  traRec = true;
  holdTimer = 0;
}

void TrailerConnect::PlaceBehind(const SceneObject& car) {
  if (!trailerObject) return;
  // For the fallback length of 4.5 m the hitch is 2.25 + 0.35 = 2.6 m behind the car's origin, and
  // the trailer's origin 2.6 + 6.1 = 8.7 m behind it. Only the car's yaw is taken over, so the
  // trailer is set down level even on a slope.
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
  // The steps fall at 3, 3.1, 3.2 and 3.9 s: place again, free the trailer, free the car, couple.
  // At most one runs in a frame, so the order holds even when a long frame jumps past several
  // times.
  holdTimer += Clock::DeltaTime();
  if (traRec && holdTimer >= 3) {
    // Placing it again follows the car to wherever it has been put since the spawn.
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
      // The anchor must be set before AttachTrailer, which computes the car's side of the joint
      // from it. Its height depends on the trailer: 0.1 m above the origin for "0", 0.2 m below
      // for "1" and 0.3 m below for the others.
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
  // Zero is a valid trailer number; only a negative one means that none is stored.
  if (trailer >= 0) ConnectTruckTrailder(trailer);
}

void TrailerConnect::WorkshopOn() {
  Log::Info("123wO");
  if (!trailerObject) return;
  // Stops the timed chain, whose later steps would otherwise free the displayed trailer and couple
  // it to the car.
  traRec = traRec2 = traRec3 = traRec4 = false;
  if (Ref<Rigidbody> body = trailerObject->Get<Rigidbody>()) body->SetKinematic(true);
  // Parallel to the car, on the workshop's own stand.
  Quat turn = Euler(0, Object().EulerAngles().y, 0);
  Ref<GarageManager> garage = GarageManager::Instance();
  if (garage && garage->workshopTarget) {
    // Overwrites wST, so the last stand found also serves later calls that find no garage.
    wST = garage->workshopTarget->Position();
    turn = garage->workshopTarget->Rotation();
  }
  trailerObject->SetPose(wST, turn);
  trailerObject->SetLocalScale(Vec3(kWorkshopScale));
}

// The shrunken trailer is destroyed rather than scaled back; ConnectTruckTrailder spawns a new one
// for the road.
void TrailerConnect::WorkshopOff() {
  Log::Info("123w1");
  DestroyIfAny(trailerObject);
  trailerObject = {};
}

void TrailerConnect::RecoveryTrailer(const SceneObject* towing) {
  if (!trailerObject) return;
  Ref<KVD_TruckTrailer> trailer = trailerObject->Get<KVD_TruckTrailer>();
  PlaceBehind(towing ? *towing : Object());
  if (Ref<Rigidbody> body = trailerObject->Get<Rigidbody>()) body->Halt();
  // The car comes from carController, while towing only decides the place. A trailer that is
  // coupled to no car is just moved. The anchors and limits stay as AttachTrailer left them.
  if (trailer && trailer->carController && trailer->joint)
    trailer->joint->connectedBody = trailer->carController->Rigid;
}

void TrailerConnect::OnWake() {
  // Both events keep a pointer to this component, so each Add here needs its RemoveAll in
  // OnDestroy.
  DriverMissionSystem::TrailerConnectEvent.Add(this, &TrailerConnect::Control);
  FeedAnimalMissionManager::FeedAnimalsMissionEvent.Add(this, &TrailerConnect::Control);
}

void TrailerConnect::OnDestroy() {
  DriverMissionSystem::TrailerConnectEvent.RemoveAll(this);
  FeedAnimalMissionManager::FeedAnimalsMissionEvent.RemoveAll(this);
}

namespace {
// Declared ahead because Control uses it before its definition below; the unnamed namespaces of
// one source file are the same namespace.
Ref<KVD_CarControllerV3> ActiveCar();
}  // namespace

void TrailerConnect::Control(bool connect) {
  // Every car carries a hitch, and in a room the other players' cars hear the mission's request too: only the hitch
  // of the car it is for answers, so that the mission brings one trailer.
  if (Ref<KVD_CarControllerV3> own = Get<KVD_CarControllerV3>(); own && own != ActiveCar()) return;
  if (connect) {
    ConnectTrailder();
  } else {
    DisJointTrailer();
  }
}

namespace {

Ref<KVD_CarControllerV3> ActiveCar() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>{};
}

// A car without a customization record counts as having no trailer of its own.
bool HasTruckTrailer(const KVD_CarControllerV3& car) {
  Ref<CarCustomization> record = car.Get<CarCustomization>();
  return record && record->currentCarProperty.currentTruckTrailer != -1;
}

// Works in steps, so it keeps whatever distance the camera had. ConnectTrailder adds 1 and
// DisJointTrailer takes it back, both behind a check of trailerObject, so a repeated request does
// not count twice.
void AddCameraDistance(float step) {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerCamera) registry->activePlayerCamera->TPSDistance += step;
}

}  // namespace

void TrailerConnect::ConnectTrailder() {
  Ref<KVD_CarControllerV3> car = ActiveCar();
  // A car with its own stored trailer, or a hitch that already holds one, ignores the request.
  if (!car || HasTruckTrailer(*car) || trailerObject) return;
  const bool desert = Scenes::Active().Name() == "offroad_desert";
  Asset<Template> recipe = Resources::Load<Template>(TrailerPath + (desert ? Trailer2Name : TrailerName));
  if (!recipe) return;
  SceneObject& carObject = car->Object();
  trailerObject = &recipe->Instantiate({.parent = carObject.Parent()});
  // The car's coupling point sits just behind its rear axle.
  const float coupling =
      car->RearLeftWheelCollider ? car->RearLeftWheelCollider->Object().LocalPosition().z - 0.2f : 0;
  const float yaw = carObject.LocalEulerAngles().y;
  trailerObject->SetLocalPosition(carObject.LocalPosition() +
                                  Euler(0, yaw, 0) * MissionTrailerOffset(coupling, desert ? 0.65f : 1));
  // Only the yaw is replaced; the tilt and roll of the template are kept.
  const Vec3 angles = trailerObject->LocalEulerAngles();
  trailerObject->SetLocalEulerAngles({angles.x, yaw, angles.z});
  // A town car queued close behind the car stands where the trailer appears.
  if (Ref<TrafficSystem> traffic = TrafficSystem::Instance()) {
    // Clears points at z = -8, -6 and so on up to 6, closer together than the 2.5 m cleared around
    // each, so no gap is left along the trailer.
    for (float z = -kQueueRoom; z <= kDrawbar; z += 2) {
      traffic->ClearAround(trailerObject->TransformPoint({0, 0, z}), 2.5f);
    }
  }
  if (Ref<Rigidbody> body = trailerObject->Get<Rigidbody>()) body->SetKinematic(false);
  // Marks the trailer so that AttachTrailer runs the level's step for a first hitching.
  if (Ref<KVD_TruckTrailer> trailer = trailerObject->Get<KVD_TruckTrailer>()) trailer->misO = true;
  // This point on the car is what the trailer's own point has to touch; no timed chain runs for a
  // mission's trailer.
  if (Asset<Template> point = Resources::Load<Template>(TrailerPath + ConnectPointName)) {
    carAP = &point->Instantiate({.parent = carObject});
    carAP->SetLocalPosition({0, -0.45f, coupling});
  }
  AddCameraDistance(1);
}

Vec3 TrailerConnect::MissionTrailerOffset(float coupling, float height) {
  // With a coupling of -1.5, the origin lands at -1.5 - 1.2 - 6.1 = -8.8, which puts the drawbar
  // at -2.7, 1.2 m behind the coupling.
  return {0, height, coupling - kMissionTrailerBackUp - kDrawbar};
}

void TrailerConnect::DisJointTrailer() {
  Ref<KVD_CarControllerV3> car = ActiveCar();
  // The same check as on connecting, so the end of a mission does not take away the player's own
  // trailer.
  if (!car || HasTruckTrailer(*car) || !trailerObject) return;
  AddCameraDistance(-1);
  DestroyIfAny(trailerObject);
  DestroyIfAny(carAP);
  trailerObject = carAP = {};
}

// The trailer is not a child of the car and would otherwise stay in the scene without it.
void TrailerConnect::OnDisable() { DestroyIfAny(trailerObject); }

// Applies only when this hitch sits on the active player's car; other cars spawn trailers too and
// must not move the player's camera.
void TrailerConnect::SetCameraDistance(float distance) {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  if (registry && registry->activePlayerCamera && registry->activePlayerVehicle &&
      &registry->activePlayerVehicle->Object() == &Object()) {
    registry->activePlayerCamera->TPSDistance = distance;
  }
}

}  // namespace zt
