#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class SceneObject;
struct CarProperty;

/// The opponent's display car of the parking meeting: it appears at `SpawnPos` and drives onto its spot, full
/// throttle until it is within `kStopDistance` of `SpawnedCarTarget`, then on the brake.
class SpawnCarTest : public Component {
 public:
  static constexpr float kStopDistance = 6.3f;  ///< Metres.
  static constexpr float kEngineTorque = 3000;  ///< N·m.
  static constexpr float kBrakeTorque = 1600;   ///< N·m.

  Ref<SceneObject> SpawnPos;
  Ref<SceneObject> SpawnedCarTarget;
  Ref<KVD_CarControllerV3> Opponent;
  Ref<SceneObject> SpawnedCar;

  /// Makes the car that `carName` names, from the opponent's properties: its catalogue index as text, or its id. A
  /// text that names no car of the catalogue makes none. It wears `look`, the opponent's own customization, or the
  /// factory look without one (never the local player's record of that model).
  Ref<SceneObject> SpawnOpponent(const std::string& carName, const CarProperty* look = nullptr);

 protected:
  void OnUpdate() override;
};

}  // namespace zt
