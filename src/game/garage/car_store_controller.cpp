/*
 * Takes the car "jesko" out of the player's profile, with its customization record, and pays
 * `kRefund` in cash for it. The listener schedules the check once, and a flag in the database
 * keeps it from being repeated.
 */
#include "game/garage/car_store_controller.h"

#include <algorithm>

#include "engine/base/ref.h"
#include "game/core/interface_animations.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/player_manager.h"
#include "game/garage/garage_manager.h"

namespace zt {

void CarStoreController::JeskoControlListener() {
  if (isListened) return;
  isListened = true;
  InvokeExt::Invoke(
      *this, [this] { JeskoControl(); }, 1);
}

void CarStoreController::JeskoControl() {
  Database& database = Database::Instance();
  if (database.IsCarJeskoControled()) return;
  std::vector<std::string> cars = database.Cars();
  if (std::find(cars.begin(), cars.end(), "jesko") != cars.end()) {
    cars.erase(std::remove(cars.begin(), cars.end(), "jesko"), cars.end());
    Database::CarProperties records = database.CarCustomizationInfos();
    records.erase("jesko");
    database.SetCarCustomizationInfos(records);
    database.SetCars(cars);
    database.SetCash(database.Cash() + kRefund);
    // The removed car cannot stay current, so "m1" takes its place, on the stand too if a garage
    // exists.
    if (database.CurrentCar() == "jesko") {
      database.SetCurrentCar("m1");
      if (Ref<GarageManager> garage = GarageManager::Instance()) garage->SpawnCar(GameConfigs::GetCarID("m1"));
    }
    // Raised after the new list is stored, so listeners that read it see the car gone.
    Database::OwnedCarsChanged.Raise();
    PlayerManager::SaveUserData();
  }
  // Set whether or not the car was found, so a "jesko" gained later is kept.
  database.SetIsCarJeskoControled(true);
  database.Save(true);
}

}  // namespace zt
