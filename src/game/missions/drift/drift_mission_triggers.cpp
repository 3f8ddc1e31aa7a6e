/*
 * Offers a drift mission when the local player's car is slow enough inside the start zone, and
 * ends the mission when that car reaches the finish. Both triggers pass the work to
 * DriverDriftMissionSystem and do nothing without it.
 */
#include "game/missions/drift/drift_mission_triggers.h"

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/missions/drift/driver_drift_mission_system.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void DriverDriftStartController::OnWake() {
  if (const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance()) {
    drift->driftMissionReset.Add(this, &DriverDriftStartController::ResetNPC);
  }
}

// The mission system may be gone before this object, so it is looked up again before the handler
// is removed.
void DriverDriftStartController::OnDestroy() {
  if (const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance()) {
    drift->driftMissionReset.Remove(this, &DriverDriftStartController::ResetNPC);
  }
}

// Checked while the car stays inside, so one that arrives too fast still gets the panel after
// slowing to kMostSpeed. Clearing isTrigger keeps the panel from being reopened on every physics
// step.
void DriverDriftStartController::OnTriggerStay(Collider& other) {
  if (!isTrigger || !local_car::IsLocalPlayer(other)) return;
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  if (!car || car->speed > kMostSpeed) return;
  const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance();
  if (!drift) return;
  drift->DriftMissionConfirmPanel(missionID);
  isTrigger = false;
  isTriggerExit = true;
}

// Reacts only if this zone opened the panel; driving through too fast closes nothing.
void DriverDriftStartController::OnTriggerExit(Collider& other) {
  if (!isTriggerExit || !local_car::IsLocalPlayer(other)) return;
  if (const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance()) drift->CloseMissionPanel();
  isTrigger = true;
  isTriggerExit = false;
}

// Rearms the zone after a mission reset, even if the car has not left it.
void DriverDriftStartController::ResetNPC() {
  isTrigger = true;
  isTriggerExit = false;
}

void DriverDriftMissionFinishController::OnTriggerEnter(Collider& other) {
  if (!local_car::IsLocalPlayer(other)) return;
  Log::Info("Finish Noktasına Geldi.Ödül kontrolü gerçekleştiriliyor....");
  const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance();
  if (!drift) return;
  drift->DriverMissionFinish();
  // Switched off after finishing, so crossing again does not finish the mission twice.
  Object().SetActive(false);
}

}  // namespace zt
