/*
 * Turns a mission marker and sets its height while a car is inside its trigger, and registers a
 * trigger object with a tunnel while the local car is in it. Entry stores the car's root object
 * and sets `isStart`, which lets `OnUpdate` work each frame until exit clears it.
 * `NavigationTrigger` filters colliders through `Guides`, which the offline variant answers by
 * tag. `TunnelTrigger` works on its own, with two flags that match each add with one remove.
 */
#include "game/missions/scheduler/mission_navigation.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/missions/drift/driver_drift_mission_system.h"
#include "game/missions/scheduler/target_indicator.h"
#include "game/online/net/local_car.h"
#include "game/world/sky_and_tunnels.h"

namespace zt {

void MissionNavigationSystem::TriggerEnter(SceneObject& go) {
  car = &go;
  distanceMaxRangeTemp = 100;
  isStart = true;
}

void MissionNavigationSystem::TriggerExit() { isStart = false; }

void MissionNavigationSystem::SetPositionToChild() {
  for (const Ref<MissionNavigationSystem>& marker : _list) {
    if (marker && marker->Object().ChildCount() > 0) marker->Object().Child(0).SetLocalPosition({});
  }
}

void MissionNavigationSystem::OnUpdate() {
  if (!isStart || !obj1 || !car) return;
  const Vec3 marker = isLocalPos ? obj1->LocalPosition() : obj1->Position();
  const Vec3 from = isLocalPos ? car->LocalPosition() : car->Position();
  Vec3 look(from.x, marker.y, from.z);
  if (isRevert) look = -look;
  obj1->LookAt(look);
  distance = Distance(Vec3(marker.x, 0, marker.z), Vec3(from.x, 0, from.z));
  // Maps ground distance 1 to `minPositionY` and 100 to `maxPositionY` on a straight line: with
  // heights 2 and 12, distance 50.5 gives 10 * 49.5 / 99 + 2 = 7. Nothing clamps it, so with these
  // heights a distance beyond 100 rises above 12.
  intervalRange = (maxPositionY - minPositionY) * (distance - 1) / (distanceMaxRangeTemp - 1) + minPositionY;
  if (intervalRange == lastVal) return;
  if (isLocalPos) {
    obj1->SetLocalPosition({marker.x, intervalRange, marker.z});
  } else {
    obj1->SetPosition({marker.x, intervalRange, marker.z});
  }
  lastVal = intervalRange;
}

bool NavigationTrigger::Guides(const Collider& other) const { return local_car::IsLocalPlayer(other); }

bool OfflineNavigationTriggger::Guides(const Collider& other) const { return other.Object().HasTag("Player"); }

void NavigationTrigger::OnTriggerEnter(Collider& other) {
  if (!Guides(other)) return;
  Log::Info("Görev marker alanına girdi");
  if (navigation) navigation->TriggerEnter(other.Object().Root());
  if (const Ref<TargetIndicatorManager> indicators = TargetIndicatorManager::Instance())
    indicators->AddTarget(Object());
}

void NavigationTrigger::OnTriggerExit(Collider& other) {
  if (!Guides(other)) return;
  Log::Info("Görev marker alanından çıktı");
  if (navigation) navigation->TriggerExit();
  if (const Ref<TargetIndicatorManager> indicators = TargetIndicatorManager::Instance())
    indicators->RemoveTarget(Object());
}

void TunnelTrigger::OnWake() { Subscribe(); }

void TunnelTrigger::Subscribe() {
  if (subscribed_) return;
  if (const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance()) {
    drift->driftMissionReset.Add(this, &TunnelTrigger::ResetNPC);
    subscribed_ = true;
  }
}

void TunnelTrigger::OnDestroy() {
  if (const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance())
    drift->driftMissionReset.Remove(this, &TunnelTrigger::ResetNPC);
}

void TunnelTrigger::OnTriggerStay(Collider& other) {
  // Tries again here because the drift system may not exist yet at wake; `subscribed_` keeps a
  // second handler from being added.
  Subscribe();
  if (!isTrigger || !tunnel || !local_car::IsLocalPlayer(other)) return;
  tunnel->AddTriggerObject(Object());
  // Stay events repeat while the car is inside, so this flag lets only the first one add the
  // object.
  isTrigger = false;
  isTriggerExit = true;
}

void TunnelTrigger::OnTriggerExit(Collider& other) {
  if (!isTriggerExit || !tunnel || !local_car::IsLocalPlayer(other)) return;
  tunnel->RemoveTriggerObject(Object());
  isTrigger = true;
  isTriggerExit = false;
}

// Arms the add again without an exit, so a car still inside registers once more at its next stay
// event.
void TunnelTrigger::ResetNPC() {
  isTrigger = true;
  isTriggerExit = false;
}

}  // namespace zt
