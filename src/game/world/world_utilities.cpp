/*
 * Small scene components that react to triggers, collisions or their own life cycle: doors, map
 * markers, a spinning prop, a light switch and several that release meshes or objects. Those that
 * must single out the local player's car check the "Player" tag first and then ownership.
 * Components that free resources drop their references first and, in two cases, then ask Resources
 * to unload what is unused.
 */
#include "game/world/world_utilities.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "game/online/net/local_car.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/online/freeroam/map_side_changes.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// False also when there is no network session at all, which is the offline case.
bool InRealtimeRoom() {
  realtime::NetworkSession* session = realtime::NetworkSession::Main();
  return session && session->Client().InRoom();
}

}  // namespace

bool IsLocalCar(const Collider& other) {
  if (!other.HasTag("Player")) return false;
  // The tag is read from the collider's own object, but the view from the root of its tree. A car
  // without a view counts as local.
  Ref<realtime::NetworkView> view = other.Object().Root().Get<realtime::NetworkView>();
  return !view || view->IsMine();
}

void BurgerDoorOpenClose::OnWake() { anim = Get<Animator>(); }

// Plays the clip of the state being entered, then flips the flag: a closed door plays "Open" and
// the next call plays "Close". The flag flips even without an animator.
void BurgerDoorOpenClose::ChangeState() {
  if (anim) anim->Play(doorIsOpen ? "Close" : "Open");
  doorIsOpen = !doorIsOpen;
}

void BurgerDoorCollider::OnWake() { controller = Object().GetInParents<BurgerDoorOpenClose>(); }

void BurgerDoorCollider::OnCollisionEnter(const Collision& collision) {
  if (controller && controller->anim && collision.OtherObject().HasTag("Player")) controller->anim->Play("Open");
}

void BurgerDoorCollider::OnCollisionExit(const Collision& collision) {
  if (controller && controller->anim && collision.OtherObject().HasTag("Player")) controller->anim->Play("Close");
}

void MainMapMissions::MapMissionsControl() {
  auto offered = mapMissions.find(Scenes::Active().Name());
  if (offered == mapMissions.end()) return;
  for (DriverMissionType kind : offered->second.missions) {
    auto marker = missionObjs.find(kind);
    // Kinds without a marker, or with an empty one, are skipped.
    if (marker != missionObjs.end() && marker->second) marker->second->SetActive(true);
  }
}

void MainMapSideChangerCollider::OnTriggerEnter(Collider& other) {
  if (mapSideChanger && IsLocalCar(other)) mapSideChanger->changeSideOnCollide(mapType);
}

void ColliderTrigger::OnTriggerEnter(Collider& other) {
  if (Enabled() && (tag.empty() || other.HasTag(tag))) enter.Raise();
}

void ColliderTrigger::OnTriggerExit(Collider& other) {
  if (Enabled() && (tag.empty() || other.HasTag(tag))) exit.Raise();
}

void FreezeRot::OnStart() {
  // The first child replaces a childOBJ set beforehand; without children the preset one is kept.
  if (Object().ChildCount() > 0) childOBJ = &Object().Child(0);
  if (childOBJ) childOBJ->SetActive(enter);
}

void FreezeRot::Touch(Collider& other, const char* what) {
  if (!other.HasTag("Player")) return;
  if (InRealtimeRoom()) {
    // Only the local player's own car counts in a room.
    if (!local_car::IsMine(other.Object().Root())) return;
    Log::Info("{} Trigger {}", other.Object().Root().Name(), what);
  }
  // Entering and leaving both set the same state, so repeated touches change nothing more. With
  // enter false the child starts hidden, appears at the first touch and stays.
  if (childOBJ) childOBJ->SetActive(!enter);
}

void FreezeRot::OnTriggerEnter(Collider& other) { Touch(other, "enter"); }
void FreezeRot::OnTriggerExit(Collider& other) { Touch(other, "exit"); }

void RotateWindRose::OnStart() { rotationSpeed = random.Range(minRotationSpeed, maxRotationSpeed); }

// Scaled by the frame time, so the speed does not depend on the frame rate: 60 degrees a second
// turns 1.2 degrees in a frame of 0.02 seconds.
void RotateWindRose::OnUpdate() { Object().Rotate({rotationSpeed * Clock::DeltaTime(), 0, 0}); }

void SpotlightToggle::Task() {
  Log::Info("Tıklandı!");
  // XOR flips each layer's bit separately and leaves the other layers alone. Two layers that start
  // alike switch together; if only one is lit, they swap.
  if (m_Spotlight) m_Spotlight->cullingMask ^= MaskOf(layer::kCar, layer::kTrafficCars);
}

void SimpleCarDestroy::OnDestroy() {
  for (const Ref<MeshRenderer>& renderer : Object().GetAllInChildren<MeshRenderer>(Inactive::Include)) {
    // Renderers with no material or several keep both their materials and their mesh.
    if (renderer->MaterialCount() != 1) continue;
    renderer->SetMaterial({});
    renderer->mesh = {};
  }
}

void MeshFilterDestroy::OnDisable() {
  Ref<MeshRenderer> renderer = Get<MeshRenderer>();
  if (!renderer) return;
  // The reference is dropped before the unload, which could otherwise still find the mesh in use.
  // Enabling the component again does not bring the mesh back.
  renderer->mesh = {};
  Resources::UnloadUnused();
  Log::Info("Mesh Silindi. {}", Object().Name());
}

void MultiObjectDestroy::OnWake() {
  // The room is checked once, on waking; joining one later does not start the removal.
  if (InRealtimeRoom()) StartRoutine(Clear(this));
}

Routine MultiObjectDestroy::Clear(Ref<MultiObjectDestroy> self) {
  co_await Seconds(2);
  for (const Ref<SceneObject>& object : self->Container) {
    Log::Info("Destroying object...");
    DestroyIfAny(object);
  }
  Resources::UnloadUnused();
  co_await NextFrame();
}

}  // namespace zt
