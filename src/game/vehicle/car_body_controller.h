#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Animator;
class KVD_Camera;
class KVD_CarControllerV3;
class KVD_MobileButtons;
class LevelLoader;
class MaterialLoader;
class Material;
class Template;
class CarCustomizationMaterial;
class CarCustomizationTools;
struct CarProperty;

/// The car's body: which of its two models shows (the exterior, or the cockpit for the in-car view), which steering
/// wheel the controller turns, where the in-car eye point sits, the convertible roof's pose as the view changes, the
/// gauges' tint by the headlights, the rear wings that rise at speed, the car's map marker online, and the automatic
/// drive/reverse setting.
class CarBodyController : public Component {
 public:
  bool autoReverseEnabled = false;  ///< Holding the brake at low speed swaps drive and reverse.
  bool OnUpdateCam = false;         ///< A position screen is editing the eye point or the wheel; both hold still.
  /// The own car stands in the online garage, where the in-car view is not offered.
  bool isOnlineGarage = false;

  Ref<SceneObject> m_CarBodyExterior;  ///< The model seen from outside.
  Ref<SceneObject> m_CarBodyInterior;  ///< The cockpit, seen from the driver's seat.
  Ref<SceneObject> m_SwheelLOW;        ///< The exterior model's steering wheel.
  Ref<SceneObject> m_SwheelHIGH;       ///< The cockpit's detailed steering wheel.
  Ref<SceneObject> egzosGameObject;    ///< The factory exhaust's flame.
  Vec3 exOne{};                        ///< Local place of the first exhaust pipe.
  Vec3 exTwo{};                        ///< Of the second; zero for a car with one pipe.

  std::string _carName;  ///< The profile's current car when the body woke.
  Ref<KVD_Camera> m_KVD_Camera;
  Ref<KVD_CarControllerV3> m_R;
  Ref<LevelLoader> LLoader;
  Ref<MaterialLoader> _materialLoaderInParent;
  Ref<CarCustomizationTools> cct;
  Ref<KVD_MobileButtons> rmb;
  /// Contains "co" where a level forces the in-car view; no level sets one yet.
  std::string _prefix;

  /// The map marker made for the car in online modes; its child of this name shows on the main map.
  Asset<Template> carSprite;
  Ref<SceneObject> goCarSprite;
  static constexpr const char* _mainMap = "MainMap";

  // Rear wings that rise at speed. `spoVolan` is the moving wing; `spoVolanTform` its raised pose (stock wing of
  // "kseng"); `lfaSpoAnimObj` the wing with its own animation ("lfa", and "918" with spoiler 2).
  Ref<SceneObject> spoVolan;
  Ref<SceneObject> spoVolanTform;
  Ref<SceneObject> lfaSpoAnimObj;
  bool spoVolanBool = false;     ///< The raise of "918" is armed.
  bool spoVolanBool2 = false;    ///< The wing animation has started.
  bool spoVolanBoolOne = false;  ///< The wing has risen, once per car.

  Ref<SceneObject> lob;  ///< The driver figure in the seat; no car carries one yet.

  // The in-car eye point: the hood camera mount's local position.
  Ref<SceneObject> hoodCam;
  bool samePosition = true;  ///< The eye point starts where the mount stands (the template's, not an editor value).
  Vec3 tempHood{};           ///< The mount's place at start.
  Vec3 driverLess{};         ///< The eye point without a driver model.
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

  /// The cockpit view: cockpit model and its wheel, the eye point from the car's record (-99 is "not set"), the
  /// convertible roof's cockpit pose once per switch, and the gauge tint.
  void InteriorON();
  /// The exterior view: exterior model and its wheel, the rear lamps' and plate's looks, the roof's pose once per
  /// switch.
  void ExteriorON();
  /// Applies the present view again, after the driver figure was switched.
  void ChangedDriver();
  void SwheelOff();
  void SwheelON();
  /// Arms the raise of the rear wing of "918" at speed.
  void SpoVolan(Ref<SceneObject> wing);
  /// The garage's car information shows the exterior wheel.
  void MenuExtWheelON();
  /// Shows the cockpit wheel; nothing on another player's car.
  void DriverOnOff(int ext);
  /// Low or high beam on.
  bool LightState() const;
  /// Tints every gauge face of the car by the headlights: lit white with them on, dim grey without.
  void ChangeMaterial();
  void ColorChange(Material& material, bool running, bool light) const;
  /// Writes `change` into the current car's stored record and into the live one of this car, and saves.
  void StoreRecord(const std::function<void(CarProperty&)>& change);
  /// True while the cockpit model shows.
  bool InteriorShown() const { return shown_ == View::Interior; }

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  enum class View { None, Exterior, Interior };

  void OnUpdate() override;
  void ActiveWings();
  void ChooseView();
  /// The car that this game drives: not another player's, nor one that a computer drives.
  bool IsOwnCar() const;
  void MakeMapMarker();
  void PlayRoofPose(const Ref<SceneObject>& roof, const char* log);
  void SetSteeringWheel(const Ref<SceneObject>& wheel);
  std::string CarId() const;

  View shown_ = View::None;
  bool tempHoodTaken_ = false;
  bool lightShown_ = false;
  bool rearLightsLoaded_ = false;
  float nextCameraSearch_ = 0;  ///< Game time of the next search for a missing camera rig.
};

/// Where a driver figure's hands rest on the wheel. It has no behaviour.
class RestingPositionManager : public Component {
 public:
  Ref<SceneObject> leftHand;
  Ref<SceneObject> rightHand;
};

}  // namespace zt
