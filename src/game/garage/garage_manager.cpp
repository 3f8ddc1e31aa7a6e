/*
 * Puts cars on the garage or showroom stand and tells the rest of the garage about them. Spawn
 * requests meet in SpawnCarId, which runs CarSpawn as a named routine; after an optional fade,
 * PutOnStand records the car, shows it and raises the events. LoadAllCars and UnLoadAllCars decide
 * whether the showroom's stand is available to ActiveShowcase. The rest are developer operations
 * that OnWake registers with the console and that mostly read or write the profile in Database.
 */
#include "game/garage/garage_manager.h"

#include <algorithm>
#include <utility>

#include <charconv>

#include "engine/base/log.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/dev_console.h"
#include "game/core/scene_loader.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/player_manager.h"
#include "game/garage/car_purchase_animation.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_store_manager.h"
#include "game/ui/menu/menu_showcase.h"

namespace zt {

// The stored id goes first because a shown car need not be in the catalogue. Before the first
// spawn the index decides: 0 gives the first catalogue car, and an index outside the list gives an
// empty id.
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
  // With this flag cleared, CarSpawn takes the path through CarLoading instead of skipping the
  // fade.
  if (carUIManager) carUIManager->firstGarage = false;
  SpawnCarId(carId, button);
}

void GarageManager::FirstCarSpawn(bool carBuyed, const std::string& carId) {
  Database& db = Database::Instance();
  // The parameter, not the member of the same name, is tested here. It comes first so that a call
  // with false does not use up _isFirst; the club rule still waits for the first call with true.
  if (carBuyed && std::exchange(_isFirst, false)) {
    // A club car is driven only by club members: anyone else starts this visit in the starting car.
    const auto& club = GameConfigs::ZTClub;
    if (!db.Subscription() && std::find(club.begin(), club.end(), db.CurrentCar()) != club.end()) {
      db.SetCurrentCar("m1");
    }
  }
  // CurrentCar is read after the club rule, so a replacement made above is the car that spawns. An
  // empty id also falls back to the current car.
  SpawnCarId(carBuyed || carId.empty() ? db.CurrentCar() : carId, currentButton);
}

// The id is taken by value because the routine can be suspended in CarLoading after the caller's
// string is gone. A routine stopped during that wait never reaches PutOnStand, so the recorded car
// stays as it was.
Routine GarageManager::CarSpawn(std::string carId, Ref<SceneObject> button) {
  carUI.Raise();
  if (carUIManager) {
    // The flag skips the fade for one spawn and is cleared here, so the next spawn fades unless
    // something sets it again.
    if (carUIManager->firstGarage) {
      carUIManager->firstGarage = false;
      carUIManager->changedCarPlatform = 1;
    } else {
      co_await carUIManager->CarLoading();
    }
  }
  PutOnStand(carId, button);
}

// Both conditions are needed: the list can be on a showroom platform while the showroom's stand is
// not loaded, and then the garage's stand is used. The result can be null, which PutOnStand
// checks.
Ref<MenuCarShowcase> GarageManager::ActiveShowcase() const {
  const bool showroom = carUIManager && InShowroom(carUIManager->carType);
  return showroom && allCarsShowcase ? allCarsShowcase : showcase;
}

// A showroom that is already loaded is not loaded again, but its stand and camera are still looked
// up and handed out. The wait matters because the scene is searched by name right after it.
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
  if (garageStoreManager && garageStoreManager->carPurchasedAnim)
    garageStoreManager->carPurchasedAnim->allCarCamera = showroom->Find("Camera_allcars");
}

void GarageManager::UnLoadAllCars() {
  // From here on ActiveShowcase returns the garage's own stand, whatever platform the list is on.
  allCarsShowcase = nullptr;
  if (Scenes::IsLoaded(kAllCarsScene)) Scenes::Unload(kAllCarsScene);
  // The showroom's car goes with its hall: the garage's own stand is the one shown again, and the workshop edits it.
  if (showcase) currentCar = showcase->shownCar;
}

void GarageManager::PutOnStand(const std::string& carId, Ref<SceneObject> button) {
  // The index, id, button and ownership are set before AnnounceShownCar, because listeners read
  // them: GarageMaterialManager::CarSpawned takes selectCarIndex and ShownCarId from here.
  selectCarIndex = GameConfigs::GetCarID(carId);
  shownCarId_ = carId;
  currentButton = button;
  const std::string& id = carId;
  const std::vector<std::string> owned = Database::Instance().Cars();
  carBuyed = std::find(owned.begin(), owned.end(), id) != owned.end();
  if (Ref<MenuCarShowcase> stand = ActiveShowcase()) {
    stand->Show(id);
    // Only a car the player does not own gets the sale finish; an owned car keeps the values of
    // its own paint.
    if (!carBuyed && stand->shownCar) ShowroomFinish(*stand->shownCar);
  }
  AnnounceShownCar();
  Log::Info("Araç Spawnlandı : {}", id);
}

void GarageManager::ShowroomFinish(SceneObject& car) {
  Ref<CarCustomization> paint = car.Get<CarCustomization>();
  if (!paint) return;
  // The paint component takes the body's values as its own finish when it loads, so either order keeps the shine.
  Asset<Material> body;
  // The paint component's normalMat is preferred, and material 0 of the body renderer is used only
  // without it. If neither exists, the car is left unchanged.
  if (paint->carMaterial && paint->carMaterial->normalMat) {
    body = paint->carMaterial->normalMat;
  } else if (paint->carBodyColor) {
    body = paint->carBodyColor->OwnMaterial(0);
  }
  if (!body) return;
  body->SetFloat("_Metallic", 0.1f);
  body->SetFloat("_Glossiness", 0.97f);
}

void GarageManager::AnnounceShownCar() {
  // Every spawn ends any purchase in progress: the lists take clicks again.
  buyCar.Raise(true);
  carSpawned.Raise();
}

void GarageManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate manager leaves before it registers any console command.
  if (IsDuplicate()) return;
  using Console = DevConsole;
  // Text that does not start with a number gives 0, and so does a number too large for int,
  // because from_chars then leaves value untouched. "500x" gives 500, "abc" gives 0.
  const auto number = [](const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  // The commands outlive a single garage, so they capture no manager: the instance is looked up
  // when the command runs, and nothing happens if there is none.
  const auto with = [](auto action) {
    return [action] {
      if (Ref<GarageManager> garage = Instance()) action(*garage);
    };
  };
  const auto withArg = [](auto action) {
    return [action](const std::string& argument) {
      if (Ref<GarageManager> garage = Instance()) action(*garage, argument);
    };
  };
  Console::ActionsWithArg["garage_cash"] =
      withArg([number](GarageManager& g, const std::string& a) { g.SetCash(number(a)); });
  Console::ActionsWithArg["garage_rank"] =
      withArg([number](GarageManager& g, const std::string& a) { g.SetRankPoint(number(a)); });
  Console::ActionsWithArg["garage_daily_counter"] =
      withArg([number](GarageManager& g, const std::string& a) { g.SetDailyRewardCounterToDatabase(number(a)); });
  Console::ActionsWithArg["garage_addcar"] = withArg([](GarageManager& g, const std::string& a) { g.AddCar(a); });
  Console::ActionsWithArg["garage_layer"] = withArg([number](GarageManager& g, const std::string& a) {
    // FindLayer takes no argument and reads layerInt, so the field is set first.
    g.layerInt = number(a);
    g.FindLayer();
  });
  Console::ActionsNoArg["garage_cars"] = with([](GarageManager& g) { g.LoadCars(); });
  Console::ActionsNoArg["garage_reset"] = with([](GarageManager& g) { g.RemoveDatabase(); });
  Console::ActionsNoArg["garage_location"] = with([](GarageManager& g) { g.Location(); });
  Console::ActionsNoArg["garage_store_cars"] = with([](GarageManager& g) {
    if (g.garageStoreManager) g.garageStoreManager->GetCar();
  });
}

// DatabaseCash only changes the balance; the save is added here.
void GarageManager::SetCash(int cash) {
  DatabaseCash(cash);
  Database::Instance().Save(true);
}

// Even a developer's balance stays at 0 or more.
void GarageManager::DatabaseCash(int cash) { Database::Instance().SetCash(std::max(cash, 0)); }

void GarageManager::SetRankPoint(int point) {
  Database& db = Database::Instance();
  db.SetPlayerPlacementDone(1);
  db.SetRankPoint(point);
  db.Save(true);
}

void GarageManager::SetDailyRewardCounterToDatabase(int count) {
  constexpr int kLastDay = 737940;
  std::vector<int> days;
  // A count of 3 gives 737938, 737939 and 737940. A count of 0 or less is raised to 1 and gives
  // 737940 alone.
  for (int day = kLastDay - std::max(count, 1) + 1; day <= kLastDay; ++day) days.push_back(day);
  Database& db = Database::Instance();
  db.SetDailyRewardCounter(days);
  db.Save(true);
}

void GarageManager::AddCar(const std::string& carName) {
  if (carName.empty()) return;
  Database& db = Database::Instance();
  db.AddCar(carName);
  // This is a copy of the records, so the changed map has to be written back below. A record
  // already stored under this name is replaced by the default one.
  Database::CarProperties records = db.CarCustomizationInfos();
  CarProperty record;
  record.carName = carName;
  records[carName] = record;
  db.SetCarCustomizationInfos(records);
  db.SetCurrentCar(carName);
  db.Save(true);
  Log::Info("{} alindi", carName);
  // The upload comes last, after the new car, its record and the current car are set and saved.
  PlayerManager::SaveUserData();
}

void GarageManager::AddCarr() {
  Database& db = Database::Instance();
  std::vector<std::string> cars = db.Cars();
  cars.emplace_back();
  db.SetCars(cars);
  db.Save(true);
  Log::Info("{}", db.Cars().size());
}

void GarageManager::RemoveDatabase() {
  Database& db = Database::Instance();
  db.Reset();
  db.Save(true);
  PlayerManager::SaveUserData();
}

void GarageManager::GetCars() const {
  for (const std::string& id : Database::Instance().Cars()) Log::Info("Database.Instance.Cars {}", id);
}

void GarageManager::LoadCars() const {
  const std::vector<std::string> cars = Database::Instance().Cars();
  Log::Info("Car Length {}", cars.size());
  for (const std::string& id : cars) Log::Info("Car {}", id);
}

namespace {

// Walks the tree depth first and goes into the children even when the parent's layer differs,
// since each object has its own layer.
void LogLayer(const SceneObject& object, int layer) {
  if (object.Layer() == layer) Log::Info("Layer Int {} Object name {}", layer, object.Name());
  for (const Ref<SceneObject>& child : object.Children()) {
    if (child) LogLayer(*child, layer);
  }
}

}  // namespace

// Covers the loaded scenes, so the showroom's objects are searched too while it is on top of the
// garage.
void GarageManager::FindLayer() const {
  for (const Ref<Scene>& scene : Scenes::Loaded()) {
    if (!scene) continue;
    for (const Ref<SceneObject>& root : scene->Roots()) {
      if (root) LogLayer(*root, layerInt);
    }
  }
}

void GarageManager::Location() {
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", false, "", false, false);
  } else {
    Scenes::Load("LoadingScreen");
  }
}

void GarageManager::CarChanged(const std::string& what, int index) { carChanged.Raise(what, index); }

}  // namespace zt
