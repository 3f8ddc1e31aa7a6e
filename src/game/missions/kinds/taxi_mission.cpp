/*
 * Hides and places the passenger when a taxi drop-off is enabled, then shows the figure once the
 * player's car stops there. The stop starts a routine that waits briefly, completes the mission
 * through the scheduler and hides the drop-off.
 */
#include "game/missions/kinds/taxi_mission.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"

namespace zt {

void DriverTaxiMissionCompletedController::OnEnable() {
  if (!npcObject) return;
  // Hidden before the placement, so the figure is not seen jumping to its new pose; with no
  // current mission or position it keeps its old pose.
  npcObject->SetActive(false);
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  Ref<DriverMission> mission = scheduler ? scheduler->currentMission : Ref<DriverMission>{};
  if (mission && mission->randomPositionObject && mission->randomPositionObject->ChildCount() > 0) {
    const SceneObject& pose = mission->randomPositionObject->Child(0);
    npcObject->SetLocalPosition(pose.LocalPosition());
    npcObject->SetLocalRotation(pose.LocalRotation());
  }
  Log::Info("UrbanCity");
}

void DriverTaxiMissionCompletedController::OnMissionReset() {
  if (npcObject) npcObject->SetActive(false);
}

void DriverTaxiMissionCompletedController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Bitiş  Noktasına Geldi.");
}

void DriverTaxiMissionCompletedController::OnTriggerStay(Collider& other) {
  if (!IsLocalPlayerCar(other) || LocalCarSpeed() > 1) return;
  Log::Info("Görev Teslim Edildi. Ödül Verme Kısmına Geçiliyor...");
  StartRoutine(DropOff(this), "DropOff");
}

Routine DriverTaxiMissionCompletedController::DropOff(Ref<DriverTaxiMissionCompletedController> self) {
  if (self->npcObject) self->npcObject->SetActive(true);
  co_await RealSeconds(0.5);
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->CompletedMission();
  // Completing the mission runs other code that may destroy this component, so self is tested
  // again before its object is hidden.
  if (self) self->Object().SetActive(false);
}

}  // namespace zt
