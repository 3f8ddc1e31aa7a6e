/*
 * Counts category presses and sums viewing seconds in one record per name. A press finds its
 * record by name, counts it and sets its watching flag; OnUpdate then adds the frame's time to
 * flagged records until StoppedWatching clears the flags. StartedWatching also notes, once per
 * car, how long the record had been watched by then. WatcherCategoryName turns the car lists'
 * upper-case categories into names that CategoryClicked accepts.
 */
#include "game/garage/watcher.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "game/garage/car_configs.h"
#include "game/garage/garage_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {
namespace {

/// The car being looked at: the player vehicle the driving side knows, else the car on the garage's stand.
std::string LookedAtCar() {
  if (Ref<KVD_SceneManager> scene = KVD_SceneManager::Instance(); scene && scene->activePlayerVehicle) {
    return CarIdOfObject(scene->activePlayerVehicle->Object().Name());
  }
  if (Ref<GarageManager> garage = GarageManager::Instance()) return garage->ShownCarId();
  return "";
}

}  // namespace

void Watcher::CarCategory::Watching(float seconds) {
  if (PlayerWatching) WatchTime += seconds;
}

Watcher::Watcher() {
  for (size_t i = 0; i < kNames.size(); ++i) Categories[i].CarName = std::string(kNames[i]);
}

void Watcher::CategoryClicked(std::string_view name) {
  const auto found = std::find(kNames.begin(), kNames.end(), name);
  if (found == kNames.end()) return;
  // The offset in kNames is also the record's index, because the constructor fills Categories in
  // the same order: "Sedan" is found at offset 4 and gives Categories[4].
  CarCategory& record = Categories[static_cast<size_t>(found - kNames.begin())];
  ClickedCategory(record);
  StartedWatching(record);
}

void Watcher::ClickedCategory(CarCategory& record) { ++record.ClickTime; }

void Watcher::StartedWatching(CarCategory& record) {
  record.PlayerWatching = true;
  const std::string car = LookedAtCar();
  // Only the first sighting is stored: a car first seen at 12 seconds keeps 12, however often its
  // category is pressed later.
  if (!car.empty() && !WatcherInfo.contains(car)) WatcherInfo[car] = record.WatchTime;
}

void Watcher::StoppedWatching() {
  for (CarCategory& record : Categories) record.PlayerWatching = false;
}

void Watcher::OnUpdate() {
  const float step = Clock::DeltaTime();
  for (CarCategory& record : Categories) record.Watching(step);
}

std::string WatcherCategoryName(std::string_view listCategory) {
  static const std::pair<std::string_view, std::string_view> kNamesOfLists[] = {
      {"ALLCARS", "AllCars"},       {"TWC", "ThisWeeksCar"}, {"HATCHBACK", "Hatchback"},
      {"SUPERSPORT", "SuperSport"}, {"SEDAN", "Sedan"},      {"LUXURY", "Luxury"},
      {"CLASSIC", "Classic"},       {"SPORT", "Sports"},     {"SUV", "SUV"}};
  for (const auto& [list, name] : kNamesOfLists) {
    if (list == listCategory) return std::string(name);
  }
  return "";
}

}  // namespace zt
