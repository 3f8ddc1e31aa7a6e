/*
 * Controls what lights the scene: the tunnel fade, reflections by the hour, a stand-alone day
 * cycle, sky and probe switches, and a bloom effect. Most of it meets in shared state, either the
 * current Environment or the WeatherSystem, whose ambient override takes precedence here when a
 * weather system exists. Tunnel zones feed a list in ChangeColorInTunnel, which starts a routine
 * when the list gains its first zone or loses its last, and that routine awaits the blends of
 * ChangeSkyColor. Bloom works apart from this, on the rendered picture.
 */
#include "game/world/sky_and_tunnels.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/environment.h"
#include "engine/render/graphics.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"
#include "engine/scene/layers.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/world/world_utilities.h"
#include "platform/weather/weather_system.h"

namespace zt {

// Tunnels.

Routine ChangeSkyColor::Blend(Ref<ChangeSkyColor> self, Color from, Color to) {
  // Each step starts from the previous result, so the blend runs ahead of a straight line. Going
  // from 0 to 1 with duration 1 and steps of 0.25, the values are 0, 0.25, 0.625, 0.906 and 1,
  // where a straight blend would be at 0.5 halfway. Speed scales the time: 2 halves the length of
  // the fade.
  Color start = from;
  for (float t = 0; t <= self->duration; t += Clock::DeltaTime() * self->speed) {
    Color blend = Lerp(start, to, t / self->duration);
    start = blend;
    if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) {
      weather->ambientOverride = blend;
    } else {
      Environment::Current().ambientSky = blend;
    }
    co_await NextFrame();
  }
}

Routine ChangeSkyColor::ChangeColor(Ref<ChangeSkyColor> self) {
  if (self->directionalLight) self->directionalLight->SetActive(false);
  co_await Blend(self, self->normalColor, self->tunnelColor);
  // The loop in Blend ends once t passes the duration, which can be before the share reaches 1, so
  // the exact tunnel colour is set here.
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->ambientOverride = self->tunnelColor;
  co_await NextFrame();
}

Routine ChangeSkyColor::ChangeBackColor(Ref<ChangeSkyColor> self) {
  if (self->directionalLight) self->directionalLight->SetActive(true);
  co_await Blend(self, self->tunnelColor, self->normalColor);
  // Back in the open the sky lights the scene again.
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->ambientOverride.reset();
}

// Zones may overlap. Entering A starts the fade, entering B just adds to the list, and leaving A
// changes nothing while B remains. The duplicate test matters because RemoveTriggerObject erases a
// zone once and for all, without counting entries.
void ChangeColorInTunnel::AddTriggerObject(SceneObject& zone) {
  if (std::find(triggerObjects.begin(), triggerObjects.end(), Ref<SceneObject>(&zone)) == triggerObjects.end()) {
    triggerObjects.push_back(&zone);
  }
  if (!triggerObjects.empty() && !tunnelState) {
    // A fade still running the other way must stop first, or both routines would write the ambient
    // colour in the same frames.
    StopAllRoutines();
    StartRoutine(IntoTunnel(this));
    tunnelState = true;
  }
}

void ChangeColorInTunnel::RemoveTriggerObject(SceneObject& zone) {
  std::erase(triggerObjects, Ref<SceneObject>(&zone));
  if (triggerObjects.empty() && tunnelState) {
    StopAllRoutines();
    StartRoutine(OutOfTunnel(this));
    tunnelState = false;
  }
}

Routine ChangeColorInTunnel::IntoTunnel(Ref<ChangeColorInTunnel> self) {
  if (!self->changeSkyColor) co_return;
  self->changeSkyColor->Object().SetActive(true);
  co_await ChangeSkyColor::ChangeColor(self->changeSkyColor);
  self->changeSkyColor->Object().SetActive(false);
  Environment::Current().ambientIntensity = 1.2f;
}

Routine ChangeColorInTunnel::OutOfTunnel(Ref<ChangeColorInTunnel> self) {
  if (!self->changeSkyColor) co_return;
  self->changeSkyColor->Object().SetActive(true);
  co_await ChangeSkyColor::ChangeBackColor(self->changeSkyColor);
  self->changeSkyColor->Object().SetActive(false);
  Environment::Current().ambientIntensity = 1.2f;
  self->DynamicGITest();
}

// The two test starters run a fade directly and leave tunnelState and the zone list as they are.
void ChangeColorInTunnel::StartChangeTest() { StartRoutine(IntoTunnel(this)); }
void ChangeColorInTunnel::StartChangeBackTest() { StartRoutine(OutOfTunnel(this)); }

void ChangeColorInTunnel::DynamicGITest() {
  // The environment light follows the atmosphere in every frame; applying the weather now refreshes it at once.
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->Apply();
}

void ChangeColorInTunnel::ChangeEnvironment() { Log::Info("{}", tunnelState ? "Ambient: tunnel" : "Ambient: sky"); }

// Reflections by the hour.

void DailyReflectionUpdater::OnStart() { StartRoutine(Begin(this)); }

Routine DailyReflectionUpdater::Begin(Ref<DailyReflectionUpdater> self) {
  co_await Until([] { return static_cast<bool>(WeatherSystem::Instance()); });
  // The event reports later changes of hour, so the update right after subscribing is what sets
  // the reflections for the present hour.
  WeatherSystem::Instance()->hourChanged.Add(self, &DailyReflectionUpdater::UpdateReflection);
  self->UpdateReflection();
}

void DailyReflectionUpdater::OnDestroy() {
  if (Ref<WeatherSystem> weather = WeatherSystem::Instance()) weather->hourChanged.RemoveAll(this);
}

void DailyReflectionUpdater::UpdateReflection() {
  Ref<WeatherSystem> weather = WeatherSystem::Instance();
  if (!weather) return;
  int hour = weather->Hour();
  auto listed = [hour](const std::vector<int>& hours) {
    return std::find(hours.begin(), hours.end(), hour) != hours.end();
  };
  // Night wins if an hour is in both lists, and an hour in neither counts as day. With the default
  // lists, 19 is twilight, 20 is night, and 8 to 17 are day.
  bool night = listed(nightHours);
  bool twilight = !night && listed(riseandsetHours);
  if (NightReflection) NightReflection->SetActive(night);
  if (SunSetAndRiseReflection) SunSetAndRiseReflection->SetActive(twilight);
  if (DayReflection) DayReflection->SetActive(!night && !twilight);
}

// A day without the weather system.

std::string DayNightController::ClockText(float timeOfDay) {
  // A share of 0.53125 is 765 minutes, which gives 12 hours and a rest of 45: "12:45".
  float minutes = timeOfDay * 24 * 60;
  int hours = FloorToInt(minutes / 60);
  int rest = FloorToInt(std::fmod(minutes, 60.0f));
  return fmt::format("{:02}:{:02}", hours, rest);
}

void DayNightController::OnUpdate() {
  timeOfDay += Clock::DeltaTime() / dayDuration;
  if (timeOfDay > 1) timeOfDay = 0;
  if (directionalLight) directionalLight->Object().SetRotation(Euler(timeOfDay * 360, 0, 0));
  Atmosphere& atmosphere = Environment::Current();
  // With a dayDuration of 60, the sunset sky shows for the first 7.5 seconds, the day sky until
  // 24, the sunset sky again until 30, and the night sky for the rest.
  atmosphere.sky = timeOfDay < 0.125f ? sunSetSkyBox
                   : timeOfDay < 0.4f ? daySkybox
                   : timeOfDay < 0.5f ? sunSetSkyBox
                                      : nightSkybox;
  if (atmosphere.sky && daySkybox && nightSkybox) {
    atmosphere.sky->Lerp(*daySkybox, *nightSkybox, Clamp01((timeOfDay - 0.5f) * 2));
  }
  if (timeText) timeText->text = ClockText(timeOfDay);
}

void DayNightCircle::OnUpdate() {
  // At 10 degrees a second a full circle takes 36 seconds. Facing the origin comes after the move,
  // since the move changes the direction to it.
  Object().RotateAround({}, kRight, 10 * Clock::DeltaTime());
  Object().LookAt({});
}

// Sky and reflection probes on request.

void SkyboxController::OnWake() {
  Resources::UnloadUnused();
  Environment::Current().sky = {};
}

void SkyboxController::AddSkyboxMaterial() {
  Skybox = Resources::Load<Material>("ReflectionProbes/gokyuzu_gunduz4");
  Environment::Current().sky = Skybox;
}

void SkyboxController::RemoveSkyboxMaterial() {
  // Both references to the material are dropped before the unload; while one remained, the
  // material would still count as in use.
  Environment::Current().sky = {};
  Skybox = {};
  Resources::UnloadUnused();
}

void ReflectionProbeController::CreateReflection() {
  if (!TargetObject) return;
  ReflectionProbe& probe = TargetObject->Add<ReflectionProbe>();
  probe.panorama = Resources::Load<Texture>("ReflectionProbes/AllCars/ReflectionProbe-0");
  probe.intensity = 1.2f;
  probe.resolution = 1024;
  TargetProbe = &probe;
}

void ReflectionProbeController::DestroyReflection() {
  if (!TargetProbe) return;
  ProbeTexture = TargetProbe->panorama;
  TargetProbe->Destroy();
  ProbeTexture = {};
  Resources::UnloadUnused();
}

void SkyboxTesting::CreateReflection() {
  if (!TargetObject) return;
  ReflectionProbe& probe = TargetObject->Add<ReflectionProbe>();
  probe.panorama = Resources::Load<Texture>("ReflectionProbes/ReflectionProbe-1");
  probe.intensity = 1.2f;
}

void SkyboxTesting::DestroyTarget() {
  for (const Ref<SceneObject>& target : {TargetObjectAllCars, TargetObject}) {
    if (!target) continue;
    // The probes are looked up on the targets themselves, so this needs no record of which ones
    // were added.
    if (Ref<ReflectionProbe> probe = target->Get<ReflectionProbe>()) probe->Destroy();
  }
  RProbe = RProbeAllCars = {};
  Resources::UnloadUnused();
}

void CityDayLightFilter::OnStart() {
  if (Light) Light->cullingMask &= ~MaskOf(layer::kDayElements);
}

// Bloom.

void BloomEffect::OnRenderImage(const Asset<RenderTexture>& source, const Asset<RenderTexture>& destination) {
  if (!bloom) {
    if (!bloomShader) bloomShader = ShaderEffect::Find("Bloom");
    bloom = MakeAsset<Material>(bloomShader);
  }
  float knee = threshold * softThreshold;
  // The small addend keeps the division finite when the knee is 0. With threshold 1 and
  // softThreshold 0.5 the knee is 0.5, and the vector is 1, 0.5, 1 and about 0.5.
  bloom->SetVector("_Filter", {threshold, threshold - knee, 2 * knee, 0.25f / (knee + 0.00001f)});
  bloom->SetFloat("_Intensity", std::pow(intensity, 2.2f));
  int width = source->Width() / 2, height = source->Height() / 2;
  Asset<RenderTexture> current = Graphics::Temporary(width, height);
  textures[0] = current;
  Graphics::Blit(source, current, bloom, 0);
  int levels = 1;
  // Halves the picture again for each level. A 1920x1080 source with 4 iterations gives 960x540,
  // 480x270, 240x135 and 120x67. The cap of 16 is the size of the textures array, and a height
  // below 2 ends the chain early, with levels still counting just the textures made.
  for (int i = 1; i < std::min(iterations, 16); ++i) {
    width /= 2;
    height /= 2;
    if (height < 2) break;
    Asset<RenderTexture> next = Graphics::Temporary(width, height);
    textures[i] = next;
    Graphics::Blit(current, next, bloom, 1);
    current = next;
    levels = i + 1;
  }
  // Climbs back from the second smallest level to the largest, emptying each slot on the way so
  // that the array holds no temporary texture after the frame. The smallest level is not visited,
  // so its slot is emptied after the loop.
  for (int i = levels - 2; i >= 0; --i) {
    Asset<RenderTexture> bigger = textures[i];
    textures[i] = {};
    Graphics::Blit(current, bigger, bloom, 2);
    current = bigger;
  }
  textures[levels - 1] = {};
  if (debug) {
    Graphics::Blit(current, destination, bloom, 4);
  } else {
    bloom->SetTexture("_SourceTex", source);
    Graphics::Blit(current, destination, bloom, 3);
  }
}

void BloomController::OnStart() {
  if (mainCamera) bloomEffect = mainCamera->Get<BloomEffect>();
  if (button) button->color = Color(1, 0.92f, 0.016f);
  if (tex) tex->text = "Bloom ON";
}

void BloomController::BloomState() {
  // Flip first: the effect, the colour and the label are all set from the new value, which keeps
  // them in step.
  isRunning = !isRunning;
  if (bloomEffect) bloomEffect->SetEnabled(isRunning);
  if (button) button->color = isRunning ? Color(1, 0.92f, 0.016f) : Color(1, 0, 0);
  if (tex) tex->text = isRunning ? "Bloom ON" : "Bloom OFF";
}

}  // namespace zt
