#pragma once

#include "engine/scene/component.h"

namespace zt {

/// The loudness of a car's engine note, which the player sets in the options (0 silent to 1 full). It scales the
/// controller's engine loops; the car's other sounds keep their own levels.
class EngineSoundVolume : public Component {
 public:
  /// The preference that keeps the player's choice.
  static constexpr const char* kPreference = "CarEngineSound";

  float masterVolume = 1;

  /// The player's stored choice, 1 when none was made.
  static float Stored();

 protected:
  void OnWake() override { masterVolume = Stored(); }
};

}  // namespace zt
