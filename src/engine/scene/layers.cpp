/*
 * Finds a layer's number by an exact, case-sensitive search of a fixed table: "Cars" gives 9,
 * "CAR" gives 12 and "cars" gives -1.
 */
#include "engine/scene/layers.h"

#include <utility>

namespace zt::layer {

int Named(std::string_view name) {
  constexpr std::pair<std::string_view, int> kNames[] = {
      {"Default", kDefault}, {"TransparentFX", kTransparentFx}, {"Ignore Raycast", kIgnoreRaycast}, {"Water", kWater},
      {"UI", kUi}, {"OtherCars", kOtherCars}, {"Cars", kCars}, {"Decal", kDecal}, {"Road", kRoad}, {"CAR", kCar},
      {"Wheel", kWheel}, {"Puddles", kPuddles}, {"trafficcars", kTrafficCars}, {"IgnoreCamera", kIgnoreCamera},
      {"Binalar", kBuildings}, {"Props", kProps}, {"DayElements", kDayElements}, {"MainMap", kMainMap},
      {"MiniMap", kMiniMap}, {"RuleZones", kRuleZones}, {"RaceCars", kRaceCars}, {"RoadDirection", kRoadDirection},
  };
  for (const auto& [known, layer] : kNames) {
    if (known == name) return layer;
  }
  // Test for this before passing the result to `MaskOf`, where a shift by a negative count is
  // undefined.
  return -1;
}

}  // namespace zt::layer
