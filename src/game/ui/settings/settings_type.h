#pragma once

namespace zt {

/// Which setting a stepper or chooser handles.
enum class SettingsType {
  Mute = 1,
  Vibrate = 2,
  Sensor = 3,
  Graphic = 4,
  Resollution = 5,
  GasPedal = 6,
  Direksiyon = 7,
  FPS = 8
};

}  // namespace zt
