#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class Light;
class SceneObject;
class Text;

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

/// The dials of a car model's dashboard: revolutions, speed and engine heat each turn their needle from where it
/// was built, and the dashboard's lamps glow while a beam is on.
class KVD_DashboardObjects : public Component {
 public:
  enum class RotateAround { X, Y, Z };

  Ref<SceneObject> RPMMeterDial;
  Ref<SceneObject> speedOMeterDial;
  Ref<SceneObject> engineHeatDial;
  Ref<SceneObject> fuelDial;  ///< Not turned here.
  Ref<KVD_CarControllerV3> carController;
  Quat RPMMeterDialOrg{}, speedOMeterDialOrg{}, engineHeatDialOrg{}, fuelDialOrg{};
  float RPMMeterDialMultiplier = 1;     ///< Degrees per revolution a minute.
  float speedOMeterDialMultiplier = 1;  ///< Degrees per km/h.
  float engineHeatDialMultiplier = 1;   ///< Degrees per degree of engine heat.
  float fuelDialMultiplier = 1;
  RotateAround rotateAround = RotateAround::Z;
  std::vector<Ref<Light>> dashboardLights;
  float lightIntensity = 1;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void Turn(const Ref<SceneObject>& dial, const Quat& start, float degrees) const;
};

/// A speed needle in a car model, turned from where it was built by `multiplier` degrees per km/h. It reads km/h
/// only: with miles chosen it rests.
class KVD_SpeedOMeterDial : public Component {
 public:
  Ref<KVD_CarControllerV3> carController;
  Quat orgRotation{};
  float multiplier = 1;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
};

/// The car's pull forward or back, in g: the change of its forward speed over the frame, smoothed. Shown on its own
/// text when it has one.
class LongitudinalGForce : public Component {
 public:
  float totalGForce = 0;
  Ref<Text> myText;
  bool hasText = false;
  float lastVelocity = 0;  ///< m/s along the car.

  float TotalGForce() const { return totalGForce; }

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
