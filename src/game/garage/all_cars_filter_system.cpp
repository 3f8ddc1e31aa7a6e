/*
 * Narrows the showroom to the cars the player lacks and that match the chosen filter. The control
 * handlers store choices without searching; SearchWithFilter then tests the unowned cars and hands
 * the matches to the garage's car list. isPass picks the test: the season-pass lookup alone, or
 * CarFilterControl over the whole filter state. State and widgets are set separately, so
 * RemoveFilter resets both.
 */
#include "game/garage/all_cars_filter_system.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/toggle.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/car_ui.h"
#include "game/garage/garage_manager.h"

namespace zt {

void AllCarsFilterSystem::ShowControls(bool shown) {
  for (const Ref<SceneObject>& control : controls) {
    if (control) control->SetActive(shown);
  }
}

void AllCarsFilterSystem::CarCategory(int number) {
  // The season pass is not in carCategoryWithIndex. While isPass is set, the search skips
  // CarFilterControl, so price, speed and year no longer count.
  if (number == 10) {
    isPass = true;
    currentState.categoryName = "Zentaropass";
    ShowControls(false);
    return;
  }
  isPass = false;
  const auto name = carCategoryWithIndex.find(number);
  currentState.categoryName = name == carCategoryWithIndex.end() ? "ALLCARS" : name->second;
  ShowControls(true);
}

void AllCarsFilterSystem::MinSpeedFilter(float value) {
  // Drops the fraction so the limit equals the label: 120.7 filters and shows as 120.
  currentState.minSpeed = static_cast<float>(static_cast<int>(value));
  if (minSpeedSliderText) minSpeedSliderText->text = std::to_string(static_cast<int>(value));
}

void AllCarsFilterSystem::YearFilter(float value) {
  currentState.year = static_cast<int>(value);
  if (yearSliderText) yearSliderText->text = std::to_string(currentState.year);
}

bool AllCarsFilterSystem::CarFilterControl(const std::string& id) const {
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarInfoUIManager> info = garage ? garage->carInfoUIManager : Ref<CarInfoUIManager>();
  if (!info) return false;
  const int index = GameConfigs::GetCarID(id);
  // Must come before the price lookups, which would otherwise be indexed with a negative number.
  if (index < 0) {
    Log::Warning("No prices for {}", id);
    return false;
  }
  const AllCarsFilterState& s = currentState;
  const int gold = GameConfigs::CarPearlPrices[index];
  const int cash = GameConfigs::CarPrices[index];
  const Database& database = Database::Instance();
  const bool category = s.categoryName == "ALLCARS" || s.categoryName == info->GetCarBasicInfo(id, "Category");
  // A gold price decides alone: at 50 gold and 1000 cash, only the gold balance is compared.
  const bool purchasable = !s.isPurchasable || (gold != 0 ? database.Gold() >= gold : database.Cash() >= cash);
  // Both toggles on admits every price; both off does too, since each test below passes when its
  // own toggle is off.
  const bool both = s.isGold && s.isCash;
  const bool goldTest = both || !s.isGold || gold != 0;
  const bool cashTest = both || !s.isCash || cash != 0;
  const std::string speedText = info->GetCarBasicInfo(id, "Top Speed");
  // Reads the number before the first space, so "250 km/h" gives 250. Text without a number gives
  // 0 and passes only while the limit is 0.
  const bool speed = std::strtod(speedText.substr(0, speedText.find(' ')).c_str(), nullptr) >= s.minSpeed;
  const bool year = std::atoi(info->GetCarBasicInfo(id, "Year").c_str()) >= s.year;
  const bool isNew =
      !s.isNewCar || std::find(info->newCarName.begin(), info->newCarName.end(), id) != info->newCarName.end();
  return category && purchasable && goldTest && cashTest && speed && year && isNew;
}

void AllCarsFilterSystem::SearchWithFilter() {
  filterCarsList.clear();
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarUI> lists = garage ? garage->carUIManager : Ref<CarUI>();
  if (!lists) return;
  for (const std::string& id : lists->CarsOf(CarUI::kAllCars)) {
    const bool owned =
        std::find(lists->buyedCarsName.begin(), lists->buyedCarsName.end(), id) != lists->buyedCarsName.end();
    if (owned) continue;  // The showroom sells what the player does not have.
    if (isPass ? GameConfigs::CheckZtPass(id) : CarFilterControl(id)) filterCarsList.push_back(id);
  }
  // Set on every completed search, so a successful one also hides the message left by an earlier
  // one.
  if (nothingFound) nothingFound->SetActive(filterCarsList.empty());
  if (filterCarsList.empty()) return;
  lists->CarCategoryWithFilter(filterCarsList);
}

void AllCarsFilterSystem::RemoveFilter(bool isCarCategoryUpdate) {
  currentState = AllCarsFilterState();
  // Resetting leaves the season-pass category too, so the next search honours the controls shown again.
  isPass = false;
  ShowControls(true);
  // These values repeat the defaults of AllCarsFilterState and must change with them. Setting them
  // without notifying keeps the widgets' change handlers from running during the reset.
  if (minSpeedSlider) minSpeedSlider->SetValueWithoutNotify(0);
  if (yearSlider) yearSlider->SetValueWithoutNotify(1940);
  if (minSpeedSliderText) minSpeedSliderText->text = "0";
  if (yearSliderText) yearSliderText->text = "1940";
  if (isPurchasableToggle) isPurchasableToggle->SetIsOnWithoutNotify(false);
  if (isGoldToggle) isGoldToggle->SetIsOnWithoutNotify(true);
  if (isCashToggle) isCashToggle->SetIsOnWithoutNotify(true);
  if (isNewCarToggle) isNewCarToggle->SetIsOnWithoutNotify(false);
  if (nothingFound) nothingFound->SetActive(false);
  filterCarsList.clear();
  if (!isCarCategoryUpdate) return;
  if (Ref<GarageManager> garage = GarageManager::Instance(); garage && garage->carUIManager) {
    garage->carUIManager->ShowCategory(CarUI::kAllCars);
  }
}

}  // namespace zt
