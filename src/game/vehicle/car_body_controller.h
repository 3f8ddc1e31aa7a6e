#pragma once

#include <functional>

#include "engine/base/math.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_MobileButtons;
struct CarProperty;
class Material;

/// The car's body: which model and view are shown, the exhaust places and the automatic drive/reverse setting.
class CarBodyController : public Component {
 public:
  bool autoReverseEnabled = false;   ///< Holding the brake at low speed swaps drive and reverse.
  bool OnUpdateCam = false;          ///< The cockpit view is being set up; the steering wheel holds still.
  Ref<SceneObject> egzosGameObject;  ///< The factory exhaust's flame.
  Vec3 exOne{};                      ///< Local place of the first exhaust pipe.
  Vec3 exTwo{};                      ///< Of the second; zero for a car with one pipe.
  Ref<SceneObject> exteriorModel;
  Ref<SceneObject> cockpitModel;
  Ref<KVD_MobileButtons> rmb;

  // The cockpit view's eye point (the hood camera mount's local position) and the cockpit steering wheel.
  Ref<SceneObject> hoodCam;
  Ref<SceneObject> m_SwheelHIGH;
  bool createHoodDatas = false;
  Vec3 BaseHood{};                               ///< The eye point as first captured.
  Vec3 RealBaseHood{};                           ///< The factory eye point.
  float yMin = 0, yMax = 0, zMin = 0, zMax = 0;  ///< Eye point slider limits, metres; depth runs from zMax to zMin.
  bool createSWDatas = false;
  Vec3 BaseSWPos{};
  Vec3 BaseSWRot{};
  int ReverSW = 0;  ///< Preset of the wheel's tilt range.
  int SwScale = 2;  ///< Preset of the wheel's height and depth ranges.

  /// True shows the driving screen's gear lever and turns automatic reverse off; false hides the lever and turns it
  /// on. The choice is the player's and is kept.
  void SetAutoReverse(bool aR);
  /// Keeps the automatic-reverse choice in the profile, saving only a change.
  static void StoreAutoReverse(bool on);
  /// Places the eye point from the car's record, where it holds values (-99 is "not set").
  void InteriorON();
  /// The outside view: the exterior model shown and the cockpit model hidden; the plate is loaded if it was not.
  void ExteriorON();
  /// Low or high beam on.
  bool LightState() const;
  /// Tints every gauge face of the car by the headlights: lit white with them on, dim grey without.
  void ChangeMaterial();
  void ColorChange(Material& material, bool running, bool light) const;
  /// Writes `change` into the current car's stored record and into the live one of this car, and saves.
  void StoreRecord(const std::function<void(CarProperty&)>& change);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void OnUpdate() override;
  bool lightShown_ = false;
  bool exteriorShown_ = false;  ///< The first exterior view has loaded the rear lights.
};

}  // namespace zt
