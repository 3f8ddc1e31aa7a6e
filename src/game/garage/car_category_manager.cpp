/*
 * Counts cars by category and writes the tab counters. The catalogue totals are kept between
 * calls, so PurchasedCarCategoryCount can refresh the owned half alone, but it needs one earlier
 * CarCategoryCount to have real totals.
 */
#include "game/garage/car_category_manager.h"

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/widgets/text.h"
#include "game/customization/car_property.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/garage/car_info_ui_manager.h"
#include "game/garage/garage_manager.h"

namespace zt {
namespace {

/// Counts `ids` by their "Category", skipping cars without one.
std::map<std::string, int> CountByCategory(const std::vector<std::string>& ids) {
  std::map<std::string, int> counts;
  Ref<GarageManager> garage = GarageManager::Instance();
  Ref<CarInfoUIManager> info = garage ? garage->carInfoUIManager : Ref<CarInfoUIManager>();
  // Without the garage's car info the result is empty, and the tabs then read zero for whichever
  // half was being counted.
  if (!info) return counts;
  for (const std::string& id : ids) {
    const std::string category = info->GetCarBasicInfo(id, "Category");
    if (!category.empty()) ++counts[category];
  }
  return counts;
}

}  // namespace

void CarCategoryManager::CarCategoryCount() {
  // Totals come first because the call below reads them while writing the tabs.
  allCarsCategory = CountByCategory({GameConfigs::carOrders.begin(), GameConfigs::carOrders.end()});
  PurchasedCarCategoryCount();
}

void CarCategoryManager::PurchasedCarCategoryCount() {
  buyedCarName.clear();
  for (const auto& [id, record] : Database::Instance().CarCustomizationInfos()) buyedCarName.push_back(id);
  purchasedCarCategory = CountByCategory(buyedCarName);
  for (const auto& [category, widget] : carCategoryUI) {
    if (!widget) continue;
    // Looked up with find, so a category without cars adds no entry to the maps and counts as 0:
    // three owned of twelve reads "3/12", none at all "0/0".
    const auto total = allCarsCategory.find(category);
    const auto owned = purchasedCarCategory.find(category);
    const int all = total == allCarsCategory.end() ? 0 : total->second;
    widget->text = std::to_string(owned == purchasedCarCategory.end() ? 0 : owned->second) + "/" + std::to_string(all);
    Log::Info("{} {}", category, widget->text);
  }
}

}  // namespace zt
