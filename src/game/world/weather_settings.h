#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine_handle.h"
#include "game/core/singleton.h"

namespace zt {

class Material;
class Routine;
class SceneObject;
class Slider;
class Text;
class WeatherSystem;
struct WeatherType;

/// Starts the city's weather once the local player's car exists, and shows or hides its settings.
class EnviromentWeatherCycleManager : public SingletonBehaviour<EnviromentWeatherCycleManager> {
 public:
  Ref<WeatherSystem> weatherSystem;
  Ref<SceneObject> cam;

  void StartWeather(const std::string& carname);
  void OpenEnviromentSettings();
  void CloseEnviromentSettings();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// The shadow levels 0..3 as the sun and its light take them.
void ApplyShadowLevel(WeatherSystem& weather, int level);

/// The weather settings panel: weather generation and the sun's shadow quality.
class WeatherGraphicSettings : public Component {
 public:
  std::map<int, Ref<Text>> shadowQualityTexts;
  Ref<Text> currentShadowText;
  Ref<SceneObject> WeatherGenerationTick;

  static bool WeatherGenerationEnabled();
  static void SetWeatherGenerationEnabled(bool enabled);
  static int WeatherSunShadowQuality();
  static void SetWeatherSunShadowQuality(int level);

  void StartControl();
  /// The default shadow level of the graphics quality.
  static int QualityForShadow();
  void ChangeWeatherGeneration();
  void ChangeSunShadowQuality(int step);
  void ChangeShadowQualityWeather();
  /// Bound to the graphics options' quality change.
  void OnChangeQuality();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void ShowLevel();
};

/// Applies the stored weather settings once the weather system exists, and the sun's shadows again whenever the
/// player picks another quality, so that a level switched to a quality shows the sun as one started at it.
class ResollutionForWeather : public Component {
 public:
  static void ChangeSettings(int shadowLevel);
  /// The level that applies at start when the player chose none.
  static int LevelForQuality(int quality);
  /// The player's own level where one is stored, else the quality's.
  static int ShadowLevel();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  /// A change of quality resets a stored level to the quality's own, as the settings panel does.
  void OnChangeQuality();
  static Routine Apply(Ref<ResollutionForWeather> self);
};

/// The weather picker: one tick per weather type, and a slider for the time of day.
class WeatherOptionsChange : public Component {
 public:
  std::vector<Ref<SceneObject>> weatherTicks;
  Ref<Slider> timeSlider;
  int weatherIndex = 0;
  Ref<SceneObject> currentWeatherTick;

  void ChangeWeather(int index);
  void UpdateTimeSlider();
  void CalculateTimeSlider(float value);
  void OnWeatherChange();

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  static Routine Begin(Ref<WeatherOptionsChange> self);
  void MoveTick(int index);
};

/// Makes the roads look wet while a rainy weather type is on, blending at each whole hour of the weather clock.
class MaterialUpdateForWeather : public Component {
 public:
  Asset<Material> asphaltMaterial;
  Asset<Material> floorMaterial;
  float defaultAsphalt = 0.2f, rainyAsphalt = 0.85f, asphaltChangeTime = 8;
  float defaultFloor = 0.1f, rainyFloor = 0.6f, floorChangeTime = 8;
  std::vector<Asset<WeatherType>> rainyWeathers;
  Asset<WeatherType> currentWeather;

  void UpdateMaterials();

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  static Routine Begin(Ref<MaterialUpdateForWeather> self);
  static Routine BlendAsphalt(Ref<MaterialUpdateForWeather> self, float target);
  static Routine BlendFloor(Ref<MaterialUpdateForWeather> self, float target);
  bool IsRainy(const Asset<WeatherType>& type) const;

  RoutineHandle asphaltBlend_;
  RoutineHandle floorBlend_;
};

}  // namespace zt
