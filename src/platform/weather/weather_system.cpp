/*
 * Derives the look of the sky, light, fog and precipitation from the time of day and a blend
 * between two weathers. Each update advances the clock and the blend, may pick a new weather, and
 * then pushes the result into the sun, the environment, the materials and the particles. The
 * blended weather is the shared state that the look is built from, and a change starts from that
 * blend, so that interrupting one causes no jump. Wetness and settled snow chase it at slower
 * rates of their own.
 */
#include "platform/weather/weather_system.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"

namespace zt {

namespace {

// A static inside the function is built at the first call, so the order in which other statics
// start does not matter.
Ref<WeatherSystem>& Latest() {
  static Ref<WeatherSystem> latest;
  return latest;
}

/// The look of the sky at one height of the sun.
struct SkyKey {
  // The table's rows must rise in this value: SkyAt takes the first row that is not below the sun
  // and divides by the gap to the row before.
  float elevation;  ///< Degrees of the sun above the horizon.
  Color zenith, horizon, ground, sun, ambientSky, ambientGround;
  float sunIntensity;
};

// From deep night through dawn to full day; dusk reads the same table.
const SkyKey kSky[] = {
    {-18, Color(0.015f, 0.025f, 0.07f), Color(0.06f, 0.08f, 0.16f), Color(0.03f, 0.03f, 0.04f),
     Color(0.55f, 0.65f, 0.9f), Color(0.2f, 0.22f, 0.32f), Color(0.1f, 0.1f, 0.12f), 0.3f},
    {-4, Color(0.07f, 0.09f, 0.22f), Color(0.42f, 0.3f, 0.38f), Color(0.08f, 0.07f, 0.08f), Color(0.8f, 0.5f, 0.45f),
     Color(0.25f, 0.24f, 0.33f), Color(0.12f, 0.11f, 0.12f), 0.25f},
    {5, Color(0.2f, 0.28f, 0.52f), Color(0.98f, 0.6f, 0.36f), Color(0.22f, 0.18f, 0.17f), Color(1.0f, 0.62f, 0.36f),
     Color(0.45f, 0.42f, 0.48f), Color(0.26f, 0.22f, 0.2f), 0.75f},
    {18, Color(0.24f, 0.44f, 0.8f), Color(0.82f, 0.8f, 0.78f), Color(0.33f, 0.32f, 0.31f), Color(1.0f, 0.88f, 0.72f),
     Color(0.52f, 0.57f, 0.68f), Color(0.34f, 0.32f, 0.3f), 1.0f},
    {50, Color(0.2f, 0.42f, 0.82f), Color(0.7f, 0.82f, 0.94f), Color(0.36f, 0.37f, 0.38f), Color(1.0f, 0.96f, 0.88f),
     Color(0.56f, 0.62f, 0.72f), Color(0.36f, 0.35f, 0.34f), 1.15f},
};

Color Mix(Color a, Color b, float t) { return Lerp(a, b, t); }
/// Scales the brightness and keeps the alpha.
Color Dim(Color c, float factor) { return {c.r * factor, c.g * factor, c.b * factor, c.a}; }

// Blends the two rows around the elevation and holds the first and last rows beyond the table. At
// 11.5 degrees, between the rows for 5 and 18, t is 6.5 / 13 = 0.5.
SkyKey SkyAt(float elevation) {
  const int count = static_cast<int>(std::size(kSky));
  if (elevation <= kSky[0].elevation) return kSky[0];
  for (int i = 1; i < count; ++i) {
    if (elevation <= kSky[i].elevation) {
      const SkyKey& a = kSky[i - 1];
      const SkyKey& b = kSky[i];
      float t = (elevation - a.elevation) / (b.elevation - a.elevation);
      return {elevation,
              Mix(a.zenith, b.zenith, t),
              Mix(a.horizon, b.horizon, t),
              Mix(a.ground, b.ground, t),
              Mix(a.sun, b.sun, t),
              Mix(a.ambientSky, b.ambientSky, t),
              Mix(a.ambientGround, b.ambientGround, t),
              Lerp(a.sunIntensity, b.sunIntensity, t)};
    }
  }
  return kSky[count - 1];
}

WeatherType Between(const WeatherType& a, const WeatherType& b, float t) {
  // Copying the target first gives the mix its name from the start of the blend; only the five
  // amounts are interpolated.
  WeatherType mix = b;
  mix.clouds = Lerp(a.clouds, b.clouds, t);
  mix.rain = Lerp(a.rain, b.rain, t);
  mix.snow = Lerp(a.snow, b.snow, t);
  mix.fog = Lerp(a.fog, b.fog, t);
  mix.dimming = Lerp(a.dimming, b.dimming, t);
  return mix;
}

// A sine over the day: 0 degrees at 0.25 and 0.75, 62 at noon and -62 at midnight.
float SunElevation(float timeOfDay) { return std::sin((timeOfDay - 0.25f) * 2 * kPi) * 62; }

}  // namespace

Ref<WeatherSystem> WeatherSystem::Instance() { return Latest(); }

// Starts with the current weather in full, without a blend. The instance is set and the look
// applied before `started` is raised, so listeners find both ready.
void WeatherSystem::OnEnable() {
  Latest() = this;
  if (!current_ && !weatherTypes.empty()) current_ = weatherTypes.front();
  if (current_) from_ = mix_ = *current_;
  blend_ = 1;
  Apply();
  started.Raise();
}

void WeatherSystem::OnDisable() {
  // A system enabled later may have taken the place already, and must keep it.
  if (Latest().Get() == this) Latest() = {};
}

int WeatherSystem::CurrentIndex() const {
  auto found = std::find(weatherTypes.begin(), weatherTypes.end(), current_);
  return found == weatherTypes.end() ? -1 : static_cast<int>(found - weatherTypes.begin());
}

void WeatherSystem::ChangeWeather(const Asset<WeatherType>& type) {
  if (!type) return;
  if (std::find(weatherTypes.begin(), weatherTypes.end(), type) == weatherTypes.end()) weatherTypes.push_back(type);
  // Starting from the mix on show keeps a change smooth when it interrupts another: halfway from
  // clouds 0.2 to 0.8, the next blend begins at 0.5.
  from_ = mix_;
  current_ = type;
  // Without a blend time the change is complete at once, and OnUpdate then skips its division by
  // `blendSeconds`.
  blend_ = blendSeconds > 0 ? 0 : 1;
  sinceChange_ = 0;
  // Listeners already see the new CurrentWeather(), but Rain() and Snow() give the old mix until
  // the next Apply().
  weatherChanged.Raise();
}

// The time 0.45 gives 10.8, thus hour 10.
int WeatherSystem::Hour() const { return Clamp(FloorToInt(timeOfDay_ * 24), 0, 23); }

void WeatherSystem::SetTimeOfDay(float time) {
  timeOfDay_ = Repeat(time, 1);
  // `hour_` starts at -1, so the first call raises the event whatever the hour.
  if (Hour() != hour_) {
    hour_ = Hour();
    hourChanged.Raise();
  }
}

// Rises from 0 with the sun 6 degrees below the horizon to 1 at 10 degrees above; at 2 degrees it
// is 0.5.
float WeatherSystem::Daylight() const { return Clamp01((SunElevation(timeOfDay_) + 6) / 16); }

void WeatherSystem::OnUpdate() {
  float dt = Clock::DeltaTime();
  if (dayLengthSeconds > 0) SetTimeOfDay(timeOfDay_ + dt / dayLengthSeconds);
  if (blend_ < 1) blend_ = std::min(1.0f, blend_ + dt / blendSeconds);
  sinceChange_ += dt;
  // With a single type that is already current, the loop below would never find another.
  if (weatherGeneration && weatherTypes.size() > 1 && sinceChange_ >= weatherSeconds) {
    Asset<WeatherType> next = current_;
    while (next == current_) next = Rng().Pick(weatherTypes);
    ChangeWeather(next);
  }
  Apply();
}

void WeatherSystem::Apply() {
  if (current_) mix_ = Between(from_, *current_, blend_);
  // Roads dry four times slower than they wet.
  float dt = Clock::DeltaTime();
  // Snow wets the roads half as much as rain: full snow alone leads to 0.5.
  float wetTarget = std::max(mix_.rain, mix_.snow * 0.5f);
  wetness_ = MoveTowards(wetness_, wetTarget, dt / (wetTarget > wetness_ ? 20.0f : 80.0f));
  // Snow settles in half a minute and takes two to melt.
  settled_ = MoveTowards(settled_, mix_.snow, dt / (mix_.snow > settled_ ? 30.0f : 120.0f));

  float elevation = SunElevation(timeOfDay_);
  SkyKey sky = SkyAt(elevation);
  // Dimming 0.6 with full rain adds up to 1.1; the clamp keeps the factors of the form 1 -
  // overcast below from turning negative.
  float overcast = Clamp01(mix_.dimming + mix_.rain * 0.5f + mix_.snow * 0.3f);
  Color grey = Mix(Color(0.6f, 0.63f, 0.67f), Color(0.08f, 0.09f, 0.11f), 1 - Daylight());
  Color horizon = Mix(sky.horizon, grey, overcast * 0.8f);
  Color zenith = Mix(sky.zenith, Dim(grey, 0.85f), overcast * 0.85f);

  if (sun) {
    // The sun keeps the light until 2 degrees below the horizon, and its pitch is held at 4
    // degrees or more, so that the light never comes from level or from beneath.
    bool day = elevation > -2;
    // By night the light is the moon's, high in the other half of the sky.
    float pitch = day ? std::max(elevation, 4.0f) : 42;
    float yaw = day ? (timeOfDay_ < 0.5f ? -70.0f : -110.0f) + (timeOfDay_ - 0.5f) * 180 : 130;
    sun->Object().SetRotation(Euler(pitch, yaw, 0));
    sun->color = sky.sun;
    sun->intensity = sky.sunIntensity * (1 - overcast * 0.6f);
    sun->shadows = sunShadowType != SunShadowType::None;
    // A covered sky softens the shadows: soft ones fall from 0.65 to about 0.2 under full
    // overcast.
    sun->shadowStrength = (sunShadowType == SunShadowType::Hard ? 0.85f : 0.65f) * (1 - overcast * 0.7f);
  }
  if (environment) {
    // An override is taken as it is, without the grey of the weather.
    environment->ambientSky = ambientOverride.value_or(Mix(sky.ambientSky, grey, overcast * 0.5f));
    environment->ambientGround = sky.ambientGround;
    environment->fog = true;
    environment->fogColor = horizon;
    // Rain and snow thicken the fog too. Fog 0.5 with full rain gives 0.8, which moves the start
    // from 0.3 to 0.076 and the end from 1 to 0.56.
    environment->fogStart = Lerp(0.3f, 0.02f, mix_.fog + mix_.rain * 0.3f + mix_.snow * 0.4f);
    environment->fogEnd = Lerp(1.0f, 0.45f, mix_.fog + mix_.rain * 0.3f + mix_.snow * 0.4f);
    if (const Asset<Material>& material = environment->sky) {
      material->SetColor("_ZenithColor", zenith);
      material->SetColor("_HorizonColor", horizon);
      // Below the horizon the sky meets the fog, so that the city's edge fades out rather than into a dark band.
      material->SetColor("_GroundColor", Mix(horizon, sky.ground, 0.35f));
      material->SetColor("_CloudColor", Mix(Color(1, 0.97f, 0.95f), grey, overcast) * Mix(sky.sun, sky.horizon, 0.5f));
      material->SetFloat("_Clouds", Clamp01(mix_.clouds + overcast * 0.5f));
      // Stars are out only while Daylight() is below 0.5, and overcast hides them.
      material->SetFloat("_Stars", Clamp01(1 - Daylight() * 2) * (1 - overcast));
      material->SetFloat("_SunDisc", elevation > -3 ? 1 - overcast : 0);
    }
  }

  float night = 1 - Daylight();
  for (const Glow& glow : nightGlow) {
    if (!glow.material) continue;
    glow.material->SetKeyword("_EMISSION", night > 0.01f);
    glow.material->SetColor("_EmissionColor", Dim(glow.color, night * 0.85f));
  }
  // Emission shows without any light on it, so at night the snow keeps just 0.3 of its strength
  // and does not glow in the dark.
  const float whiten = settled_ * (0.3f + 0.7f * Daylight());
  // This writes the same keyword and colour as the loop above, so for a material in both lists the
  // snow's values would win.
  for (const Glow& cover : snowCover) {
    if (!cover.material) continue;
    cover.material->SetKeyword("_EMISSION", whiten > 0.01f);
    cover.material->SetColor("_EmissionColor", Dim(cover.color, whiten));
  }
  bool showNight = night > 0.5f;
  // The objects are switched only when night begins or ends; `nightKnown_` forces the first pass,
  // when no earlier state exists.
  if (!nightKnown_ || showNight != nightShown_) {
    nightKnown_ = true;
    nightShown_ = showNight;
    SetAllActive(nightObjects, showNight);
  }

  Ref<SceneObject> around = follow;
  if (!around) {
    if (Ref<Camera> camera = Camera::Main()) around = &camera->Object();
  }
  // Places one particle system ahead of and above what it follows, sets its rate, and starts or
  // stops it. Without anything to follow, the particles stay where they are.
  auto precipitate = [&](const Ref<ParticleSystem>& particles, float amount, float rate) {
    if (!particles) return;
    if (around) particles->Object().SetPosition(around->Position() + around->Forward() * 6.0f + Vec3(0, 10, 0));
    particles->settings.rate = amount * rate;
    // Amounts up to 0.02 count as none, so the tail of a blend does not keep the particles
    // playing.
    bool on = amount > 0.02f;
    if (on && !particles->IsPlaying()) particles->Play();
    if (!on && particles->IsPlaying()) particles->Stop();
  };
  // Half rain emits at a rate of 450, half snow at 130.
  precipitate(rain, mix_.rain, 900);
  precipitate(snow, mix_.snow, 260);
}

}  // namespace zt
