#include "game/garage/garage_manager.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_ui.h"
#include "game/ui/menu/menu_showcase.h"

namespace zt {

std::string GarageManager::ShownCarId() const {
  if (!shownCarId_.empty()) return shownCarId_;
  return selectCarIndex >= 0 && static_cast<size_t>(selectCarIndex) < GameConfigs::Cars.size()
             ? GameConfigs::Cars[selectCarIndex]
             : "";
}

void GarageManager::SpawnCar(int index, Ref<SceneObject> button) {
  if (index < 0 || static_cast<size_t>(index) >= GameConfigs::Cars.size()) return;
  SpawnCarId(GameConfigs::Cars[index], button);
}

void GarageManager::SpawnCarId(const std::string& carId, Ref<SceneObject> button) {
  if (carId.empty()) return;
  // The latest tap wins: a spawn still fading is dropped.
  StopRoutine("CarSpawn");
  StartRoutine(CarSpawn(carId, button), "CarSpawn");
}

void GarageManager::ShowCar(const std::string& carId, Ref<SceneObject> button) {
  if (carUIManager) carUIManager->firstGarage = false;
  SpawnCarId(carId, button);
}

void GarageManager::FirstCarSpawn(bool carBuyed, const std::string& carId) {
  Database& db = Database::Instance();
  if (carBuyed && std::exchange(_isFirst, false)) {
    // A club car is driven only by club members: anyone else starts this visit in the starting car.
    const auto& club = GameConfigs::ZTClub;
    if (!db.Subscription() && std::find(club.begin(), club.end(), db.CurrentCar()) != club.end()) {
      db.SetCurrentCar("m1");
    }
  }
  SpawnCarId(carBuyed || carId.empty() ? db.CurrentCar() : carId, currentButton);
}

Routine GarageManager::CarSpawn(std::string carId, Ref<SceneObject> button) {
  carUI.Raise();
  if (carUIManager) {
    if (carUIManager->firstGarage) {
      carUIManager->firstGarage = false;
      carUIManager->changedCarPlatform = 1;
    } else {
      co_await carUIManager->CarLoading();
    }
  }
  PutOnStand(carId, button);
}

Ref<MenuCarShowcase> GarageManager::ActiveShowcase() const {
  const bool showroom = carUIManager && InShowroom(carUIManager->carType);
  return showroom && allCarsShowcase ? allCarsShowcase : showcase;
}

Routine GarageManager::LoadAllCars() {
  if (!Scenes::IsLoaded(kAllCarsScene)) {
    Asset<SceneOperation> loading = Scenes::LoadAsync(kAllCarsScene, LoadMode::Additive);
    co_await loading->Finished();
  }
  Ref<Scene> showroom = Scenes::Named(kAllCarsScene);
  if (!showroom) co_return;
  allCarsShowcase = showroom->Get<MenuCarShowcase>();
  if (carUIManager) {
    if (Ref<SceneObject> camera = showroom->Find("Camera_allcars")) carUIManager->allCarsCamera = camera;
  }
}

void GarageManager::UnLoadAllCars() {
  allCarsShowcase = nullptr;
  if (Scenes::IsLoaded(kAllCarsScene)) Scenes::Unload(kAllCarsScene);
  // The showroom's car goes with its hall: the garage's own stand is the one shown again, and the workshop edits it.
  if (showcase) currentCar = showcase->shownCar;
}

void GarageManager::PutOnStand(const std::string& carId, Ref<SceneObject> button) {
  selectCarIndex = GameConfigs::GetCarID(carId);
  shownCarId_ = carId;
  currentButton = button;
  const std::string& id = carId;
  const std::vector<std::string> owned = Database::Instance().Cars();
  carBuyed = std::find(owned.begin(), owned.end(), id) != owned.end();
  if (Ref<MenuCarShowcase> stand = ActiveShowcase()) stand->Show(id);
  AnnounceShownCar();
  Log::Info("Araç Spawnlandı : {}", id);
}

void GarageManager::AnnounceShownCar() {
  // Every spawn ends any purchase in progress: the lists take clicks again.
  buyCar.Raise(true);
  carSpawned.Raise();
}

void GarageManager::CarChanged(const std::string& what, int index) { carChanged.Raise(what, index); }

}  // namespace zt
