#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/customization/car_property.h"

namespace zt {

class Routine;

/// The city's car market: its switch from the backend ("isOnlineShop", on unless "0"), a quick swap of the driven
/// car for another that leaves the profile's current car as it is (the next scene brings that one back), the current
/// car's customization record, and the removal of the current car from the profile.
class OnlineShopMarketSystem : public Component {
 public:
  static constexpr const char* logger = "<color=white> [OnlineShopMarketSystem] </color>";
  static constexpr const char* kStarterCar = "m1";

  bool isOnlineShop = false;
  std::string changeCarName, tempCarName;
  Vec3 tempCarPosition{};
  Vec3 tempCarRotation{};  ///< Euler angles.
  CarProperty currentCarProperty;
  std::string tempCurrentCarName;  ///< The car removed last.

  void OnlineShopMarketControl();
  void ChangeCar(const std::string& car);
  void CurrentCustomizationInfo();
  /// Removes the current car and its record and makes the starter car current. The starter car itself is never
  /// removed: the profile keeps it, and it would only lose its record.
  void DeleteCarForDatabase();

 private:
  static Routine StartChangeCar(Ref<OnlineShopMarketSystem> self);
};

}  // namespace zt
