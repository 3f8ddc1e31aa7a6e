/*
 * Holds the car tests, start zones, target draw and trailer helpers that the mission kinds share.
 * A start zone waits for the local car to stop, finds the mission through its parent object and
 * hands it to the scheduler. The random end point later reads the scheduler's current mission and
 * shows one of its candidate targets, at once or after the trailer is hitched. Resettable
 * components listen to the scheduler's reset event, which re-arms them for another offer.
 */
#include "game/missions/kinds/mission_triggers.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/net/local_car.h"
#include "game/customization/car_customization.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/trailer_connect.h"

namespace zt {

bool IsLocalPlayerCar(const Collider& collider) {
  if (!collider.HasTag("Player")) return false;
  Ref<SceneObject> car = local_car::Object();
  // Compares root objects, because the collider may sit on a child of the car. Without a local car
  // the answer is false.
  return car && &const_cast<Collider&>(collider).Object().Root() == car.Get();
}

float LocalCarSpeed() {
  Ref<KVD_CarControllerV3> car = local_car::Controller();
  return car ? car->speed : std::numeric_limits<float>::infinity();
}

void DriverMissionResettable::OnStart() {
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) {
    scheduler->driverMissionSystemReset.Add(this, &DriverMissionResettable::OnMissionReset);
    // Remembers that a scheduler was there to subscribe to, so that OnDestroy leaves the event
    // only after a real subscription.
    subscribed_ = true;
  }
}

void DriverMissionResettable::OnDestroy() {
  if (!subscribed_) return;
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance)
    scheduler->driverMissionSystemReset.RemoveAll(this);
}

// ---- start trigger

Ref<DriverMission> MissionOfZone(const SceneObject& zone) {
  Ref<SceneObject> parent = zone.Parent();
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  // A zone without a parent has no start area to look up, so the result is empty, and
  // SelectMissionOfZone turns that into false.
  if (!parent || !scheduler) return {};
  return scheduler->FindMission(*parent);
}

Ref<DriverMission> DriverFindMissionStartController::FindMissionInfo() const { return MissionOfZone(Object()); }

void DriverFindMissionStartController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Başlangıç Noktasına Geldi.");
}

void DriverFindMissionStartController::OnTriggerStay(Collider& other) {
  if (!isTrigger || !IsLocalPlayerCar(other) || LocalCarSpeed() > 1) return;
  Log::Info("Başlangıç Noktasında Bekliyor.Bulacağı Obje Kontrolleri Aktifleştiriliyor.");
  // A failed selection returns before the zone is disarmed, so it stays visible and tries again
  // while the car stands in it.
  if (!SelectMissionOfZone(Object())) return;
  // Disarmed as well as hidden: another stay call before the next reset cannot select the mission
  // twice.
  isTrigger = false;
  Object().SetActive(false);
}

void DriverPackageMissionStartController::OnTriggerStay(Collider& other) {
  if (isTrigger && other.HasTag("Player")) Log::Info("Başlangıç Noktasına Geldi.Player");
  DriverFindMissionStartController::OnTriggerStay(other);
}

void DriverFindMissionStartController::OnMissionReset() {
  isTrigger = true;
  isFirst = false;
}

// ---- random end point

void DriverFindMissionRandomEndPoint::OnEnable() { Draw(); }

void DriverFindMissionRandomEndPoint::CallOnEnable() {
  // Must be set before Draw, which otherwise takes the waiting branch of a trailer mission and
  // hides the candidates again.
  isTrailerConnect = true;
  Draw();
}

void DriverFindMissionRandomEndPoint::Draw() {
  if (trailerObject) trailerObject->SetActive(true);
  if (isTrailerMission && !isTrailerConnect) {
    // No destination shows, and none can be reached, before the trailer is hitched.
    for (const Ref<SceneObject>& candidate : endPoint) {
      if (candidate) candidate->SetActive(false);
    }
    return;
  }
  car = local_car::Object();
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  Ref<DriverMission> current = scheduler ? scheduler->currentMission : Ref<DriverMission>{};
  // Without a current mission or a drawn position the candidates keep whatever state they had.
  if (!current || !current->randomPositionObject) return;
  Ref<DriverMissionEndPoint> points = current->randomPositionObject->Get<DriverMissionEndPoint>();
  const int count = points ? static_cast<int>(points->endPoint.size()) : 0;
  if (count == 0) return;
  // One index serves two lists: the mission's drop-off points and this object's candidates. They
  // must therefore run in the same order and have the same length. With four of each and a draw of
  // 2, the third candidate is shown and the other three are hidden.
  const int drawn = Rng().Range(0, count);
  for (int i = 0; i < static_cast<int>(endPoint.size()); ++i) {
    if (endPoint[i]) endPoint[i]->SetActive(i == drawn);
  }
  if (current->missionInfo.driverMissionType == DriverMissionType::Taxi)
    scheduler->missionDistanceState = points->endPoint.at(drawn).distanceInfo;
}

void DriverFindMissionRandomEndPoint::OnUpdate() {
  // Only find-key missions get past this test, and only until the text has been shown once;
  // OnMissionReset allows it again.
  if (isMissionInfoShow || !car || !mission || mission->missionInfo.driverMissionType != DriverMissionType::FindKey)
    return;
  distance = Distance(Object().Position(), car->Position());
  if (distance >= kNearArea) return;
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (scheduler && scheduler->driverMissionUI) scheduler->driverMissionUI->ChangeMissionInfo(1);
  isMissionInfoShow = true;
}

void DriverFindMissionRandomEndPoint::OnDisable() {
  if (trailerObject) trailerObject->SetActive(false);
}

void DriverFindMissionRandomEndPoint::OnMissionReset() {
  isMissionInfoShow = false;
  // A trailer hitched for an earlier mission must not show this one's destination before its own is hitched.
  isTrailerConnect = false;
}

bool SelectMissionOfZone(const SceneObject& zone) {
  Ref<DriverMission> mission = MissionOfZone(zone);
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (!mission || !scheduler) return false;
  scheduler->DriverMissionSelected(*mission);
  return true;
}

Ref<TrailerConnect> LocalCarHitch(Ref<TrailerConnect> fallback) {
  if (Ref<SceneObject> car = local_car::Object()) {
    // The car's own hitch wins, and the fallback is returned both when there is no car and when
    // the car has no hitch.
    if (Ref<TrailerConnect> hitch = car->Get<TrailerConnect>()) return hitch;
  }
  return fallback;
}

bool LocalCarTowsOwnTrailer() {
  Ref<KVD_CarControllerV3> car = local_car::Controller();
  Ref<CarCustomization> record = car ? car->Get<CarCustomization>() : Ref<CarCustomization>{};
  // An index of -1 means that no trailer is fitted. A missing car or customization record also
  // counts as no trailer.
  return record && record->currentCarProperty.currentTruckTrailer != -1;
}

bool TrailerNowHitched(const Ref<TrailerConnect>& hitch, Ref<KVD_TruckTrailer>& truck, bool& waiting) {
  if (!hitch || !hitch->trailerObject) return false;
  // The coupling is looked up once and then kept, so a caller that expects a new trailer must
  // empty `truck` first, as PackageTrailerControl does on enabling.
  if (!truck) truck = hitch->trailerObject->Get<KVD_TruckTrailer>();
  if (!waiting || !truck || !truck->attached) return false;
  // Clearing the flag makes this a one-time signal: later polls return false although the trailer
  // is still attached.
  waiting = false;
  return true;
}

}  // namespace zt
