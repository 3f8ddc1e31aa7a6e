#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class Environment;
class Light;
class Material;
class ParticleSystem;
class SceneObject;

/// One kind of weather. Systems compare them by identity.
struct WeatherType {
  std::string name;
  float clouds = 0.2f;  ///< 0..1 of the sky.
  float rain = 0;       ///< 0..1.
  float snow = 0;       ///< 0..1.
  float fog = 0;        ///< 0..1: pulls the fog in towards the camera.
  float dimming = 0;    ///< 0..1 of the sunlight that clouds take away.
};

enum class SunShadowType { None, Hard, Soft };
enum class SunShadowResolution { Low, Medium, High };

/// The city's sky, time of day and weather. It turns the sun, colours the sky, the ambient light and the fog, switches
/// the night lights and glow, and plays rain and snow around the camera. One per city scene.
class WeatherSystem : public Component {
 public:
  /// The system enabled last, or empty until a city has started its weather.
  static Ref<WeatherSystem> Instance();
  /// Raised whenever a system becomes the instance, for consumers that wait for it.
  static inline Event<> started;

  std::vector<Asset<WeatherType>> weatherTypes;
  const Asset<WeatherType>& CurrentWeather() const { return current_; }
  /// Blends to `type` over `blendSeconds`; raises `weatherChanged` once the change is made. Unknown types are added.
  void ChangeWeather(const Asset<WeatherType>& type);
  void ChangeWeather(int index) { ChangeWeather(weatherTypes.at(index)); }
  int CurrentIndex() const;
  Event<> weatherChanged;

  /// 0..1 of a day from midnight: 0.25 is six in the morning, 0.5 noon.
  float TimeOfDay() const { return timeOfDay_; }
  void SetTimeOfDay(float time);
  /// 0..23.
  int Hour() const;
  /// Raised when the whole hour changes, also when the time is set.
  Event<> hourChanged;

  /// On, the system changes the weather by itself every `weatherSeconds`.
  bool weatherGeneration = true;
  float weatherSeconds = 300;
  float dayLengthSeconds = 1440;  ///< Real seconds in a day of the city; 0 stops the clock.
  float blendSeconds = 6;

  SunShadowType sunShadowType = SunShadowType::Soft;
  SunShadowResolution sunShadowResolution = SunShadowResolution::High;
  bool sunShafts = false;

  Ref<Light> sun;
  Ref<Environment> environment;
  Ref<ParticleSystem> rain;  ///< Kept over the camera.
  Ref<ParticleSystem> snow;
  Ref<SceneObject> follow;  ///< What the rain and snow follow; the main camera when empty.

  /// Materials that glow at night, with their full glow.
  struct Glow {
    Asset<Material> material;
    Color color;
  };
  std::vector<Glow> nightGlow;
  /// Materials that whiten as snow settles: the ground, the greens and the props. Their emission rises towards
  /// `color` by day, less at night. None of them may glow at night as well.
  std::vector<Glow> snowCover;
  /// While set, the ambient light from above, in place of the sky's: tunnels and covered places.
  std::optional<Color> ambientOverride;
  /// Objects, such as lamps' lights, that are active only at night.
  std::vector<Ref<SceneObject>> nightObjects;

  /// The three interface objects that the settings show and hide.
  Ref<SceneObject> weatherButton;
  Ref<SceneObject> timeSlider;
  Ref<SceneObject> weatherDropdown;

  /// 0 at night, 1 in full day; between at dawn and dusk.
  float Daylight() const;
  /// How wet the roads are: follows the rain slowly. 0..1.
  float Wetness() const { return wetness_; }
  /// How much snow lies: follows the snowfall slowly. 0..1.
  float SnowCover() const { return settled_; }
  /// The blended rain and snow, 0..1.
  float Rain() const { return mix_.rain; }
  float Snow() const { return mix_.snow; }

  /// Applies the look at once, without waiting for the next frame.
  void Apply();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUpdate() override;

  Asset<WeatherType> current_;
  WeatherType from_;
  WeatherType mix_;
  float blend_ = 1;
  float timeOfDay_ = 0.45f;
  float sinceChange_ = 0;
  float wetness_ = 0;
  float settled_ = 0;
  int hour_ = -1;
  bool nightShown_ = false;
  bool nightKnown_ = false;
};

}  // namespace zt
