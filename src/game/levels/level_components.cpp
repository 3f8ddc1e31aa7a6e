/*
 * Handles small scene events for a level: obstacles joining and leaving traffic, a car leaving the
 * map, a delayed engine hint, the rev gauge, colour grading and winter handling. The components
 * share no state with each other; they reach the rest of the game through singletons, which they
 * test before use because one may be absent. Work that must wait for the level to settle is put
 * off with `CallAfter`.
 */
#include "game/levels/level_components.h"

#include "engine/base/log.h"
#include "game/levels/level_loader.h"
#include "game/online/net/local_car.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/world/quality_materials.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

// Empty when there is no manager or no active vehicle, so callers test the result before using it.
Ref<KVD_CarControllerV3> PlayerCar() {
  const Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance();
  return manager ? manager->activePlayerVehicle : Ref<KVD_CarControllerV3>();
}

}  // namespace

void StandingObstacle::OnEnable() {
  if (Ref<TrafficSystem> traffic = TrafficSystem::Instance()) {
    traffic->obstacles.push_back(Object());
    traffic->standing.push_back(Object());
  }
}

void StandingObstacle::OnDisable() {
  if (Ref<TrafficSystem> traffic = TrafficSystem::Instance()) {
    // Matches empty references as well as this object, so stale entries leave both lists in the
    // same pass.
    const auto mine = [this](const Ref<SceneObject>& other) { return !other || other.Get() == &Object(); };
    std::erase_if(traffic->obstacles, mine);
    std::erase_if(traffic->standing, mine);
  }
}

void OutOfMapTrigger::OnTriggerEnter(Collider& other) {
  // Offline the map's walls keep the car in; in a room only the local player's own car is put back.
  if (!other.Object().HasTag("Player") || !local_car::InRoom() || !local_car::IsMine(other.Object().Root())) return;
  Log::Info("Harita dışına çıkıldı!");
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->Recovery();
}

void StartEngineHint::OnStart() { RestartAnimation(); }

void StartEngineHint::EngineStarted() {
  engineStarted = true;
  if (hintObj) hintObj->SetActive(false);
}

void StartEngineHint::RestartAnimation() {
  CallAfter("AnimationStart", 5, [this] {
    // The flag is read when the delay ends, so an engine start during the wait keeps the hint
    // hidden.
    if (hintObj) hintObj->SetActive(!engineStarted);
  });
}

float SpeedometerUIChanges::NeedleAngle(float localRotation) {
  // `fmod` keeps the sign: 90 becomes -270 after the step below, while -35 stays -35.
  float angle = std::fmod(localRotation, 360.0f);
  if (angle > 0) angle -= 360;
  return angle;
}

float SpeedometerUIChanges::RedZoneFill(float angle) const {
  if (engineRpm < 1000) return 0;
  // At -110 the correction term is zero and the fill is 75 / 270, about 0.28; further round, the
  // correction lowers the fill slightly.
  return (-35 - angle) / 270 - (-110 - angle) * offSetNumber;
}

void SpeedometerUIChanges::OnUpdate() {
  // Without a car the last engine speed stays in use.
  if (const Ref<KVD_CarControllerV3> car = PlayerCar()) engineRpm = car->engineRPM;
  if (!needle) return;
  const float angle = NeedleAngle(needle->LocalEulerAngles().z);
  // With the default limit of 218, a needle at -220 shows the marker and one at -200 hides it.
  if (fullSpeed) fullSpeed->Object().SetActive(limitDegreeToChange < -angle);
  if (speedBgfill) speedBgfill->fillAmount = RedZoneFill(angle);
}

void EnableColorGrading::OnStart() {
  const Ref<LevelLoader> loader = LevelLoader::Instance();
  if (!loader) return;
  const bool on = Database::Instance().QualityLevel() >= 5;
  loader->LutDurum(on);
  if (on && loader->IlkLutPanel) loader->IlkLutPanel->SetActive(true);
}

void WinterController::OnStart() {
  CallAfter("DriveAids", 3, [] {
    // Looked up when the delay ends, so the aids go off on the vehicle active at that moment.
    const Ref<KVD_CarControllerV3> car = PlayerCar();
    if (!car) return;
    car->TCS = false;
    car->tractionHelper = false;
    car->ESP = false;
    car->steeringHelper = false;
  });
}

void LODIns::Add() { Object().Add<LODMaterialInMenu>(); }

bool GameObjectExtensions::GetActive(const SceneObject& object) { return object.ActiveInHierarchy(); }

}  // namespace zt
