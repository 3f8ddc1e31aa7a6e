/*
 * Takes a car from the buy button to the player's owned list. The press fixes `buyCarName`, locks
 * the car lists and opens a confirmation; confirming charges the balance, stores ownership and a
 * new record, then passes to the finishing step that updates missions, lists and stand. The
 * garage's spawn event keeps `car`, `carName` and `selectIndex` in step with the stand, and the
 * purchase goes through only while `selectIndex` still names the car fixed at the press. The lists
 * are unlocked again on cancelling and at the end of each confirmed attempt, sold or not.
 */
#include "game/garage/garage_store_manager.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "game/core/analytics_manager.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/data/player_manager.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/car_purchase_animation.h"
#include "game/garage/car_purchase_panel_info.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"

namespace zt {
namespace {

// A price without a fraction is written as an integer, so 22000 gives "22000". Otherwise the
// padding zeros of std::to_string are cut: 99.5 becomes "99.500000" and then "99.5".
std::string WholeNumberText(float value) {
  const auto whole = static_cast<long long>(value);
  if (static_cast<float>(whole) == value) return std::to_string(whole);
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  return text;
}

/// `colour` at HSV value 0.5 at most, as r, g, b, 1 and the normal finish 0.
std::vector<float> HalfBright(Color colour, const char* part) {
  Hsv hsv = colour.ToHsv();
  Log::Error("{} h{} s{} v{}", part, hsv.h, hsv.s, hsv.v);
  if (hsv.v > 0.5f) {
    Log::Error("50debuy:{}", hsv.v);
    // Only the value is capped, so hue and saturation stay: v 0.8 becomes 0.5, while v 0.4 is left
    // as it is.
    hsv.v = 0.5f;
  }
  const Color paint = Color::FromHsv(hsv);
  return {paint.r, paint.g, paint.b, 1, 0};
}

// An index below zero or past the catalogue gives an empty id instead of reading outside the list;
// `BuyCar` refuses an empty id.
std::string CarAt(int index) {
  return index >= 0 && static_cast<size_t>(index) < GameConfigs::Cars.size() ? GameConfigs::Cars[index] : "";
}

}  // namespace

// Listens only while enabled; `OnDisable` has to remove the listener again, as the event is static
// and does not belong to this component.
void GarageStoreManager::OnEnable() { GarageManager::carSpawned.Add(this, &GarageStoreManager::CarSpawned); }

void GarageStoreManager::OnDisable() { GarageManager::carSpawned.RemoveAll(this); }

// Copies the garage's state at the moment of the spawn. An empty stand clears the name, but
// without a garage the previous values stay.
void GarageStoreManager::CarSpawned() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage) return;
  car = garage->currentCar;
  carName = car ? car->Name() : "";
  selectIndex = garage->selectCarIndex;
}

void GarageStoreManager::CarBuyAction(bool state) { GarageManager::buyCar.Raise(state); }

// Compares the object's name with the catalogue id, so it relies on stand objects being named
// exactly like their ids.
bool GarageStoreManager::CarBuyProtect() const {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && car && car->Name() == CarAt(garage->selectCarIndex);
}

// The references are checked before the lists are locked, so the early return leaves them
// clickable. After that, each of the two callbacks unlocks them: `BuyCar` at its end, the other
// one directly.
void GarageStoreManager::BuyCarButton() {
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarInfoUIManager> info = garage ? garage->carInfoUIManager : Ref<CarInfoUIManager>();
  if (!info || !purchasePanel) {
    Log::Error("The car store has no information panel or confirmation to buy with");
    return;
  }
  CarBuyAction(false);
  buyCarName = CarAt(garage->selectCarIndex);
  purchasePanel->PriceInfo(
      static_cast<int>(info->price), info->isGold, [this] { BuyCar(); }, [this] { CarBuyAction(true); });
}

// Checks everything anew, because the stand, the balance and the owned list may have changed while
// the confirmation was open. Whatever is refused here changes neither balance nor ownership.
void GarageStoreManager::BuyCar() {
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarInfoUIManager> info = garage ? garage->carInfoUIManager : Ref<CarInfoUIManager>();
  Database& database = Database::Instance();
  const std::string id = CarAt(selectIndex);
  // Already owned (a second confirmation, or a car that came as a gift meanwhile): nothing to sell.
  const std::vector<std::string> owned = database.Cars();
  const bool alreadyOwned = std::find(owned.begin(), owned.end(), id) != owned.end();
  // `id` follows the last spawn and `buyCarName` the button press; if they differ, the player
  // confirmed another car than the one now on the stand.
  if (garage && info && !garage->carBuyed && !alreadyOwned && !id.empty() && id == buyCarName) {
    const bool isGold = info->isGold;
    // The fraction is dropped just as for the confirmation panel, so the sum charged is the sum
    // shown: 99.5 is offered and taken as 99.
    const auto price = static_cast<long long>(info->price);
    const long long balance = isGold ? database.Gold() : database.Cash();
    if (price <= balance) {
      if (isGold) {
        database.SetGold(static_cast<int>(balance - price));
      } else {
        database.SetCash(static_cast<int>(balance - price));
      }
      // A stale record from an earlier ownership makes `AddCar` refuse; the car is paid for, so it is owned.
      if (!database.AddCar(id)) {
        // The list is written directly here, so the change event is raised by hand for its
        // listeners.
        std::vector<std::string> cars = database.Cars();
        cars.push_back(id);
        database.SetCars(cars);
        Database::OwnedCarsChanged.Raise();
      }
      // A bought car starts from a fresh record, whatever an earlier ownership left.
      Database::CarProperties records = database.CarCustomizationInfos();
      CarProperty record;
      record.carName = buyCarName;
      // Both colours are read from the car still on the stand, so this has to come before the
      // finishing step raises a new spawn. An empty result leaves the record without a paint of
      // its own.
      record.carBodyColor = ColorSet5();
      record.carJantColor = JantColorSet5();
      records[buyCarName] = record;
      database.SetCarCustomizationInfos(records);
      database.SetCurrentCar(id);
      // Balance, ownership, record and current car are all set by now, so the purchase is saved
      // before any animation plays.
      database.Save(true);
      Log::Info("{} alindi", id);
      PlayerManager::SaveUserData();
      DQManager::DailyQuestSubEventInvoke("DQSub_ID1", 1);
      // Each purchase counts for the first quest event; these three categories count for one more,
      // and other categories add nothing.
      const std::string category = info->GetCarBasicInfo(buyCarName, "Category");
      if (category == "CLASSIC") DQManager::DailyQuestSubEventInvoke("DQSub_ID13", 1);
      if (category == "SUV") DQManager::DailyQuestSubEventInvoke("DQSub_ID14", 1);
      if (category == "SUPERSPORT") DQManager::DailyQuestSubEventInvoke("DQSub_ID15", 1);
      // The animation takes over the finishing step when there is one; without it the step is run
      // directly, or lists and stand would go on showing the car as unowned.
      if (carPurchasedAnim) {
        carPurchasedAnim->CarPurchased();
      } else {
        CarBuyed();
      }
      AnalyticsManager::Instance().Log("Arac_" + id);
      AnalyticsManager::Instance().Log("ArabaAlindi", "ArabaId", Json(id));
    } else {
      if (notEnoughMoney) notEnoughMoney->SetActive(true);
      Log::Info("Not Enough Money");
      // Keeps the refused attempt as balance, price, car pressed and car selected: 20000 against
      // 22000 begins "20000-22000-". The price keeps its fraction here.
      database.SetGarageStoreManager(std::to_string(balance) + "-" + WholeNumberText(info->price) + "-" + buyCarName +
                                     "-" + CarAt(garage->selectCarIndex));
      database.Save(true);
    }
  }
  CarBuyAction(true);
}

// `tempBodyV` decides whether a paint is stored at all, exactly 0.5 giving none; the colour itself
// comes from the material's `_baseColor`.
std::optional<std::vector<float>> GarageStoreManager::ColorSet5() const {
  Ref<CarCustomization> shown = car ? car->Get<CarCustomization>() : Ref<CarCustomization>();
  if (!shown || shown->tempBodyV <= 0.5f || !shown->carMaterial) return std::nullopt;
  return HalfBright(shown->carMaterial->_baseColor, "body");
}

// Works on `tempJantV` and `_baseJantColor`, independently of the body, so a car can get a stored
// rim colour without a body colour.
std::optional<std::vector<float>> GarageStoreManager::JantColorSet5() const {
  Ref<CarCustomization> shown = car ? car->Get<CarCustomization>() : Ref<CarCustomization>();
  if (!shown || shown->tempJantV <= 0.5f || !shown->carMaterial) return std::nullopt;
  return HalfBright(shown->carMaterial->_baseJantColor, "rims");
}

void GarageStoreManager::GetCar() const {
  const std::vector<std::string> owned = Database::Instance().Cars();
  Log::Info("Have Cars Count {}", owned.size());
  for (const std::string& id : owned) Log::Info("{}", id);
}

// Mission counts come first because they do not depend on the garage check below. The `carBuyed`
// flags are set before the panel and lists refresh, and the garage's flag also makes `BuyCar`
// refuse another sale.
void GarageStoreManager::CarBuyed() {
  GameMissionControlForCar();
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage) return;
  garage->carBuyed = true;
  if (Ref<CarUI> lists = garage->carUIManager) lists->carBuyed = true;
  if (Ref<CarInfoUIManager> info = garage->carInfoUIManager) info->SelectCar();
  if (Ref<CarUI> lists = garage->carUIManager) {
    lists->Car();
    lists->garageCurrentButton = garage->currentButton;
    lists->Refresh();
  }
  // The stand shows the car as owned now: price and buy button go.
  GarageManager::carSpawned.Raise();
  // A car bought in the showroom leaves it for the garage, where the player finds it standing.
  if (Ref<CarUI> lists = garage->carUIManager; lists && InShowroom(lists->carType)) lists->ShowCarUI(0);
  garage->CarChanged("Car", selectIndex);
}

// Counts from the owned list instead of adding one, so running it twice gives the same numbers.
// Without the information panel no category can be looked up, and the missions stay untouched.
void GarageStoreManager::GameMissionControlForCar() {
  buyedCarCategoryInfo.clear();
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarInfoUIManager> info = garage ? garage->carInfoUIManager : Ref<CarInfoUIManager>();
  if (!info) return;
  for (const std::string& id : Database::Instance().Cars())
    ++buyedCarCategoryInfo[info->GetCarBasicInfo(id, "Category")];
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  const int owned = static_cast<int>(Database::Instance().Cars().size());
  // The three missions get the same total: with 12 cars owned, each is passed 12.
  for (const char* key : {GameMissionKeyList::Buy1Car, GameMissionKeyList::Buy10Car, GameMissionKeyList::Buy20Car})
    store->ChangeMissionCurrentValue(key, owned, true);
  for (const auto& [category, key] : GameMissionKeyList::CarCategory()) {
    // Looked up with find so that a category without cars reports 0 and adds no empty entry to the
    // map.
    auto count = buyedCarCategoryInfo.find(category);
    store->ChangeMissionCurrentValue(key, count == buyedCarCategoryInfo.end() ? 0 : count->second, true);
  }
  store->SaveMission(false);
}

// Writes records only, not the owned list. Works on a local map that is stored once after the
// loop. Cars listed in `defSpoCars` start with the default spoiler; without the information panel
// no car gets one.
void GarageStoreManager::AddCarCustomizationInfo(const std::vector<std::string>& carList) {
  Database& database = Database::Instance();
  Database::CarProperties infos = database.CarCustomizationInfos();
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarInfoUIManager> info = garage ? garage->carInfoUIManager : Ref<CarInfoUIManager>();
  for (const std::string& id : carList) {
    CarProperty record;
    if (info && std::find(info->defSpoCars.begin(), info->defSpoCars.end(), id) != info->defSpoCars.end()) {
      record.currentCarSpoiler = info->defCarSpoiler;
      record.carSpoiler = info->defCarSpoilerArray;
    }
    record.carName = id;
    // An id that already has a record keeps it, so a repeated id in `carList` is harmless too.
    if (infos.find(id) == infos.end()) infos[id] = record;
    Log::Info("{} Bilgileri Eklendi.", id);
  }
  database.SetCarCustomizationInfos(infos);
  database.Save(true);
}

}  // namespace zt
