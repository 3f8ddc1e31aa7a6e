#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

/// Bookkeeping of the car store's categories: how often each is pressed and how long it is looked at, and per car
/// how long its category had been looked at when the car was first seen.
class Watcher : public Component {
 public:
  struct CarCategory {
    std::string CarName;
    float WatchTime = 0;  ///< Seconds of game time.
    int16_t ClickTime = 0;
    bool PlayerWatching = false;

    /// Adds `seconds` while the category is watched.
    void Watching(float seconds);
  };

  /// The category names the store knows, one record each, in this order.
  static constexpr std::array<std::string_view, 9> kNames = {
      "AllCars", "ThisWeeksCar", "Hatchback", "SuperSport", "Sedan", "Luxury", "Classic", "Sports", "SUV"};

  /// Car id -> seconds its category had been watched when the car was first seen.
  OrderedMap<std::string, float> WatcherInfo;
  std::array<CarCategory, kNames.size()> Categories;

  Watcher();

  /// For one of the known names: counts the press and starts watching; any other name does nothing.
  void CategoryClicked(std::string_view name);
  void ClickedCategory(CarCategory& record);
  void StartedWatching(CarCategory& record);
  void StoppedWatching();

  CarCategory& AllCars() { return Categories[0]; }
  CarCategory& ThisWeeksCar() { return Categories[1]; }
  CarCategory& Hatchback() { return Categories[2]; }
  CarCategory& SuperSport() { return Categories[3]; }
  CarCategory& Sedan() { return Categories[4]; }
  CarCategory& Luxury() { return Categories[5]; }
  CarCategory& Classic() { return Categories[6]; }
  CarCategory& Sports() { return Categories[7]; }
  CarCategory& SUV() { return Categories[8]; }

 protected:
  void OnUpdate() override;
};

/// The watcher's name for one of the car lists' categories ("SPORT" is "Sports"); empty for the garage's own list.
std::string WatcherCategoryName(std::string_view listCategory);

}  // namespace zt
