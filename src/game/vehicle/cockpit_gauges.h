#pragma once

#include <array>

#include "engine/scene/component.h"

namespace zt {

/// A cockpit needle's link inside a car model, which the dashboard turns. On most cars the needle is drawn at double
/// height; the listed ones have a needle of full size in their model.
class DashBaglantiKMH : public Component {
 public:
  static constexpr std::array<const char*, 8> sCar = {"m4",   "m4_special", "escalade", "chiron",
                                                      "divo", "voiture",    "cls",      "cadillac"};

  float KMHGostergeHassasiyet = 50;  ///< The needle turns one degree per this many km/h.
  bool carBool = false;              ///< The current car is one of `sCar`.

 protected:
  void OnWake() override;
};

/// The revolution counter's needle link; the same layout as the speed needle's.
class DashBaglantiRPM : public Component {
 public:
  float RPMGostergeHassasiyet = 50;  ///< One degree per this many revolutions a minute.
  bool carBool = false;

 protected:
  void OnWake() override;
};

}  // namespace zt
