#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Text;

/// The counters on the category tabs of the car lists: "owned/total" for each category. A car counts as owned when
/// it has a customization record, so a car only listed as owned is not counted until its record exists.
class CarCategoryManager : public Component {
 public:
  std::map<std::string, int> allCarsCategory;       ///< Catalogue cars of each category.
  std::map<std::string, int> purchasedCarCategory;  ///< Cars with a record, of each category.
  std::map<std::string, Ref<Text>> carCategoryUI;   ///< The counter of each category's tab.
  std::vector<std::string> buyedCarName;

  /// Counts the catalogue, then the player's cars, and writes the tabs.
  void CarCategoryCount();
  void PurchasedCarCategoryCount();
};

}  // namespace zt
