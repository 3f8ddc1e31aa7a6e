/*
 * Works a car's lamps from the controller's switches, along with their glare, glowing glass,
 * indicator arrows and stored settings. Each KVD_Light picks a target for its type, eases its
 * intensity towards it and scales the real light by the result; KVD_LightEmission reads that
 * intensity to paint the material. The indicator lamps share the car's indicatorTimer and
 * indicatorsOn and also write to them, while Signal blinks by a clock of its own. LightSettings
 * announces a new reach through distanceChanged, so lamps already awake follow it.
 */
#include "game/vehicle/kvd_light.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/customization/car_customization_material.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_create_audio_source.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {

void KVD_Light::OnWake() {
  _carController = Object().GetInParents<KVD_CarControllerV3>();
  if (!_light) _light = Get<Light>();
  // The full strength must be read before OnEnable sets the light to zero; otherwise every later
  // scaling would multiply by nothing.
  if (_light) beamIntensity_ = _light->intensity;
  beamReach_ = static_cast<float>(LightSettings::StoredDistance());
  LightSettings::distanceChanged.Add(this, &KVD_Light::SetBeamReach);
  if (!_lensFlare) _lensFlare = Get<LensFlare>();
  if (_lensFlare) _lensFlare->brightness = 0;
  StartRoutine(HideLayers(), "HideLayers");
  if (_carController) {
    // A brake lamp doubles as a dim tail lamp only when the car has no park lamp, so inactive
    // lamps are counted too.
    for (const Ref<KVD_Light>& lamp : _carController->Object().GetAllInChildren<KVD_Light>(Inactive::Include)) {
      if (lamp->lightType == LightType::ParkLight) _parkLightFound = true;
    }
  }
  if (lightType == LightType::Indicator && _carController) {
    SceneObject& car = _carController->Object();
    const std::string path = std::string(KVD_CreateAudioSource::objName) + "/Indicator Sound AudioSource";
    // The first indicator lamp to wake makes the sound and the later ones find it by this path, so
    // the name here and in the call below must stay the same.
    if (Ref<SceneObject> made = car.Find(path)) {
      _indicatorSound = made->Get<AudioSource>();
    } else if (Asset<KVD_Settings> settings = Resources::Load<KVD_Settings>("KVD Assets/KVD_Settings")) {
      _indicatorSound = &KVD_CreateAudioSource::NewAudioSource(car, "Indicator Sound AudioSource", 1, 3, 1,
                                                               settings->indicatorClip, false, false, false);
    }
  }
}

Routine KVD_Light::HideLayers() {
  co_await Seconds(2);
  if (_light) _light->cullingMask &= ~MaskOf(layer::kTrafficCars, layer::kBuildings, layer::kDayElements);
}

// Unlike a car lamp's HideLayers, this leaves the day elements lit.
void IgnoreTrafficCarsLight::OnStart() {
  if (!light) light = Get<Light>();
  CallAfter("HideLayers", 2, [this] {
    if (light) light->cullingMask &= ~MaskOf(layer::kTrafficCars, layer::kBuildings);
  });
}

void LedSwitch::get_random_led() {
  // One generator serves all cars, so cars enabled one after another take successive draws from
  // the same sequence.
  Log::Info("LED - GET RANDOM");
  // Its own draws, so that a car's looks never shift what the game's generator gives traffic and rules.
  static Random looks(0x1ed5);
  const int chosen = looks.Range(0, 3);
  SceneObject& self = Object();
  // Children after the third are left as they are.
  for (int i = 0; i < 3 && i < self.ChildCount(); ++i) self.Child(i).SetActive(i == chosen);
}

void KVD_Light::IndicatorSound() {
  using I = KVD_CarControllerV3::IndicatorsOn;
  const KVD_CarControllerV3& car = *_carController;
  const float x = InCar().x;
  switch (car.indicatorsOn) {
    case I::Off:
      // Once the indicators are off, ticking stops until KVD_Indicator is called again.
      indicat = false;
      return;
    case I::American:
      return;
    case I::Right:
      if (x < 0) return;
      break;
    case I::Left:
      if (x > 0) return;
      break;
    case I::All:
      break;
  }
  if (!_indicatorSound) return;
  // One tick as each blink begins.
  if (car.indicatorTimer >= 0.5f) {
    if (_indicatorSound->IsPlaying()) _indicatorSound->Stop();
  } else if (car.indicatorTimer <= 0.05f && !_indicatorSound->IsPlaying()) {
    _indicatorSound->Play();
  }
}

// An enabled lamp starts dark and fades up from zero instead of flashing at its old strength.
void KVD_Light::OnEnable() {
  intensity_ = 0;
  if (_light) _light->intensity = 0;
}

Vec3 KVD_Light::InCar() const {
  return _carController ? _carController->Object().InverseTransformPoint(Object().Position())
                        : Object().LocalPosition();
}

// Moves the lamp towards `target`, a share of its full strength. At 60 frames a second and an
// inertia of 1 the step is 20 / 60, so a third of the remaining gap closes each frame. Under
// aEnable there is no fade: lamps in front of the car's origin jump to the target and the rest
// hold their level.
void KVD_Light::Lighting(float target) {
  const float step = Clock::DeltaTime() * inertia * 20;
  if (aEnable) {
    if (InCar().z > 0) intensity_ = target;
  } else {
    intensity_ = Lerp(intensity_, target, step);
  }
  if (_light) _light->intensity = intensity_ * beamIntensity_;
}

void KVD_Light::quaLight() {
  Log::Error("CHANGEREALIGHT:{}", Object().Name());
  Log::Info("Qua light function is running");
  if (!_light) return;
  // The cheap mode: the light shines only while the quality's budget of lights has room for it.
  _light->mode = LightMode::Auto;
  // All lamps get the automatic mode first; only "ReaLight" above quality 2 goes on to be moved
  // and given per-pixel light.
  if (Object().Name() != "ReaLight" || Database::Instance().QualityLevel() <= 2) return;
  Vec3 at = Object().LocalPosition();
  at.z = 2.6f;
  Object().SetLocalPosition(at);
  _light->cullingMask &= ~MaskOf(layer::kTrafficCars, layer::kBuildings, layer::kProps);
  _light->mode = LightMode::Pixel;
}

void KVD_Light::Flare() {
  if (!_lensFlare || !_light) return;
  Ref<Camera> eye;
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) eye = registry->mainCamera;
  if (!eye) eye = Camera::Main();
  if (!eye) return;
  if (std::optional<float> facing = LensFlare::Facing(Object(), eye->Object().Position()))
    _finalFlareBrightness = *facing * flareBrightness / 3;
  _lensFlare->brightness = _finalFlareBrightness * _light->intensity;
  _lensFlare->color = _light->color;
}

void KVD_Light::OnUpdate() {
  if (!_carController) return;
  // Runs before the lamp is updated, so the glare uses the light strength left by the previous
  // update.
  Flare();
  const KVD_CarControllerV3& car = *_carController;
  const bool beam = car.lowBeamHeadLightsOn || car.highBeamHeadLightsOn;
  switch (lightType) {
    case LightType::HeadLight:
      if (_light && Object().Name() == "ReaLight") {
        // The main beam is narrow and long, the dipped one wide and short: with a stored reach of
        // 100 they give 55 degrees at 100 m and 80 degrees at 45 m.
        _light->spotAngle = car.highBeamHeadLightsOn ? 55.0f : 80.0f;
        _light->range = car.highBeamHeadLightsOn ? beamReach_ : beamReach_ * LightSettings::kLowBeamShare;
      }
      Lighting(beam ? (car.highBeamHeadLightsOn ? 1.0f : 0.75f) : 0.0f);
      break;
    case LightType::BrakeLight: {
      const bool braking = car._brakeInput() >= 0.1f;
      const float target = braking ? 1.0f : (!_parkLightFound && car.lowBeamHeadLightsOn ? 0.25f : 0.0f);
      const float step = Clock::DeltaTime() * inertia * 20;
      // With Kirici at 2 the division and the doubling cancel out: braking aims at 1 and the tail
      // glow at 0.25. A Kirici of 4 halves both.
      intensity_ = Lerp(intensity_, target / Kirici * 2, step);
      if (_light) _light->intensity = intensity_ * beamIntensity_;
      break;
    }
    case LightType::ReverseLight:
      Lighting(car.direction == -1 ? 1.0f : 0.0f);
      break;
    case LightType::Indicator:
      Indicator();
      if (indicat) IndicatorSound();
      break;
    case LightType::ParkLight:
    case LightType::GlowLight:
      Lighting(beam ? 1.0f : 0.0f);
      break;
  }
}

// Lights the lamp for the car's indicator state and may change that state: Off with aPark set
// becomes American. A lamp exactly on the centre line, x = 0, blinks for both sides.
void KVD_Light::Indicator() {
  KVD_CarControllerV3& car = *_carController;
  using I = KVD_CarControllerV3::IndicatorsOn;
  // Cleared on each update so that the fade returns as soon as the parking state ends.
  aEnable = false;
  const float x = InCar().x;
  const auto blink = [&] {
    Lighting(car.indicatorTimer >= 0.5f ? 0.0f : 1.0f);
    // The timer belongs to the car, so the first blinking lamp to see it reach 1 restarts the
    // cycle for all of them.
    if (car.indicatorTimer >= 1) car.indicatorTimer = 0;
  };
  switch (car.indicatorsOn) {
    case I::Off:
      Lighting(0);
      car.indicatorTimer = 0;
      if (car.aPark) {
        aEnable = true;
        Lighting(1);
        car.indicatorTimer = 1;
        car.indicatorsOn = I::American;
      }
      break;
    case I::Right:
      if (x < 0) {
        Lighting(0);
      } else {
        blink();
      }
      break;
    case I::Left:
      if (x > 0) {
        Lighting(0);
      } else {
        blink();
      }
      break;
    case I::All:
      blink();
      break;
    case I::American:
      aEnable = true;
      // For front lamps both calls act at once and the second wins, leaving them at full strength;
      // the others keep the level they had.
      Lighting(0);
      Lighting(1);
      car.indicatorTimer = 1;
      break;
  }
}

void KVD_LightEmission::OnWake() {
  currentColor = glow;
  if (!carCustomizationMaterial) carCustomizationMaterial = Object().GetInParents<CarCustomizationMaterial>();
}

// Choice -1 means the lamp's own glow; a number outside -1 to 3 keeps the last colour.
Color KVD_LightEmission::RearColor() {
  if (!carCustomizationMaterial) return currentColor;
  switch (carCustomizationMaterial->upcurRearColor) {
    case -1:
      currentColor = glow;
      break;
    case 0:
      currentColor = _color1Red;
      break;
    case 1:
      currentColor = _color1Blue;
      break;
    case 2:
      currentColor = _color1Green;
      break;
    case 3:
      currentColor = _color1Purple;
      break;
    default:
      break;
  }
  return currentColor;
}

void KVD_LightEmission::OnUpdate() {
  if (!lightRenderer || materialIndex >= lightRenderer->MaterialCount()) return;
  Ref<KVD_Light> lamp = Get<KVD_Light>();
  const float shine = lamp ? lamp->Intensity() : 0;
  Color colour = glow;
  if (lamp && lamp->lightType == KVD_Light::LightType::BrakeLight) {
    colour = RearColor();
    // A changed colour also gets past the early return below, which stores it, so the light and
    // glare are recoloured once per change.
    if (colour != shownColor_) {
      // The lamp shines in its new colour, and its glare, which takes the light's colour, with it.
      if (lamp->_light) lamp->_light->color = colour;
      if (carCustomizationMaterial) carCustomizationMaterial->UpdateRearLightFlare(colour.r, colour.g, colour.b, 1);
    }
  }
  // Skips the material while nothing visible changes. Since shown_ starts at -1, the first update
  // gets through even for a dark lamp.
  if (std::abs(shine - shown_) < 0.01f && colour == shownColor_) return;
  shown_ = shine;
  shownColor_ = colour;
  Asset<Material> material = lightRenderer->OwnMaterial(materialIndex);
  material->SetKeyword("_EMISSION", shine > 0.01f);
  // At full shine and the default factor of 2.5, the red 2.12 becomes 5.3.
  material->SetColor("_EmissionColor", colour * (shine * customIntesity));
}

void Signal::OnWake() {
  if (!carController) carController = Object().GetInParents<KVD_CarControllerV3>();
}

void Signal::Show(bool right, bool left) {
  bsag = right;
  bsol = left;
  if (sag) sag->SetActive(right);
  if (sol) sol->SetActive(left);
}

void Signal::OnUpdate() {
  // With a car bound, its state overwrites whatever sagIn, solIn, DortIn or OffIn set.
  if (carController) indicatorsOn = carController->indicatorsOn;
  // Time runs at double speed, so each whole number lasts half a second: even ones may show
  // arrows, odd ones hide both.
  time += 2 * Clock::DeltaTime();
  if (static_cast<long long>(time) % 2 != 0) {
    Show(false, false);
    return;
  }
  switch (indicatorsOn) {
    case IndicatorsOn::Right:
      Show(true, false);
      break;
    case IndicatorsOn::Left:
      Show(false, true);
      break;
    case IndicatorsOn::All:
      Show(true, true);
      break;
    case IndicatorsOn::Off:
      Show(false, false);
      break;
    case IndicatorsOn::American:
      break;
  }
}

void LightSettings::SetLight() { lightState = OrvanePrefs::GetInt("LightState", 1) == 1; }

int LightSettings::StoredDistance() { return std::max(OrvanePrefs::GetInt("LightDistance", kDefaultDistance), 1); }

// The fraction is cut off, so 45.9 stores 45. Listeners get the value read back with its lower
// limit: 0.4 stores 0 but announces 1.
void LightSettings::SetDistance(float value) {
  OrvanePrefs::SetInt("LightDistance", static_cast<int>(value));
  OrvanePrefs::Save();
  distanceChanged.Raise(StoredDistance());
}

}  // namespace zt
