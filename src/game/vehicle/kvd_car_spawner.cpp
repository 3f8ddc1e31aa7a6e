/*
 * Settles on a car id, instantiates that template and keeps the new controller in car, which the
 * next spawn destroys first. The announcement takes one of two routes, depending on whether the
 * new object carries a customization component.
 */
#include "game/vehicle/kvd_car_spawner.h"

#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "game/customization/car_customization.h"
#include "game/data/database.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

std::string KVD_CarSpawner::CarToSpawn() const {
  if (!carId.empty()) return carId;
  const std::string current = Database::Instance().CurrentCar();
  // A saved id counts only if its template exists, so a stale one falls back to "m1". An explicit
  // carId skips this test, and Spawn then logs the failure and returns null.
  if (Resources::Exists<Template>("Cars/" + current)) return current;
  return "m1";
}

KVD_CarControllerV3* KVD_CarSpawner::Spawn() {
  if (car) car->Object().Destroy();
  const std::string id = CarToSpawn();
  Asset<Template> recipe = Resources::Load<Template>("Cars/" + id);
  if (!recipe) {
    Log::Error("No car template for {}", id);
    return nullptr;
  }
  SceneObject& made = recipe->Instantiate(Object().Position(), Object().Rotation());
  made.SetName(id);
  car = made.Get<KVD_CarControllerV3>();
  if (!car) return nullptr;
  car->SetEnabled(true);
  // A car with a record is announced once its record is on it.
  if (Ref<CarCustomization> customization = made.Get<CarCustomization>()) {
    // The id is set before CarSpawned, so that call can tell which car it is for.
    customization->currentCarName = id;
    customization->CarSpawned();
  } else {
    KVD_SceneManager::carSpawned.Raise(*car);
  }
  return car.Get();
}

void KVD_CarSpawner::OnStart() {
  // A car already assigned or spawned by an earlier call is kept.
  if (!car) Spawn();
}

}  // namespace zt
