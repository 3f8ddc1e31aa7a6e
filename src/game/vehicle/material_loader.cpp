/*
 * Works out a car's model name and carries the state of its door or roof, burnout lock, visibility
 * and fuel. In a room a change leaves through a Send method as a network call, comes back in
 * OnRemoteCall, and is handed by name to a receiver that compares the sender with ownerActor
 * before it touches the car. Outside a room the door and roof methods act directly. Waking has to
 * come first, since it sets the controller and the model name that the later methods test and
 * subscribes to the fuel events.
 */
#include "game/vehicle/material_loader.h"
#include "engine/base/math.h"
#include "game/online/net/local_car.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/online/mode_manager.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/car_crash.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_mobile_buttons.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/ov_fuel.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

void MaterialLoader::OnWake() {
  aracIsmi = isRacingBotCar ? botCarName : Object().Name();
  // Repeats until no suffix is left, because a copy of a copy carries several:
  // "miata(Clone)(Clone)" becomes "miata". The 7 is the length of "(Clone)". LightOp compares the
  // result exactly, so a leftover suffix would switch the headlights off for that car.
  for (size_t clone = aracIsmi.find("(Clone)"); clone != std::string::npos; clone = aracIsmi.find("(Clone)")) {
    aracIsmi.erase(clone, 7);
  }
  controller = Get<KVD_CarControllerV3>();
  OVFuel::FuelState.Add(this, &MaterialLoader::OnFuelState);
  // In a room only the own car's door answers the door button.
  if (ambulanceDoorObject && Scenes::Active().Name() != "0-ASIL MENU" && local_car::IsMine(Object()))
    KVD_MobileButtons::ambulanceDoor = ambulanceDoorObject;
  for (const Ref<SceneObject>& roof : {ambulanceDoorObject, cabrioIntObject}) {
    // An object named exactly "door" is moved by position and needs no animator state;
    // OpenCloseDoorRPC makes its choice by the same name. The others hold their open state in the
    // animator, which has to survive the object being switched off and on.
    if (!roof || roof->Name() == "door") continue;
    if (Ref<Animator> animator = roof->Get<Animator>()) animator->keepsStateWhenInactive = true;
  }
}

void MaterialLoader::CarRecovery() {
  recoveryTime += Clock::DeltaTime();
  // Time adds up over frames until it passes savetimer. The counter then restarts whether or not
  // the ray hits, so a car off the road is tested again after another full interval and not in
  // each frame.
  if (recoveryTime <= savetimer) return;
  recoveryTime = 0;
  const Vec3 from = Object().Position() + carRecoveryOffset;
  if (Physics::Raycast(from, kDown, carRecoveryRaycastDistance, MaskOf(layerMask))) {
    // Stores the raised start of the ray, not the car's own position, so the saved place lies
    // carRecoveryOffset away from where the car stood. A miss leaves the previous pair untouched.
    lastPosOnRoad = from;
    lastRotOnRoad = Object().LocalEulerAngles();
  }
}

// The result says whether the car is in a room, not whether a call went out. On a remote copy, or
// without a view, nothing is sent and the answer is still true, which keeps the caller from
// changing that copy locally.
bool MaterialLoader::CallForAll(const char* method, bool state) {
  if (!local_car::InRoom()) return false;
  // Only the own car speaks for itself; a remote copy's door is its owner's business.
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (view && view->IsMine()) view->Call(method, realtime::CallTarget::AllBuffered, {state});
  return true;
}

void MaterialLoader::SendOpenClose(bool state) {
  // In a room the door is not moved here: the call reaches the sender's own copy too and moves it
  // through OpenCloseDoorRPC.
  if (!CallForAll(kDoorCall, state)) OpenCloseDoor(state);
}

void MaterialLoader::OpenCloseDoor(bool state) {
  if (!ambulanceDoorObject) return;
  const Ref<SceneObject>& place = state ? openTransform : baseTransform;
  // Takes over the marker's local position unchanged, so door and markers have to be measured from
  // the same parent. With no marker for the wanted state the door stays where it is.
  if (place) ambulanceDoorObject->SetLocalPosition(place->LocalPosition());
}

void MaterialLoader::SendCabrio(bool state) {
  // Roof and door share one call name. The receiver tells them apart by the name of
  // ambulanceDoorObject.
  if (!CallForAll(kDoorCall, state)) CabrioOp(state);
}

void MaterialLoader::CabrioOp(bool state) {
  // Outer roof and cockpit roof get the same flag so that both views agree; either may be missing.
  // isOpenCab is updated even when neither has an animator.
  for (const Ref<SceneObject>& roof : {ambulanceDoorObject, cabrioIntObject}) {
    if (!roof) continue;
    if (Ref<Animator> animator = roof->Get<Animator>()) animator->SetBool("isOpen", state);
  }
  isOpenCab = state;
}

bool MaterialLoader::OpenCloseDoorRPC(bool state, int senderActor) {
  if (senderActor != ownerActor) return false;
  if (ambulanceDoorObject && ambulanceDoorObject->Name() == "door") {
    OpenCloseDoor(state);
  } else {
    CabrioOp(state);
  }
  return true;
}

void MaterialLoader::SendRPCCarState(bool state) {
  Ref<realtime::NetworkView> view = Get<realtime::NetworkView>();
  if (!local_car::InRoom() || !view || !view->IsMine()) return;
  // Goes to the others only, unlike CallForAll, so the sender's own copy is never hidden by its
  // own call.
  view->Call(kCarStateCall, realtime::CallTarget::OthersBuffered, {state});
}

bool MaterialLoader::RPCCarStateListener(bool state, int senderActor) {
  if (senderActor != ownerActor) return false;
  if (local_car::InRoom()) {
    const realtime::Player* owner = RelayClient::Client().FindPlayer(senderActor);
    Log::Info("[garage] the car of {} is {}", owner ? owner->nickname : "a player", state ? "shown" : "hidden");
  }
  // Hidden is out of the world: neither seen nor touched. The object stays active, so that the car keeps its place in
  // the room's registry and its stream.
  for (const Ref<Renderer>& renderer : Object().GetAllInChildren<Renderer>(Inactive::Include)) {
    if (renderer) renderer->SetEnabled(state);
  }
  for (const Ref<Collider>& collider : Object().GetAllInChildren<Collider>(Inactive::Include)) {
    if (collider) collider->SetEnabled(state);
  }
  return true;
}

bool MaterialLoader::OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                                  const realtime::MessageInfo& info) {
  using Receiver = bool (MaterialLoader::*)(bool, int);
  static constexpr std::pair<std::string_view, Receiver> kReceivers[] = {
      {kCarStateCall, &MaterialLoader::RPCCarStateListener},
      {kDoorCall, &MaterialLoader::OpenCloseDoorRPC},
      {kBurnCall, &MaterialLoader::BurnFuncRPC},
  };
  for (const auto& [name, receiver] : kReceivers) {
    if (method != name) continue;
    // A receiver runs only for exactly one bool argument. A known name with other arguments, or
    // one whose receiver refuses the sender, still returns true: the result means the name belongs
    // here, not that the call took effect.
    if (arguments.size() == 1 && arguments[0].Is<bool>()) (this->*receiver)(arguments[0].As<bool>(), info.sender);
    return true;
  }
  return false;
}

void MaterialLoader::SendBurn(bool state) { CallForAll(kBurnCall, state); }

bool MaterialLoader::BurnFuncRPC(bool state, int senderActor) {
  if (senderActor != ownerActor) return false;
  // Locking freezes movement along x and z only, which leaves the body free to move vertically and
  // to turn.
  if (controller && controller->Rigid)
    controller->Rigid->SetConstraints(state ? freeze::kNone : freeze::kPositionX | freeze::kPositionZ);
  return true;
}

void MaterialLoader::LightOp(bool state) {
  if (aracIsmi != "miata" && aracIsmi != "ae86" && aracIsmi != "nsx") return;
  Ref<CarCustomization> customization = Get<CarCustomization>();
  if (!customization || customization->carBody.empty() || !customization->carBody.front()) return;
  SceneObject& lamps = customization->carBody.front()->Object();
  Ref<Animator> animator = lamps.Get<Animator>();
  if (!animator) return;
  // The animator may have been switched off by an earlier call, so it is enabled before the flag
  // is set.
  if (!animator->Enabled()) animator->SetEnabled(true);
  animator->SetBool("isOpen", state);
  // Closing the ae86 lamps bypasses the animation: the animator goes off first so that it cannot
  // write over the rotation set by hand. The nsx does this both ways, with -113 degrees about x
  // for open and -90 for closed, while the miata stays with its animator.
  if (aracIsmi == "ae86" && !state) {
    animator->SetEnabled(false);
    lamps.SetLocalRotation({});
  } else if (aracIsmi == "nsx") {
    animator->SetEnabled(false);
    lamps.SetLocalRotation(Euler(state ? -113.0f : -90.0f, 0, 0));
  }
}

void MaterialLoader::OnStart() {
  // Only the own car reports its crashes to the sounds of the world.
  if (controller && !controller->externalController && !Get<CarCrash>()) Object().Add<CarCrash>();
  // The tank runs in the online city only, for the local player's own car; the offline levels keep no fuel.
  if (controller && !controller->externalController && ModeManager::type == ModeType::Online &&
      local_car::IsMine(Object()))
    OVFuel::FuelState.Raise(OVFuelState::SpawnCar);
}

void MaterialLoader::OnFuelState(OVFuelState state) {
  if (!controller || controller->externalController || !local_car::IsMine(Object())) return;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  // Without a registry the test is passed over, and the ownership checks above decide alone.
  if (registry && registry->activePlayerVehicle != controller) return;
  Rigidbody* body = controller->Rigid.Get();
  if (state == OVFuelState::EmptyFuel) {
    controller->canControl = false;
    controller->KillEngine();
    if (body) {
      // The remaining motion is stopped before the constraints change, both here and on restart,
      // so the car neither coasts on an empty tank nor leaps off when it is freed. States other
      // than these two are ignored.
      body->Halt();
      body->SetConstraints(freeze::kPositionX | freeze::kPositionZ);
    }
  } else if (state == OVFuelState::StartCar) {
    controller->canControl = true;
    if (!controller->engineRunning) controller->StartEngine();
    if (body) {
      body->Halt();
      body->SetConstraints(freeze::kNone);
    }
  }
}

}  // namespace zt
