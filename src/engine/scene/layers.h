#pragma once

#include <string_view>

#include "engine/scene/layer_mask.h"

namespace zt {

/// Layers sort objects for cameras, lights, rays and collisions. Peers exchange some of these numbers. Layer 2,
/// `kIgnoreRaycast`, is in layer_mask.h.
namespace layer {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFx = 1;
inline constexpr int kWater = 4;
inline constexpr int kUi = 5;
inline constexpr int kOtherCars = 8;
inline constexpr int kCars = 9;
inline constexpr int kDecal = 10;
inline constexpr int kRoad = 11;
inline constexpr int kCar = 12;
inline constexpr int kWheel = 13;
inline constexpr int kPuddles = 14;
inline constexpr int kTrafficCars = 15;
inline constexpr int kIgnoreCamera = 16;
inline constexpr int kBuildings = 17;
inline constexpr int kProps = 18;
inline constexpr int kDayElements = 19;
inline constexpr int kMainMap = 20;
inline constexpr int kMiniMap = 21;
inline constexpr int kRuleZones = 22;
inline constexpr int kRaceCars = 23;
inline constexpr int kRoadDirection = 24;

/// The layer of a name such as "Cars" or "Binalar" (buildings); -1 when there is none.
int Named(std::string_view name);
}  // namespace layer

}  // namespace zt
