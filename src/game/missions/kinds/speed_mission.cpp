/*
 * Selects a speed mission at its start zone and measures the car's pass through the trap. Enabling
 * the zone moves the trap to the mission's drawn position; trigger and collision events share Stay
 * and Leave, so a zone behaves alike whether it is driven through or bumped against. The trap
 * waits in a routine until the car is far enough away, then arms its collider for a single pass,
 * whose speed decides which result the scheduler receives.
 */
#include "game/missions/kinds/speed_mission.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/render/world_text.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

Ref<DriverMissionUISystem> Panels() {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  return scheduler ? scheduler->driverMissionUI : Ref<DriverMissionUISystem>{};
}

constexpr float kStartSpeedLimit = 30;  ///< km/h, inclusive.

}  // namespace

// ---- start zone

Ref<DriverMission> SpeedMissionStartController::FindMissionInfo() const { return MissionOfZone(Object()); }

void SpeedMissionStartController::OnEnable() {
  Ref<SceneObject> root = Object().Parent();
  Ref<DriverMission> mission = root ? root->Get<DriverMission>() : Ref<DriverMission>{};
  if (!mission || !mission->randomPositionObject || mission->randomPositionObject->ChildCount() == 0) return;
  // The trap is reached by position in the hierarchy, as the first child of the root's second
  // child, so reordering the mission's children breaks this lookup.
  if (root->ChildCount() < 2 || root->Child(1).ChildCount() == 0) return;
  const SceneObject& pose = mission->randomPositionObject->Child(0);
  SceneObject& trap = root->Child(1).Child(0);
  trap.SetPosition(pose.Position());
  trap.SetRotation(pose.Rotation());
}

void SpeedMissionStartController::OnMissionReset() {
  isFirst = false;
  isTrigger = true;
  isTriggerExit = false;
}

void SpeedMissionStartController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Başlangıç Noktasına Geldi.");
}

void SpeedMissionStartController::OnTriggerStay(Collider& other) { Stay(other); }
void SpeedMissionStartController::OnTriggerExit(Collider& other) { Leave(other); }
void SpeedMissionStartController::OnCollisionStay(const Collision& collision) {
  Stay(collision.collider);
}
void SpeedMissionStartController::OnCollisionExit(const Collision& collision) {
  Leave(collision.collider);
}

void SpeedMissionStartController::Stay(const Collider& other) {
  if (!isTrigger || !IsLocalPlayerCar(other) || LocalCarSpeed() > kStartSpeedLimit) return;
  Log::Info("Başlangıç Noktasında Bekliyor.Bulacağı Obje Kontrolleri Aktifleştiriliyor.");
  // The flags change only after a successful selection; a refused one leaves the zone armed, and
  // the next stay event tries again.
  if (!SelectMissionOfZone(Object())) return;
  isTrigger = false;
  isTriggerExit = true;
}

void SpeedMissionStartController::Leave(const Collider& other) {
  // Only a zone that made the selection closes the panel, so driving past without stopping leaves
  // the panel alone.
  if (!isTriggerExit || !IsLocalPlayerCar(other)) return;
  Log::Info("Başlangıç Noktasında Bekliyor.Bulacağı Obje Kontrolleri Aktifleştiriliyor.");
  if (Ref<DriverMissionUISystem> panels = Panels()) panels->MissionConfirmPanelClose();
  isTrigger = true;
  isTriggerExit = false;
}

// ---- the trap

void SpeedMissionTriggerController::OnEnable() {
  TriggerDistanceControl();
  if (speedText) speedText->text = fmt::format("{} KM/H", speed);
}

void SpeedMissionTriggerController::OnDisable() {
  // A trap hidden while armed, by a cancel or a failure, must make the next mission's car take its run-up again.
  isTrigger = false;
  if (Ref<Collider> box = Get<Collider>()) box->SetEnabled(false);
}

void SpeedMissionTriggerController::TriggerDistanceControl() { StartRoutine(DistanceControl(this), "DistanceControl"); }

Routine SpeedMissionTriggerController::DistanceControl(Ref<SpeedMissionTriggerController> self) {
  self->car = local_car::Object();
  self->kvdCar = local_car::Controller();
  // With no local car there is no distance to wait for, so the trap arms at once.
  if (!self->car) {
    self->Arm();
    co_return;
  }
  self->distShow = Distance(self->car->Position(), self->Object().Position());
  Log::Info("Start {}  {}", self->distShow, self->distance);
  // With distance at 50, a car 20 units away keeps the routine waiting, while one at 50 or more
  // arms the trap without a wait. The distance is refreshed each frame.
  while (self->distShow < self->distance) {
    // The car can disappear during a wait; the routine then ends and leaves the trap unarmed.
    if (!self->car) co_return;
    self->distShow = Distance(self->car->Position(), self->Object().Position());
    co_await NextFrame();
  }
  self->Arm();
}

void SpeedMissionTriggerController::Arm() {
  Log::Info("Araçla Belli Bir Mesafe Var. Çizgi Aktif Ediliyor...");
  isTrigger = true;
  // The collider is switched on only here, so a car already standing at the trap cannot trigger it
  // before its run-up.
  if (Ref<Collider> box = Get<Collider>()) {
    box->SetTrigger(true);
    box->SetEnabled(true);
  }
}

void SpeedMissionTriggerController::OnTriggerEnter(Collider& other) {
  if (!isTrigger || !IsLocalPlayerCar(other)) return;
  // Disarmed before any result is reported, so one pass cannot be judged twice.
  isTrigger = false;
  const float carSpeed = LocalCarSpeed();
  finishSpeed = carSpeed;
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (!scheduler) return;
  // Equality passes: against a target of 180, 179.9 fails and 180 completes.
  if (speed > carSpeed) {
    Log::Info("Hız Görevi Başarısız. Hızınız :{} Geçmeniz Gereken Hız : {}", carSpeed, speed);
    scheduler->FailedMission();
    return;
  }
  Log::Info("Hız Görevi Başarılı. Hızınız :{} Geçmeniz Gereken Hız : {}", carSpeed, speed);
  Log::Info("Ödül Verme Kısmına Geçiliyor... ");
  // The panels receive the speed and the car is stopped before CompletedMission, so the measured
  // value is in place when completion is handled.
  if (Ref<DriverMissionUISystem> panels = Panels()) {
    panels->finishSpeed = finishSpeed;
    panels->CarStop(car, kvdCar);
  }
  scheduler->CompletedMission();
}

void SpeedMissionTriggerController::OnLateUpdate() {
  if (!car || !speedText) return;
  // A sign of -1 turns the vector away from the car. For a car 10 units along +x from the text,
  // look.x is -10 and look.z is 0, giving a yaw of -90 degrees. Height is ignored, so the text
  // stays upright.
  const Vec3 look = static_cast<float>(sign) * (car->Position() - speedText->Object().Position());
  // A car directly above or below gives no direction, so the last yaw is kept.
  if (look.x == 0 && look.z == 0) return;
  const float yaw = std::atan2(look.x, look.z) * 180.0f / 3.14159265f;
  speedText->Object().SetEulerAngles({0, yaw, 0});
}

}  // namespace zt
