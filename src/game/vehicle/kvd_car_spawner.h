#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;

/// Places the player's car where it stands when the scene starts: the template "Cars/<id>" of `carId`, or of the
/// player's current car when `carId` is empty. It enables the car's controller and announces the car.
class KVD_CarSpawner : public Component {
 public:
  std::string carId;
  Ref<KVD_CarControllerV3> car;

  /// The id that a spawn uses: `carId`, else the profile's current car, else the starting car.
  std::string CarToSpawn() const;
  /// Replaces the present car, if any, by a new one at the spawner's place.
  KVD_CarControllerV3* Spawn();

 protected:
  void OnStart() override;
};

}  // namespace zt
