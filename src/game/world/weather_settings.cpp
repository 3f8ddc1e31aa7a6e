/*
 * Keeps the weather system in step with the stored settings, the settings panel, the weather
 * picker and the road materials. The two weather settings live in Prefs; the panel writes them and
 * applies them to a running system, while ResollutionForWeather applies them when a level starts
 * and on a change of quality. Both routes end in ApplyShadowLevel, which turns a level into sun
 * settings. Components that need the weather system at start wait in a routine until its instance
 * exists, and later calls look the instance up again and do nothing without it. Listeners added to
 * the weather and quality events are removed in OnDestroy.
 */
#include "game/world/weather_settings.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/ui/settings/menu_options_graphics.h"
#include "platform/weather/weather_system.h"

namespace zt {

namespace {

constexpr const char* kGenerationKey = "WeatherGenerationEnabled";
// Whether this key exists matters as much as its value: without it the shadow level follows the
// graphics quality, with it the stored level counts.
constexpr const char* kShadowKey = "WeatherSunShadowQuality";

}  // namespace

// Starting the weather.

void EnviromentWeatherCycleManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate leaves before it adds a listener, so only the surviving manager is registered with
  // the weather system.
  if (IsDuplicate()) return;
  // Nothing is done on a change; the listener only keeps the system's event in use while the manager lives.
  if (weatherSystem) weatherSystem->weatherChanged.Add(this, [] {});
}

void EnviromentWeatherCycleManager::OnDestroy() {
  if (weatherSystem) weatherSystem->weatherChanged.RemoveAll(this);
  SingletonBehaviour::OnDestroy();
}

// The name passed in is not used; any call switches the weather object on.
void EnviromentWeatherCycleManager::StartWeather(const std::string&) {
  if (weatherSystem) weatherSystem->Object().SetActive(true);
}

void EnviromentWeatherCycleManager::OpenEnviromentSettings() {
  if (!weatherSystem) return;
  SetAllActive({weatherSystem->weatherButton, weatherSystem->timeSlider, weatherSystem->weatherDropdown}, true);
}

void EnviromentWeatherCycleManager::CloseEnviromentSettings() {
  if (!weatherSystem) return;
  SetAllActive({weatherSystem->weatherButton, weatherSystem->timeSlider, weatherSystem->weatherDropdown}, false);
}

// Shadow levels.

void ApplyShadowLevel(WeatherSystem& weather, int level) {
  struct Row {
    SunShadowType type;
    SunShadowResolution resolution;
    bool shafts;
    bool lightShadows;
  };
  // The row number is the shadow level. Level 0 turns shadows off both in the weather system and
  // on the light, levels 1 to 3 raise the resolution of soft shadows, and only level 3 adds sun
  // shafts. A new row also needs the bound below raised.
  static const Row kRows[] = {
      {SunShadowType::None, SunShadowResolution::Low, false, false},
      {SunShadowType::Soft, SunShadowResolution::Low, false, true},
      {SunShadowType::Soft, SunShadowResolution::Medium, false, true},
      {SunShadowType::Soft, SunShadowResolution::High, true, true},
  };
  // Guards the table index. A level outside 0..3, as Prefs could hold, leaves the sun as it was.
  if (level < 0 || level > 3) return;
  const Row& row = kRows[level];
  weather.sunShadowType = row.type;
  weather.sunShadowResolution = row.resolution;
  weather.sunShafts = row.shafts;
  if (weather.sun) weather.sun->shadows = row.lightShadows;
}

// A missing key counts as enabled, and a stored value other than 1 as disabled.
bool WeatherGraphicSettings::WeatherGenerationEnabled() { return Prefs::GetInt(kGenerationKey, 1) == 1; }
void WeatherGraphicSettings::SetWeatherGenerationEnabled(bool enabled) {
  Prefs::SetInt(kGenerationKey, enabled ? 1 : 0);
}
// A missing key reads as 0, the same as a stored level 0, so callers that must tell them apart ask
// Prefs::HasKey first.
int WeatherGraphicSettings::WeatherSunShadowQuality() { return Prefs::GetInt(kShadowKey, 0); }
void WeatherGraphicSettings::SetWeatherSunShadowQuality(int level) { Prefs::SetInt(kShadowKey, level); }

// Whatever the quality, the result lies in 0..3 and so is a row that ApplyShadowLevel accepts.
int WeatherGraphicSettings::QualityForShadow() {
  switch (Database::Instance().QualityLevel()) {
    case 0:
      return 0;
    case 2:
      return 1;
    case 4:
      return 2;
    default:
      return 3;
  }
}

// Copies the caption from the label filed under the stored level, so the level must be stored
// before this is called. With no label for that level the old caption stays.
void WeatherGraphicSettings::ShowLevel() {
  auto label = shadowQualityTexts.find(WeatherSunShadowQuality());
  if (currentShadowText && label != shadowQualityTexts.end() && label->second) {
    currentShadowText->text = label->second->text;
  }
}

void WeatherGraphicSettings::OnWake() {
  MenuOptionsGraphics::QualityChanged.Add(this, &WeatherGraphicSettings::OnChangeQuality);
}

// The event belongs to the class and outlives this panel, so a listener left behind would point at
// a destroyed component.
void WeatherGraphicSettings::OnDestroy() { MenuOptionsGraphics::QualityChanged.RemoveAll(this); }

void WeatherGraphicSettings::StartControl() {
  if (WeatherGenerationTick) WeatherGenerationTick->SetActive(WeatherGenerationEnabled());
  // The first opening stores the quality's default. From then on
  // ResollutionForWeather::ShadowLevel finds a key and uses the stored level instead of its own
  // mapping.
  if (!Prefs::HasKey(kShadowKey)) SetWeatherSunShadowQuality(QualityForShadow());
  ShowLevel();
}

void WeatherGraphicSettings::ChangeWeatherGeneration() {
  bool enabled = !WeatherGenerationEnabled();
  SetWeatherGenerationEnabled(enabled);
  // Without a running system only the preference changes; ResollutionForWeather::Apply reads it
  // once a system appears.
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->weatherGeneration = enabled;
  if (WeatherGenerationTick) WeatherGenerationTick->SetActive(enabled);
}

// Made for steps of +1 and -1, with labels keyed 0 to count - 1. With four labels, level 3 and
// step 1 give 4, which wraps to 0; level 0 and step -1 give -1, which wraps to 3.
void WeatherGraphicSettings::ChangeSunShadowQuality(int step) {
  int count = static_cast<int>(shadowQualityTexts.size());
  int level = WeatherSunShadowQuality() + step;
  if (level == count) level = 0;
  if (level == -1) level = count - 1;
  // Stored first, because the two calls below read the level back from Prefs.
  SetWeatherSunShadowQuality(level);
  ShowLevel();
  ChangeShadowQualityWeather();
}

void WeatherGraphicSettings::ChangeShadowQualityWeather() {
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) ApplyShadowLevel(*weather, WeatherSunShadowQuality());
}

// The new quality overrides a level the player picked by hand.
void WeatherGraphicSettings::OnChangeQuality() {
  SetWeatherSunShadowQuality(QualityForShadow());
  ShowLevel();
  ChangeShadowQualityWeather();
}

// The stored settings at the start of a city.

int ResollutionForWeather::LevelForQuality(int quality) {
  switch (quality) {
    case 2:
      return 1;
    case 3:
      return 0;
    case 4:
      return 2;
    case 5:
      return 3;
    default:
      return 0;
  }
}

void ResollutionForWeather::ChangeSettings(int shadowLevel) {
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) ApplyShadowLevel(*weather, shadowLevel);
}

int ResollutionForWeather::ShadowLevel() {
  return Prefs::HasKey(kShadowKey) ? WeatherGraphicSettings::WeatherSunShadowQuality()
                                   : LevelForQuality(Database::Instance().QualityLevel());
}

void ResollutionForWeather::OnStart() {
  // The level's settings raise the first, the main menu's options the second.
  LevelLoader::qualityChangedButton.Add(this, &ResollutionForWeather::OnChangeQuality);
  MenuOptionsGraphics::QualityChanged.Add(this, &ResollutionForWeather::OnChangeQuality);
  StartRoutine(Apply(this));
}

void ResollutionForWeather::OnDestroy() {
  LevelLoader::qualityChangedButton.RemoveAll(this);
  MenuOptionsGraphics::QualityChanged.RemoveAll(this);
}

void ResollutionForWeather::OnChangeQuality() {
  // Only an existing key is rewritten. Without one nothing is stored, so ShadowLevel goes on
  // deriving the level from the quality.
  if (Prefs::HasKey(kShadowKey)) {
    WeatherGraphicSettings::SetWeatherSunShadowQuality(WeatherGraphicSettings::QualityForShadow());
  }
  ChangeSettings(ShadowLevel());
}

Routine ResollutionForWeather::Apply(Ref<ResollutionForWeather>) {
  // The system may appear later than this component, so the routine checks again until there is an
  // instance, and only then fetches it.
  co_await Until([] { return static_cast<bool>(WeatherSystem::Instance()); });
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  weather->weatherGeneration = WeatherGraphicSettings::WeatherGenerationEnabled();
  ChangeSettings(ShadowLevel());
}

// The weather picker.

void WeatherOptionsChange::OnStart() { StartRoutine(Begin(this)); }

Routine WeatherOptionsChange::Begin(Ref<WeatherOptionsChange> self) {
  co_await Until([] { return static_cast<bool>(WeatherSystem::Instance()); });
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  // A negative index, when the system reports no listed weather, is taken as 0, so the first tick
  // is lit.
  self->weatherIndex = std::max(0, weather->CurrentIndex());
  // All ticks go off first, since the scene may have left several on; MoveTick later switches off
  // only the one it remembers.
  SetAllActive(self->weatherTicks, false);
  if (self->weatherIndex < static_cast<int>(self->weatherTicks.size())) {
    self->currentWeatherTick = self->weatherTicks[self->weatherIndex];
    if (self->currentWeatherTick) self->currentWeatherTick->SetActive(true);
  }
  if (self->timeSlider) {
    self->timeSlider->onValueChanged.Add(self, &WeatherOptionsChange::CalculateTimeSlider);
    // The range is set before the value, so the time of day is placed on the final scale.
    self->timeSlider->SetMaxValue(0.995f);
    self->timeSlider->SetValue(weather->TimeOfDay());
  }
  weather->hourChanged.Add(self, &WeatherOptionsChange::UpdateTimeSlider);
  weather->weatherChanged.Add(self, &WeatherOptionsChange::OnWeatherChange);
}

void WeatherOptionsChange::OnDestroy() {
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) {
    weather->hourChanged.RemoveAll(this);
    weather->weatherChanged.RemoveAll(this);
  }
}

// The index must not be negative, as only the upper end is checked here. An index past the last
// tick is still remembered, but leaves no tick lit.
void WeatherOptionsChange::MoveTick(int index) {
  weatherIndex = index;
  if (currentWeatherTick) currentWeatherTick->SetActive(false);
  currentWeatherTick = index < static_cast<int>(weatherTicks.size()) ? weatherTicks[index] : Ref<SceneObject>();
  if (currentWeatherTick) currentWeatherTick->SetActive(true);
}

void WeatherOptionsChange::ChangeWeather(int index) {
  if (index == weatherIndex) return;
  // Moved first, so that the system's change event finds the tick already in place.
  MoveTick(index);
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->ChangeWeather(index);
}

// After ChangeWeather the indices already agree and nothing happens; the tick moves here when the
// weather was changed elsewhere. A negative index keeps the present tick.
void WeatherOptionsChange::OnWeatherChange() {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  if (!weather) return;
  int index = weather->CurrentIndex();
  if (index >= 0 && index != weatherIndex) MoveTick(index);
}

void WeatherOptionsChange::CalculateTimeSlider(float value) {
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->SetTimeOfDay(value);
}

void WeatherOptionsChange::UpdateTimeSlider() {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  // Set without notifying, otherwise the slider would call CalculateTimeSlider and write the time
  // back into the system that has just reported it.
  if (weather && timeSlider) timeSlider->SetValueWithoutNotify(weather->TimeOfDay());
}

// Wet roads.

void MaterialUpdateForWeather::OnWake() {
  // The blends write into the material itself, so values left from an earlier rain are reset to
  // the dry ones here.
  if (asphaltMaterial) {
    asphaltMaterial->SetFloat("_GlossMapScale", defaultAsphalt);
    asphaltMaterial->SetFloat("_Metallic", defaultAsphalt);
  }
  if (floorMaterial) floorMaterial->SetFloat("_GlossMapScale", defaultFloor);
}

void MaterialUpdateForWeather::OnStart() { StartRoutine(Begin(this)); }

Routine MaterialUpdateForWeather::Begin(Ref<MaterialUpdateForWeather> self) {
  co_await Until([] { return static_cast<bool>(WeatherSystem::Instance()); });
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  weather->hourChanged.Add(self, &MaterialUpdateForWeather::UpdateMaterials);
  self->currentWeather = weather->CurrentWeather();
}

void MaterialUpdateForWeather::OnDestroy() {
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->hourChanged.RemoveAll(this);
}

bool MaterialUpdateForWeather::IsRainy(const Asset<WeatherType>& type) const {
  return std::find(rainyWeathers.begin(), rainyWeathers.end(), type) != rainyWeathers.end();
}

void MaterialUpdateForWeather::UpdateMaterials() {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  if (!weather) return;
  const Asset<WeatherType>& next = weather->CurrentWeather();
  // This runs on the hour event, so most calls can find the same weather and end here.
  if (next == currentWeather) return;
  // Only a crossing between dry and rainy starts a blend. Going from one listed rainy type to
  // another just updates currentWeather.
  if (IsRainy(next) != IsRainy(currentWeather)) {
    // Running blends are stopped first, or the old and new routines would both write the same
    // properties each frame. The new ones start from the material's present values, so a blend cut
    // short turns round without a jump.
    asphaltBlend_.Stop();
    floorBlend_.Stop();
    bool rainy = IsRainy(next);
    asphaltBlend_ = StartRoutine(BlendAsphalt(this, rainy ? rainyAsphalt : defaultAsphalt));
    floorBlend_ = StartRoutine(BlendFloor(this, rainy ? rainyFloor : defaultFloor));
  }
  // Updated last, because the comparison above still needs the previous weather.
  currentWeather = next;
}

// Moves gloss and metallic from their present values to one shared target. From 0.2 to 0.85 over 8
// seconds, t is 0.5 after 4 seconds and both stand at 0.525.
Routine MaterialUpdateForWeather::BlendAsphalt(Ref<MaterialUpdateForWeather> self, float target) {
  Asset<Material> material = self->asphaltMaterial;
  if (!material) co_return;
  float gloss = material->GetFloat("_GlossMapScale"), metallic = material->GetFloat("_Metallic");
  // The condition keeps t below 1, so the unclamped blend cannot overshoot. A change time of 0
  // skips the loop, and with it the division, and the target is set at once.
  for (float elapsed = 0; elapsed < self->asphaltChangeTime; elapsed += Clock::DeltaTime()) {
    float t = elapsed / self->asphaltChangeTime;
    material->SetFloat("_GlossMapScale", LerpUnclamped(gloss, target, t));
    material->SetFloat("_Metallic", LerpUnclamped(metallic, target, t));
    co_await NextFrame();
  }
  // The loop ends before t reaches 1, so the exact target is written here.
  material->SetFloat("_GlossMapScale", target);
  material->SetFloat("_Metallic", target);
}

// Works like BlendAsphalt with its own duration, but touches only the gloss. From 0.1 to 0.6 over
// 8 seconds it stands at 0.225 after 2 seconds.
Routine MaterialUpdateForWeather::BlendFloor(Ref<MaterialUpdateForWeather> self, float target) {
  Asset<Material> material = self->floorMaterial;
  if (!material) co_return;
  float gloss = material->GetFloat("_GlossMapScale");
  for (float elapsed = 0; elapsed < self->floorChangeTime; elapsed += Clock::DeltaTime()) {
    material->SetFloat("_GlossMapScale", LerpUnclamped(gloss, target, elapsed / self->floorChangeTime));
    co_await NextFrame();
  }
  material->SetFloat("_GlossMapScale", target);
}

}  // namespace zt
