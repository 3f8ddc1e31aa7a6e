#pragma once

#include <map>
#include <string>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class Image;
class MenuCamera;
class ReflectionProbe;
class Routine;
class SceneObject;
class Sprite;
class SpriteRenderer;
class Texture;

/// A full-screen overlay that covers the car while the next one is spawned, and uncovers it once it stands.
class CarFadeInOut : public Component {
 public:
  Ref<Image> image;
  float speed = 0.3f;                    ///< Seconds of game time per fade.
  Color startColor = Color{0, 0, 0, 0};  ///< Uncovered.
  Color endColor = Color{0, 0, 0, 1};    ///< Covering.

  /// Shows the overlay and fades it to `endColor`; ends with the fade.
  Routine FadeIn();
  Routine FadeOut();
  /// The colour fade itself, linear in game time; its last frame sets `to` exactly.
  Routine Fade(Ref<Image> target, Color from, Color to);
  /// Listener of the garage's spawns.
  void CarSpawned();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Brings the garage camera to each car's own viewing distance after a spawn, in 5 % steps of the gap per frame.
/// In the showroom its camera keeps a fixed distance.
class CarCameraPrev : public Component {
 public:
  /// Car id -> its viewing values: "Distance", "MinClamp", "MaxClamp".
  OrderedMap<std::string, std::map<std::string, float>> carPrevValues;
  float oldDist = 7.5f;  ///< Reached so far.
  float newDist = 1;     ///< Aimed at.
  Ref<SceneObject> camGarage;
  Ref<SceneObject> camAllCars;
  Ref<SceneObject> referenceCam;
  Ref<MenuCamera> blCamera;
  bool inAllCars = false;

  /// The showroom camera's distance.
  static constexpr float kShowroomDistance = 15;

  void CameraPreview();
  void CamControl();
  Routine CameraZoomInOut();
  /// Fills the table with the defaults for every catalogue car; a car already in it is an error.
  void CarPrevInfo();
  /// Brings every car's "Distance" 1 closer.
  void SetCameraDesc();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// The showroom's reflection: its first bake, and the second one once a purchase animation starts.
class AllCarsReflection : public Component {
 public:
  static constexpr const char* kFirstBake = "ReflectionProbes/AllCars/ReflectionProbe-0";
  static constexpr const char* kPurchaseBake = "ReflectionProbes/AllCars/_ReflectionProbe-0";

  Ref<class AracSatinAnim> anim;
  Ref<ReflectionProbe> probe;

  void CarBuy();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// A showroom picture that is loaded while its object is shown and let go when it is hidden.
class AllCarsTextureLoad : public Component {
 public:
  std::string textureName;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Ref<SpriteRenderer> renderer_;
  Asset<Sprite> picture_;
};

}  // namespace zt
