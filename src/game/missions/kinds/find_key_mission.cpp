/*
 * Takes a find-the-key mission from the search to the delivery. The hidden key measures its
 * distance to the car each update, becomes visible and touchable after enough time nearby, and on
 * the local car's touch calls the service. The service swaps the current mission's end object for
 * its completed object and shows step text 2. The delivery point then waits for the car to stop in
 * it and tells the scheduler that the mission is completed. The current mission held by the
 * scheduler links these stages.
 */
#include "game/missions/kinds/find_key_mission.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/realtime/network_views.h"

namespace zt {

namespace {

void ShowStep(int step) {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (scheduler && scheduler->driverMissionUI) scheduler->driverMissionUI->ChangeMissionInfo(step);
}

}  // namespace

// ---- hidden key

void DriverFindMissionEndController::OnEnable() {
  car = local_car::Controller();
  Reveal(false);
}

void DriverFindMissionEndController::Reveal(bool shown) {
  // Only the renderer and the box collider are switched. The object itself stays active, and
  // OnUpdate goes on measuring the distance while the key is hidden.
  if (Ref<MeshRenderer> renderer = Get<MeshRenderer>()) renderer->SetEnabled(shown);
  if (Ref<BoxCollider> box = Get<BoxCollider>()) box->SetEnabled(shown);
}

void DriverFindMissionEndController::OnUpdate() {
  if (isObjectFind || !car) return;
  distance = Distance(Object().Position(), car->Object().Position());
  if (distance >= kRevealDistance) return;
  // Time adds up only on frames within range, and leaving pauses the count without clearing it: 3
  // s nearby, a detour, then 2.1 s nearby gives 5.1 and reveals the key.
  timer += Clock::DeltaTime();
  if (timer <= kRevealTime) return;
  Log::Info("5 saniyeden fazla süre ödül yakınında bulunduğundan ödül objesi aktif ediliyor.");
  Reveal(true);
  isObjectFind = true;
}

void DriverFindMissionEndController::OnTriggerEnter(Collider& other) {
  if (!other.HasTag("Player")) return;
  SceneObject& root = other.Object().Root();
  Ref<realtime::NetworkView> view = root.Get<realtime::NetworkView>();
  // In a room, a "Player" collider whose root has no network view is turned away here; outside a
  // room the missing view is accepted and IsMine alone decides.
  if (!view && local_car::InRoom()) {
    Log::Info("Bulma görevinde anahtara ağ görünümü olmayan bir nesne değdi: {}", root.Name());
    return;
  }
  if (!local_car::IsMine(root)) return;
  Log::Info("Bulma Görevinde Obje Bulundu.Görev Teslim Etme Aktifleştirildi.");
  const Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (scheduler && scheduler->driverFindMissionSystem) scheduler->driverFindMissionSystem->CompleteDriverFindMission();
  // Hiding the key after the hand-over keeps a second touch from starting the delivery again.
  Object().SetActive(false);
}

void DriverFindMissionEndController::OnMissionReset() { isObjectFind = false; }

// ---- delivery point

void DriverFindMissionCompletedController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Bitiş  Noktasına Geldi.");
}

void DriverFindMissionCompletedController::OnTriggerStay(Collider& other) {
  // Exactly 1 km/h counts as stopped. Entering at speed does nothing, but the test is repeated
  // while the car stays inside.
  if (!IsLocalPlayerCar(other) || LocalCarSpeed() > 1) return;
  Log::Info("Görev Teslim Edildi. Ödül Verme Kısmına Geçiliyor...");
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->CompletedMission();
  Object().SetActive(false);
}

// ---- service

void DriverFindMissionSystem::OnWake() {
  if (Instance) {
    // A second copy removes its whole object; the identity test in OnDestroy then leaves the first
    // copy's Instance in place.
    Object().Destroy();
    return;
  }
  Instance = this;
}

void DriverFindMissionSystem::OnDestroy() {
  if (Instance.Get() == this) Instance = {};
}

void DriverFindMissionSystem::CompleteDriverFindMission() {
  Log::Info("{} Bulma Görevi Tamamlandı. Görevi Teslim Etme Başlatılıyor...", _logger);
  ShowStep(2);
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  Ref<DriverMission> current = scheduler ? scheduler->currentMission : Ref<DriverMission>{};
  if (!current) return;
  if (current->missionInfo.endObject) current->missionInfo.endObject->SetActive(false);
  if (current->missionInfo.completedObject) current->missionInfo.completedObject->SetActive(true);
}

void DriverFindMissionSystem::DriverMissionFindMissionStart() {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (!scheduler || !scheduler->currentMission) return;
  for (const Ref<DriverMission>& mission : scheduler->missionList) {
    // Missions are matched by id, not by reference, and the first match ends the search.
    if (!mission || mission->missionInfo.missionId != scheduler->currentMission->missionInfo.missionId) continue;
    SceneObject& root = mission->Object();
    root.SetActive(true);
    if (mission->missionInfo.startObject) mission->missionInfo.startObject->SetActive(false);
    if (root.ChildCount() > 1) root.Child(1).SetActive(true);
    return;
  }
}

void DriverFindMissionSystem::FindMissionStartPosition(DriverMission& /*mission*/) {
  Log::Info("Bulma Görevinde Bulacağı Obje Sistemi Başlatıldı.");
}

}  // namespace zt
