#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

class AudioSource;
class CarCustomizationMaterial;
class KVD_CarControllerV3;
class LensFlare;
class Light;
class Renderer;
class Routine;
class SceneObject;

/// Two stored light choices: whether lamps are wanted ("LightState", 1 by default) and how far they reach
/// ("LightDistance", whole metres of the main beam; the headlamps follow it).
class LightSettings : public Component {
 public:
  /// The main beam's reach in metres while none is stored; the dipped beam reaches `kLowBeamShare` of it.
  static constexpr int kDefaultDistance = 100;
  static constexpr float kLowBeamShare = 0.45f;
  /// Raised with the reach just stored, in metres.
  static inline Event<int> distanceChanged;

  Ref<SceneObject> lightObject;
  bool lightState = false;
  float lightingDistance = 70;  ///< Metres.

  /// The stored reach in metres, or the default; at least one metre.
  static int StoredDistance();
  /// Reads the stored lamp choice into `lightState`.
  void SetLight();
  /// Stores the whole metres of `value` as the lamps' reach and saves at once.
  void SetDistance(float value);
};

/// One lamp of a car: its light follows the driver's switches on the controller. Side comes from the sign of its
/// local x in the car, front from z > 0.
class KVD_Light : public Component {
 public:
  enum class LightType { HeadLight, BrakeLight, ReverseLight, Indicator, ParkLight, GlowLight };

  LightType lightType = LightType::HeadLight;
  Ref<Light> _light;
  Ref<LensFlare> _lensFlare;  ///< The lamp's glare, on its own object; none on lamps without one.
  float flareBrightness = 1;
  float _finalFlareBrightness = 0;  ///< The last glare worked out, kept while the eye is exactly on the axis.
  float Kirici = 2;                 ///< Divides the brake lamp's target.
  float inertia = 1;
  bool aEnable = false;
  bool indicat = false;  ///< The signal was switched on: the indicator lamps tick while it blinks.
  /// 0..1: how brightly the lamp shines now.
  float Intensity() const { return intensity_; }
  /// The signal switches call it when they light the indicators.
  void KVD_Indicator() { indicat = true; }
  /// Fits the lamp's light to the stored graphics quality. Above quality 2 the main headlight ("ReaLight") shines
  /// first among the lights, from a little before the bumper, on the road and the cars but not on the traffic cars,
  /// buildings and props; otherwise it takes its turn with the others.
  void quaLight();

 protected:
  void OnWake() override;
  void OnEnable() override;

 private:
  void OnUpdate() override;
  /// Two seconds on, the lamp stops lighting traffic, buildings and the daytime props: only the road needs it.
  Routine HideLayers();
  void Lighting(float target);
  void Flare();
  void Indicator();
  void IndicatorSound();
  Vec3 InCar() const;
  void SetBeamReach(int metres) { beamReach_ = static_cast<float>(metres); }

  Ref<KVD_CarControllerV3> _carController;
  Ref<AudioSource> _indicatorSound;  ///< The car's one tick, shared by its indicator lamps.
  bool _parkLightFound = false;
  float intensity_ = 0;
  float beamIntensity_ = 1;  ///< The light's intensity at full shine.
  /// Metres that the main beam reaches, from the stored light settings.
  float beamReach_ = LightSettings::kDefaultDistance;
};

/// Paints a lamp's glass from its light: the emission of one material slot of a renderer. A tail lamp glows in the
/// car's rear-light colour and tints its glare with it.
class KVD_LightEmission : public Component {
 public:
  Ref<Renderer> lightRenderer;
  int materialIndex = 0;
  Color glow = colors::kWhite;  ///< At full shine; the tail lamps' own colour.
  float customIntesity = 2.5f;
  Ref<CarCustomizationMaterial> carCustomizationMaterial;  ///< Found on the car when not given.
  /// The rear-light colours: red, blue, green and purple.
  Color _color1Red{2.12f, 0, 0, 1}, _color1Blue{0, 0.3f, 0.7f, 1}, _color1Green{0, 1.8f, 0, 1},
      _color1Purple{0.14f, 0, 0.14f, 1};
  Color currentColor = colors::kWhite;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  /// The tail lamps' colour by the car's rear-light choice.
  Color RearColor();
  float shown_ = -1;
  Color shownColor_{};
};

/// Two indicator arrows of a dashboard or a body, blinking half a second on and half a second off by the car's
/// indicator state: the right one, the left one, both, or none. In American park it leaves them as they are.
class Signal : public Component {
 public:
  using IndicatorsOn = KVD_CarControllerV3::IndicatorsOn;

  Ref<SceneObject> sag;                    ///< The right arrow.
  Ref<SceneObject> sol;                    ///< The left arrow.
  Ref<KVD_CarControllerV3> carController;  ///< Its state is followed; the car it sits in when not given.
  IndicatorsOn indicatorsOn = IndicatorsOn::Off;
  bool bsag = false;
  bool bsol = false;
  float time = 0;

  void sagIn() { indicatorsOn = IndicatorsOn::Right; }
  void solIn() { indicatorsOn = IndicatorsOn::Left; }
  void DortIn() { indicatorsOn = IndicatorsOn::All; }
  void OffIn() { indicatorsOn = IndicatorsOn::Off; }

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void Show(bool right, bool left);
};

/// Keeps a light that is no car lamp off traffic cars and buildings, two seconds after it starts.
class IgnoreTrafficCarsLight : public Component {
 public:
  Ref<Light> light;  ///< The own light, taken when it starts.

 protected:
  void OnStart() override;
};

/// Shows one of the first three children of its object, chosen at random each time it is enabled: a car's daytime
/// lamps come in three shapes.
class LedSwitch : public Component {
 public:
  void get_random_led();

 protected:
  void OnEnable() override { get_random_led(); }
};

}  // namespace zt
