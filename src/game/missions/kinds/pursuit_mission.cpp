/*
 * Spawns the car that a pursuit mission chases, judges the chase by distance and clears it away.
 * Enabling the accepted stage makes the spawner load the car, put it on the route of the mission's
 * drawn position and activate it. Each late update the car measures its distance to the local car
 * and advances a failure timer or a catch timer, shown on the spawner's slider. A catch freezes
 * the car and opens the completion point, and stopping there completes the mission. The spawner
 * owns the car and removes it in MissionClosed, on failure, on delivery and before another load.
 */
#include "game/missions/kinds/pursuit_mission.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/minimap.h"

namespace zt {

namespace {

Ref<DriverMission> Current() {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  return scheduler ? scheduler->currentMission : Ref<DriverMission>{};
}

void HideArrow() {
  if (Ref<MinimapIndicator> arrow = MinimapIndicator::Instance()) {
    // The target is cleared along with the arrow, so the indicator keeps no reference to a car
    // about to be destroyed.
    arrow->targetPoint = {};
    arrow->Object().SetActive(false);
  }
}

}  // namespace

// ---- spawner

void DriverMissionAIController::OnWake() {
  // The first spawner to wake keeps the role; a later one stays in the scene but is not the one
  // Instance returns.
  if (!instance_) instance_ = this;
}

void DriverMissionAIController::OnDestroy() {
  MissionClosed();
  if (instance_.Get() == this) instance_ = {};
}

Ref<SceneObject> DriverMissionAIController::CurrentPosition() const {
  Ref<DriverMission> current = Current();
  return current ? current->randomPositionObject : Ref<SceneObject>{};
}

void DriverMissionAIController::LoadAI() {
  // Removes the car, brake zones and arrow of an earlier pursuit first, so that one spawner never
  // holds two cars.
  MissionClosed();
  if (slider) {
    slider->SetValue(0);
    if (slider->fillRect) sliderColorObject = slider->fillRect->Object().Get<Image>();
  }
  Asset<Template> ai = Resources::Load<Template>(carName);
  if (!ai) {
    Log::Error("Pursuit car template {} is missing", carName);
    return;
  }
  aiCar = &ai->Instantiate({.position = aiPos, .rotation = Quat{}});
  // The copy stays inactive while its route, speed and position are set, and is activated near the
  // end of this method.
  aiCar->SetActive(false);
  Ref<KVD_CarControllerV3> controller = aiCar->Get<KVD_CarControllerV3>();
  if (controller) {
    controller->externalController = true;
    controller->steerHelperLinearVelStrength = 1;
  }
  if (Ref<MinimapIndicator> arrow = MinimapIndicator::Instance()) {
    arrow->targetPoint = aiCar;
    arrow->Object().SetActive(true);
  }
  const Ref<SceneObject> position = CurrentPosition();
  aiCarController = aiCar->Get<KVD_AICarController>();
  Ref<KVD_AIWaypointsContainer> route;
  if (position) {
    // Routes are keyed by the mission's drawn position. A position without an entry leaves the
    // route empty, and the car then starts from aiPos.
    if (auto found = waypointContainer.find(position); found != waypointContainer.end()) route = found->second;
  }
  if (aiCarController) {
    aiCarController->limitSpeed = true;
    // A starting value: a DriverPursuitMissionAICarController on the car replaces it when it is
    // enabled and finds a fitting torque row.
    aiCarController->maximumSpeed = 150;
    aiCarController->waypointsContainer = route;
    aiCarController->currentWaypoint = 0;
  }
  if (route && !route->waypoints.empty() && route->waypoints.front()) {
    const SceneObject& first = *route->waypoints.front();
    aiCar->SetPosition(first.LocalPosition());
    // Face the route's second point, so that the car flees at once rather than turning on the spot.
    if (route->waypoints.size() > 1 && route->waypoints[1]) {
      Vec3 ahead = route->waypoints[1]->LocalPosition() - first.LocalPosition();
      // Dropping the height difference keeps the car level. The length test then skips two points
      // that lie practically above each other, which give no direction to face.
      ahead.y = 0;
      if (Length(ahead) > 0.01f) aiCar->SetRotation(LookRotation(Normalized(ahead)));
    }
  }
  BrakeZoneControl();
  if (aiCarController) aiCarController->MissionFailedWaypoint();
  const Vec3 at = aiCar->Position();
  // Shifts the start by 5 along x and fixes the height at 0.5: a car at (100, 3, 40) ends at (95,
  // 0.5, 40). This applies with or without a route.
  aiCar->SetPosition({at.x - 5, 0.5f, at.z});
  if (controller) controller->SetEnabled(true);
  aiCar->SetActive(true);
  // Hiding the fresh copy ended the engine start that it began on waking; without it the car would stand still
  // beside the giver and be caught there.
  if (controller && !controller->engineRunning) controller->StartEngine();
}

void DriverMissionAIController::BrakeZoneControl() {
  const Ref<SceneObject> position = CurrentPosition();
  for (const auto& [key, zones] : brakeZoneContainer) {
    // Sets each group both ways, so zones left on for another position go off in the same pass.
    if (zones) zones->SetActive(key == position);
  }
}

void DriverMissionAIController::SliderControl(float value, bool isFailed) {
  if (!slider) return;
  // Both timers run to the same limit, kStretch, so a full bar means either a lost or a caught
  // car, and the sprite tells which.
  slider->SetMaxValue(kStretch);
  slider->SetValue(value);
  if (sliderColorObject) sliderColorObject->sprite = isFailed ? sliderFailedImage : sliderCompletedImage;
}

void DriverMissionAIController::MissionClosed() {
  if (aiCar) {
    aiCar->Destroy();
    aiCar = {};
    // The controller belongs to the destroyed car, so both references are dropped together. A
    // repeated call finds no car and skips this block.
    aiCarController = {};
  }
  for (const auto& [key, zones] : brakeZoneContainer) {
    if (zones) zones->SetActive(false);
  }
  HideArrow();
}

// ---- start zone

void DriverPursuitMissionStartController::OnTriggerStay(Collider& other) {
  if (isTrigger) Log::Info("{}  {}", other.Object().Name(), other.HasTag("Player") ? "Player" : "");
  DriverFindMissionStartController::OnTriggerStay(other);
}

// ---- accepted

void DriverPursuitMissionActiveController::OnEnable() {
  Log::Info("Yapay Zeka Aracı Oluşturuluyor...");
  if (aiController) aiController->LoadAI();
}

// ---- fleeing car

void DriverPursuitMissionAICarController::OnEnable() {
  car = local_car::Object();
  aiCarController = Get<KVD_AICarController>();
  // Comes last because it writes the maximum speed through aiCarController, which the line above
  // has just fetched.
  CompleteDistanceCalculator();
}

void DriverPursuitMissionAICarController::CompleteDistanceCalculator() {
  Ref<KVD_CarControllerV3> local = local_car::Controller();
  // Without a local car the torque counts as 0, so the first complete row with a positive
  // threshold is taken.
  localCarEngineTorque = local ? local->engineTorque : 0;
  for (const auto& [threshold, row] : aiCarCompletedDistance) {
    Log::Info("CompleteDistance Key-Value {} - {}, {}", threshold, row.size() > 0 ? row[0] : 0,
              row.size() > 1 ? row[1] : 0);
    // Skips rows whose threshold the local car's torque reaches, and rows lacking either number.
    // At a torque of 300, a threshold of 250 is passed over and 400 is taken: its row gives the
    // catch distance and top speed, and the fleeing car's torque becomes makEngineTorque + 400. If
    // no row fits, the values stay as they were.
    if (static_cast<float>(threshold) <= localCarEngineTorque || row.size() < 2) continue;
    completedDistance = static_cast<float>(row[0]);
    if (aiCarController) aiCarController->maximumSpeed = static_cast<float>(row[1]);
    if (Ref<KVD_CarControllerV3> own = Get<KVD_CarControllerV3>())
      own->engineTorque = makEngineTorque + static_cast<float>(threshold);
    break;
  }
}

Ref<DriverMissionAIController> DriverPursuitMissionAICarController::Spawner() const {
  return DriverMissionAIController::Instance();
}

void DriverPursuitMissionAICarController::ShowStep(int step) {
  Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance;
  if (!scheduler || !scheduler->currentMission || !scheduler->driverMissionUI) return;
  DriverMissionUISystem& panels = *scheduler->driverMissionUI;
  auto found = panels.missionStepInfo.find(scheduler->currentMission->missionInfo.missionId);
  if (found == panels.missionStepInfo.end() || !panels.currentMissionInfoText) return;
  const std::vector<Ref<Text>>& steps = found->second;
  // A mission with fewer texts than steps leaves the panel's present text standing.
  if (step >= static_cast<int>(steps.size()) || !steps[step]) return;
  panels.currentMissionInfoText->text = steps[step]->text;
}

void DriverPursuitMissionAICarController::OnLateUpdate() { DistanceControl(); }

void DriverPursuitMissionAICarController::DistanceControl() {
  // Once the chase is decided, or when no local car was found on enabling, no timer moves any
  // more.
  if (isCompleted || !car) return;
  currentDistance = Distance(Object().Position(), car->Position());
  const float dt = Clock::DeltaTime();
  Ref<DriverMissionAIController> spawner = Spawner();
  if (currentDistance > failedDistance) {
    ShowStep(1);
    failedTimer += dt;
    // The failure timer needs one unbroken stretch beyond failedDistance; a single frame back
    // within it clears the count below.
    if (failedTimer > kStretch) {
      Log::Info("Yapay Zekadan Fazla Uzakta Kaldın. Görev Başarısız.");
      FailedMission();
    }
    if (spawner) spawner->SliderControl(failedTimer, true);
    isFailedSlider = true;
    return;
  }
  isFailedSlider = false;
  failedTimer = 0;
  ShowStep(0);
  if (currentDistance >= completedDistance) {
    // Between the two distances neither timer runs. Falling back to completedDistance or further
    // loses all catch progress, so the stretch must be driven in one go.
    completedTimer = 0;
    return;
  }
  float weight = 0;
  // Brake zones slow the catch: zone 1 counts a quarter and zone 2 a half, so 4 s of closeness in
  // zone 1 add 1 s. Any other nonzero zone adds nothing but keeps the progress made. Without an AI
  // controller, time counts in full.
  switch (aiCarController ? aiCarController->brakeZone : 0) {
    case 0: weight = 1; break;
    case 1: weight = 0.25f; break;
    case 2: weight = 0.5f; break;
    default: weight = 0; break;
  }
  completedTimer += dt * weight;
  if (completedTimer > kStretch) {
    Log::Info("Aracı Yakaladın. Görev Başarılı.Görevi Teslim Etme Aşamasına Geldi.");
    // The AI is switched off before the body is stopped, so that it does not go on driving the
    // caught car.
    if (aiCarController) aiCarController->SetEnabled(false);
    if (Ref<KVD_CarControllerV3> own = Get<KVD_CarControllerV3>()) {
      if (own->Rigid) {
        own->Rigid->SetVelocity({});
        // A kinematic body is no longer moved by forces or collisions, so the caught car stays put
        // until the spawner removes it.
        own->Rigid->SetKinematic(true);
      }
      own->speed = 0;
    }
    HideArrow();
    if (Ref<DriverMission> current = Current()) {
      // Opens the delivery point in place of the end object; the mission itself is completed only
      // when the local car stops there.
      if (current->missionInfo.completedObject) current->missionInfo.completedObject->SetActive(true);
      if (current->missionInfo.endObject) current->missionInfo.endObject->SetActive(false);
    }
    ShowStep(2);
    isCompleted = true;
  }
  if (spawner) spawner->SliderControl(completedTimer, false);
}

void DriverPursuitMissionAICarController::FailedMission() {
  // The spawner destroys this car: everything of it is read before.
  isCompleted = true;
  // The spawner is fetched before the scheduler is told of the failure, and clears the car away
  // only after that call has returned.
  Ref<DriverMissionAIController> spawner = Spawner();
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->FailedMission();
  if (spawner) spawner->MissionClosed();
}

// ---- completion point

void DriverPursuitMissionCompletedController::OnTriggerEnter(Collider& other) {
  if (IsLocalPlayerCar(other)) Log::Info("Bitiş  Noktasına Geldi.");
}

void DriverPursuitMissionCompletedController::OnTriggerStay(Collider& other) {
  if (!IsLocalPlayerCar(other) || LocalCarSpeed() > 1) return;
  Log::Info("Görev Teslim Edildi. Ödül Verme Kısmına Geçiliyor...");
  if (Ref<DriverMissionSystem> scheduler = DriverMissionSystem::Instance) scheduler->CompletedMission();
  // The caught car has stood frozen since the catch; this removes it, with its brake zones and
  // arrow, after the scheduler has completed the mission.
  if (aiController) aiController->MissionClosed();
  Object().SetActive(false);
}

// ---- the fleeing car's touch volume

void DriverPursuitCar::OnTriggerEnter(Collider& other) {
  // The car's own body lies inside the volume, but a body's colliders never meet each other.
  if (!isTrigger || !other.HasTag("TrafficCar")) return;
  // Disarms after the first touch by a "TrafficCar" collider, so the message is logged once. The
  // catch itself is decided by distance and time in DistanceControl.
  isTrigger = false;
  Log::Info("Yapay zeka aracına dokunuldu. Ödül noktası aktifleştiriliyor.");
}

}  // namespace zt
