/*
 * Fills the panel that describes the car on the stand. While enabled it listens to the garage's
 * spawn event with two handlers: one writes the name and figures, the other works out ownership,
 * price and buttons. Both first copy the shown car's object, index and id into members, and the
 * price and button steps read those members instead of taking arguments, so the copies and the
 * ownership flag must be set before either step runs. Selecting a car goes the other way: it
 * writes the player's database and then tells the garage.
 */
#include "game/garage/car_info_ui_manager.h"

#include <algorithm>

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_performance.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_configs.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"
#include "game/ui/widgets/shown.h"

namespace zt {
namespace {


// Reads digits from the front of the text and stops at the first other character, so "320 km/h"
// gives 320 and a text that starts with a letter, or is empty, gives 0. The limit may exceed the
// text's length, since `substr` clamps it.
int LeadingNumber(const std::string& text, size_t characters) {
  int value = 0;
  for (char c : text.substr(0, characters)) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

/// Three upgrade steps, each floored before the next multiplies.
int Raised(int value, int level, double first, double second, double third) {
  // For 320 at level 2 with 1.02 and 1.04: 326.4 is floored to 326, then 339.04 to 339. The level
  // must not pass 3, the size of this array; `RaisedSpec` checks that before calling.
  const double factors[] = {first, second, third};
  for (int step = 0; step < level; ++step) value = static_cast<int>(std::floor(value * factors[step]));
  return value;
}

}  // namespace

void CarInfoUIManager::OnEnable() {
  GarageManager::carSpawned.Add(this, &CarInfoUIManager::CarInfos);
  GarageManager::carSpawned.Add(this, &CarInfoUIManager::Info);
  // Opened before any car was chosen here: the stand shows the current car, so the panel tells about it.
  if (const Ref<GarageManager> garage = GarageManager::Instance(); garage && !garage->HasShownCar()) {
    // Only the id and the ownership are set on this path. For an owned car neither `PriceControl`
    // nor `ButtonsControl` reads the index or the object, which still hold their earlier values.
    const Database& database = Database::Instance();
    currentCar = database.CurrentCar();
    const std::vector<std::string> owned = database.Cars();
    currentCarBuyed = std::find(owned.begin(), owned.end(), currentCar) != owned.end();
    CarBasicInfos();
    Show(carButtonsParent, true);
    // No comparison is needed as in `Info`: the id was just read from the database as the current
    // car.
    Show(garageStartClickButton, true);
    PriceControl();
    ButtonsControl();
  }
}

// Removal goes by owner, so one call covers both handlers that `OnEnable` added.
void CarInfoUIManager::OnDisable() { GarageManager::carSpawned.RemoveAll(this); }

std::string CarInfoUIManager::RaisedSpec(int position, const std::string& text, int level) {
  // Stock cars and unknown levels keep their text whole, unit included; a raised figure comes back
  // as the bare number.
  if (level < 1 || level > 3) return text;
  switch (position) {
    case 1:
      return std::to_string(Raised(LeadingNumber(text, 3), level, 1.02, 1.04, 1.07));
    case 2:
      // The length decides how many characters are read: "705 HP" has six, so up to four are read
      // and the digits stop at 705, which level 1 raises to 726 (726.15 floored). A text of eight
      // or more characters may carry a five-digit figure.
      return std::to_string(Raised(LeadingNumber(text, text.size() > 7 ? 5 : 4), level, 1.03, 1.06, 1.1));
    case 4:
      return std::to_string(Raised(LeadingNumber(text, text.size()), level, 1.03, 1.06, 1.1));
    default:
      return text;
  }
}

std::string CarInfoUIManager::PriceText(long long amount) {
  // The sign is taken off first and put back last, so the grouping counts digits only and no comma
  // can follow the minus.
  std::string digits = std::to_string(amount < 0 ? -amount : amount);
  if (digits.size() < 2) digits.insert(0, "0");
  // Commas go in from the right, so an insertion never shifts the places still to come: 1000000
  // becomes "1000,000" at 4, then "1,000,000" at 1. The loop ends before 0, which keeps 350 free
  // of a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, ",");
  return amount < 0 ? "-" + digits : digits;
}

std::string CarInfoUIManager::GetCarBasicInfo(const std::string& carName, const std::string& keyName) const {
  const auto car = carBasicInfo.find(carName);
  if (car == carBasicInfo.end()) return {};
  const auto value = car->second.find(keyName);
  return value == car->second.end() ? std::string() : value->second;
}

// `Info` makes the same three copies, so neither handler depends on the other having run first.
// Without a garage the panel keeps what it showed.
void CarInfoUIManager::CarInfos() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage) return;
  currentCarObject = garage->currentCar;
  currentIndex = garage->selectCarIndex;
  currentCar = garage->ShownCarId();
  CarBasicInfos();
}

void CarInfoUIManager::CarBasicInfos() {
  if (nameText) nameText->text = CarDisplayName(currentCar);
  // The shown car's upgrades raise its figures; an unowned car has none.
  int powerLevel = 0, brakeLevel = 0;
  const Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  if (const auto record = records.find(currentCar); record != records.end()) {
    powerLevel = record->second.carCurrentPowerLvl;
    brakeLevel = record->second.carCurrentBrakeLvl;
  }
  for (size_t k = 0; k < carProperties.size(); ++k) {
    Text* widget = carProperties[k].Get();
    if (!widget) continue;
    // Slot 0 holds a text key, not a figure: the category is translated, and a pass car gets the
    // translated "PASS" in front.
    if (k == 0) {
      const std::string category = LanguageHandler::GetString(GetCarBasicInfo(currentCar, "Category"));
      widget->text =
          GameConfigs::CheckZtPass(currentCar) ? LanguageHandler::GetString("PASS") + " " + category : category;
      continue;
    }
    // The widget's object name is the look-up key, so renaming that object in the scene leaves its
    // figure empty.
    const std::string text = GetCarBasicInfo(currentCar, widget->Object().Name());
    widget->text = text;
    // The power level raises top speed, power and acceleration; the brake level raises slot 4
    // alone.
    if ((k == 1 || k == 2) && powerLevel > 0) widget->text = RaisedSpec(static_cast<int>(k), text, powerLevel);
    // The range is checked here because `RaisedAcceleration` takes any level other than 1 or 2 as
    // 3.
    if (k == 3 && powerLevel >= 1 && powerLevel <= 3) widget->text = RaisedAcceleration(text, powerLevel);
    if (k == 4 && brakeLevel > 0) widget->text = RaisedSpec(4, text, brakeLevel);
  }
}

std::string CarInfoUIManager::RaisedAcceleration(const std::string& text, int powerLevel) const {
  // The times of the upgraded engine come with the car itself; a panel without the shown car keeps the stock time.
  const Ref<CarCustomizationPerformance> performance =
      currentCarObject ? currentCarObject->Get<CarCustomizationPerformance>() : Ref<CarCustomizationPerformance>();
  // The id is compared because `currentCarObject` can lag behind `currentCar`, as when `OnEnable`
  // sets only the id; another car's times must not appear under this name.
  if (!performance || !performance->carCustomization || performance->carCustomization->currentCarName != currentCar) {
    return text;
  }
  const std::string& raised = powerLevel == 1   ? performance->zerotoHundS1
                              : powerLevel == 2 ? performance->zerotoHundS2
                                                : performance->zerotoHundS3;
  return raised.empty() ? text : raised;
}

void CarInfoUIManager::Info() {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage) return;
  currentCarObject = garage->currentCar;
  currentIndex = garage->selectCarIndex;
  currentCar = garage->ShownCarId();
  // Owned is what the profile says now: the stand may have been filled before the profile settled.
  const std::vector<std::string> owned = Database::Instance().Cars();
  currentCarBuyed = std::find(owned.begin(), owned.end(), currentCar) != owned.end();
  // The garage gets the fresh answer too, since `SelectCar` tests the garage's flag and not this
  // panel's.
  garage->carBuyed = currentCarBuyed;
  Show(carButtonsParent, true);
  Show(garageStartClickButton, Database::Instance().CurrentCar() == currentCar);
  PriceControl();
  ButtonsControl();
}

void CarInfoUIManager::PriceControl() {
  // A car outside the catalogue is never sold: it comes as a gift or a reward.
  if (currentCarBuyed || currentIndex < 0) {
    Show(priceObject, false);
    Show(buyButton, false);
    return;
  }
  const auto at = static_cast<size_t>(currentIndex);
  // An index past the end of a price table counts as price 0 in that currency instead of reading
  // outside it.
  const int gold = at < GameConfigs::CarPearlPrices.size() ? GameConfigs::CarPearlPrices[at] : 0;
  const int cash = at < GameConfigs::CarPrices.size() ? GameConfigs::CarPrices[at] : 0;
  // Gold wins when a car has both prices: the cash price is used only where the gold one is 0.
  isGold = gold != 0;
  price = static_cast<float>(isGold ? gold : cash);
  // A car sold for neither currency carries a price nobody reaches.
  if (price == 0) price = 1'000'000'000;
  Show(goldImage, isGold);
  Show(cashImage, !isGold);
  if (priceText) {
    priceText->text = PriceText(static_cast<long long>(price));
    priceText->color = isGold ? goldColor : cashColor;
  }
  Ref<CarIsSpecial> marker = currentCarObject ? currentCarObject->Get<CarIsSpecial>() : Ref<CarIsSpecial>();
  if (!marker) {
    Show(priceObject, true);
  } else {
    // Either the marker's type or the id list makes a Halloween car, but the list is consulted
    // only for a car that carries a marker.
    const bool halloween = marker->CarType == SpecialCarType::Halloween ||
                           std::find(halloweenCars.begin(), halloweenCars.end(), currentCar) != halloweenCars.end();
    if (halloween && ExternalDatabase::Instance().isHallowenActive()) Show(priceObject, true);
  }
}

void CarInfoUIManager::ButtonsControl() {
  if (currentCarBuyed) {
    Show(buyButton, false);
    Show(selectButton, Database::Instance().CurrentCar() != currentCar);
    CarIsSpecialControl("", true);
    Show(ztClubButton, false);
    return;
  }
  Show(selectButton, false);
  Ref<CarIsSpecial> marker = currentCarObject ? currentCarObject->Get<CarIsSpecial>() : Ref<CarIsSpecial>();
  // Being a reward implies a marker, which is why `isBuyActive` can be read below without another
  // null check.
  const bool reward =
      marker && (marker->CarType == SpecialCarType::Leaderboard || marker->CarType == SpecialCarType::InviteCar ||
                 marker->CarType == SpecialCarType::DailyReward);
  // Reward cars need `isBuyActive` to be buyable; other marked cars keep the button like ordinary
  // ones, as long as they are in the catalogue.
  Show(buyButton, currentIndex >= 0 && (!reward || marker->isBuyActive));
  Show(ztClubButton, false);
  if (!marker) {
    CarIsSpecialControl("", true);
    return;
  }
  CarIsSpecialControl(std::string(SpecialCarTypeName(marker->CarType)), false);
}

void CarInfoUIManager::CarIsSpecialControl(const std::string& name, bool defaultValue) {
  // Every type is visited, not just the named one, so the elements left from the previous car are
  // hidden in the same pass. An empty name or a true `defaultValue` hides them all.
  for (auto& [type, elements] : carIsSpecial) {
    const bool shown = !name.empty() && type == name && !defaultValue;
    for (const Ref<SceneObject>& element : elements) Show(element, shown);
  }
}

void CarInfoUIManager::SelectCar() {
  Ref<GarageManager> garage = GarageManager::Instance();
  // `Info` sets this flag for the shown car, so it must have run before a selection can succeed.
  if (!garage || !garage->carBuyed) return;
  Database::Instance().SetCurrentCar(currentCar);
  Database::Instance().Save(true);
  Show(selectButton, false);
  Log::Info("[CarInfoUIManager] {} selected.", currentCar);
  garage->garageCurrentCar = garage->currentButton;
  if (Ref<CarUI> lists = garage->carUIManager) lists->garageCurrentButton = garage->currentButton;
  Show(garageStartClickButton, true);
  // Announced last, when the database and the button references already stand for the new car.
  garage->CarChanged("Car", currentIndex);
}

void CarInfoUIManager::FillCarInfoScObj() const {
  const Asset<CarConfigs> configs = CarConfigs::Instance();
  if (!configs) return;
  for (const auto& [id, texts] : carBasicInfo) {
    // Existing entries are left alone, so the designers' edits survive a second run.
    if (configs->carList.contains(id)) continue;
    const auto text = [&texts](const char* key) {
      const auto found = texts.find(key);
      return found == texts.end() ? std::string() : found->second;
    };
    // The order must follow the members of `CarInfoList`: category, brake, power, top speed, year.
    // Position and scale are left out and take their defaults.
    configs->carList[id] = {text("Category"), text("Brake"), text("Power"), text("Top Speed"), text("Year")};
  }
}

}  // namespace zt
