#pragma once

#include "content/cars/car_catalogue.h"

namespace zt::cars {

/// Fits a car for its customization: the rim renderers and rim names, the spoiler and roof places, plates, neon,
/// rear lights, the light bar, a body kit where the car has one, exhaust pipes and its stock horn.
void AddCarParts(SceneObject& root, const CarSpec& spec, KVD_CarControllerV3& car);

}  // namespace zt::cars
