#pragma once

#include <string>

#include "content/cars/car_catalogue.h"

namespace zt::cars {

/// Fits a car for its customization: the rim renderers and rim names, the spoiler and roof places, plates, neon,
/// rear lights, the light bar, a body kit where the car has one, exhaust pipes and its stock horn.
void AddCarParts(SceneObject& root, const CarSpec& spec, KVD_CarControllerV3& car);

/// The plate of the `number`th car standing in a scene, such as "34 KRT 518": the same number always gives the same
/// plate, and neighbouring numbers give unlike ones, so no two parked cars carry the player's plate.
std::string StandingCarPlate(int number);
/// Writes `plate` on the rear and front plates of a car.
void SetCarPlates(SceneObject& car, const std::string& plate);
/// For a car that the player does not drive (a parked car, a rival): its body keeps the car's own layer rather than
/// the decal layer, which the player's in-car view hides.
void KeepOffDecalLayer(SceneObject& car);

}  // namespace zt::cars
