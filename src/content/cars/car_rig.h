#pragma once

#include "content/cars/car_catalogue.h"

namespace zt::cars {

/// The wheel places of a car, from its size: x across, y of the top of the suspension, z along. Left wheels have x < 0.
struct WheelLayout {
  float track = 0;  ///< Half the distance between the left and right wheel centres.
  float frontZ = 0;
  float rearZ = 0;
  float mountY = 0;  ///< Where each wheel object sits: its radius and the rest of the suspension above the road.
};

WheelLayout LayoutOf(const CarSpec& spec);

/// Builds the working parts of a car under `root` (named by the car id): body, colliders, centre of mass, wheels,
/// controller (disabled until a spawner enables it), camera mounts, horn and the wheel model objects "FL" .. "RR".
KVD_CarControllerV3& BuildCarRig(SceneObject& root, const CarSpec& spec);

}  // namespace zt::cars
