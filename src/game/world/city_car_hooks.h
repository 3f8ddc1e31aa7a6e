#pragma once

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;

/// Joins the local player's car to the city when it spawns: it wakes the walker paths around it, traffic stops behind
/// it, and the weather starts.
class CityCarHooks : public Component {
 protected:
  void OnWake() override;

 private:
  void OnCarSpawned(KVD_CarControllerV3& car);
  /// Makes `car` an obstacle that the town traffic stops behind, once.
  void InTheTrafficsWay(KVD_CarControllerV3& car);
};

}  // namespace zt
