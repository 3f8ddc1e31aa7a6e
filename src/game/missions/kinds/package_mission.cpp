/*
 * Runs the trailer step and the delivery of a package mission. On enabling, the step announces
 * that a trailer is wanted and either goes ahead at once with the car's own trailer or polls until
 * the mission's trailer is attached. Being hitched shows step text 0 and lets the random end point
 * draw a destination, where stopping completes the mission.
 */
#include "game/missions/kinds/package_mission.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/trailer_connect.h"

namespace zt {

namespace {

Ref<DriverMissionUISystem> Panels() {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  return scheduler ? scheduler->driverMissionUI : Ref<DriverMissionUISystem>{};
}

}  // namespace

void PackageTrailerControl::OnEnable() {
  trailerConnect = LocalCarHitch(trailerConnect);
  DriverMissionSystem::TrailerConnectEvent.Raise(true);
  Ref<DriverMissionUISystem> panels = Panels();
  if (panels && panels->currentMissionInfoText && trailerText) 
    panels->currentMissionInfoText->text = DriverMissionUISystem::InLanguage(trailerText->text);
  if (LocalCarTowsOwnTrailer()) {
    TrailerConnected();
    // TrailerConnected has already shown the step text; this shows it again half a second later,
    // unless OnDisable cancels the call first.
    CallAfter("ChangeMissionInfo", 0.5f, [this] { ChangeMissionInfo(); });
    return;
  }
  // Empties the cached coupling so that the poll looks up the present trailer and not one from an
  // earlier mission.
  kvd_truck = {};
  flag = true;
}

void PackageTrailerControl::OnUpdate() {
  if (TrailerNowHitched(trailerConnect, kvd_truck, flag)) TrailerConnected();
}

void PackageTrailerControl::OnDisable() {
  // Pairs with the true raised in OnEnable, so listeners hear that the trailer is no longer wanted
  // however the step ended.
  DriverMissionSystem::TrailerConnectEvent.Raise(false);
  flag = false;
  CancelCalls("ChangeMissionInfo");
}

void PackageTrailerControl::TrailerConnected() {
  Log::Info("Römork bağlandı.");
  ChangeMissionInfo();
  if (endPoint) endPoint->CallOnEnable();
}

void PackageTrailerControl::ChangeMissionInfo() {
  if (Ref<DriverMissionUISystem> panels = Panels()) panels->ChangeMissionInfo(0);
}

void DriverPackageMissionCompletedController::SetPosition(bool isWorld) {
  // Without a reference object the destination stays where it is.
  if (!referenceTransform) return;
  if (isWorld) {
    Object().SetPosition(referenceTransform->Position());
  } else {
    Object().SetLocalPosition(referenceTransform->LocalPosition());
  }
}

void DriverPackageMissionCompletedController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Bitiş  Noktasına Geldi.");
}

void DriverPackageMissionCompletedController::OnTriggerStay(Collider& other) {
  if (!IsLocalPlayerCar(other) || LocalCarSpeed() > 1) return;
  Log::Info("Görev Teslim Edildi. Ödül Verme Kısmına Geçiliyor...");
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->CompletedMission();
  Object().SetActive(false);
}

}  // namespace zt
