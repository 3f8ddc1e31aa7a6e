/*
 * Drives one exhaust's smoke, flame, light, glare and sound from the state of the car it sits in.
 * OnStart gathers the parts and creates the sound, or destroys the object when the settings rule
 * out particle effects. Each update then runs Smoke, Flame and Flare in that order, because Flame
 * sets the light's strength and colour and Flare derives the glare from them. Without a controller
 * or a smoke system the update does nothing.
 */
#include "game/vehicle/kvd_exhaust.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_create_audio_source.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_settings.h"

namespace zt {
namespace {

constexpr float kBackfireLowRpm = 5000;
constexpr float kBackfireHighRpm = 5500;
constexpr float kBackfireSeconds = 0.5f;  ///< After the gas is released.
constexpr float kReleasedGas = 0.25f;
constexpr float kHeavyGas = 0.35f;
constexpr float kNitroBoost = 1.5f;

}  // namespace

void KVD_Exhaust::OnStart() {
  Asset<KVD_Settings> settings = KVD_Settings::Instance();
  const bool noParticles = settings && settings->dontUseAnyParticleEffects;
  Log::Info("KVDSettings.dontUseAnyParticleEffects : {}", noParticles);
  if (noParticles) {
    Object().Destroy();
    return;
  }
  carController = Object().GetInParents<KVD_CarControllerV3>();
  particle = Object().Get<ParticleSystem>();
  // An exhaust without a flame ends its setup here, so no light, glare or sound is looked up or
  // made for it.
  if (!flame) return;
  if (!flameLight) flameLight = flame->Object().GetInChildren<Light>(Inactive::Include);
  // With no clips in the settings the source starts with an empty clip; Flame plays nothing while
  // that list is empty.
  const Asset<AudioClip> first =
      settings && !settings->exhaustFlameClips.empty() ? settings->exhaustFlameClips.front() : Asset<AudioClip>();
  flameSource = KVD_CreateAudioSource::NewAudioSource(Object(), "Exhaust Flame AudioSource", 10, 25, 1, first, false,
                                                      false, false);
  if (flameLight) {
    flameLight->mode = settings && settings->useLightsAsVertexLights ? LightMode::Vertex : LightMode::Pixel;
  }
  if (!lensFlare) lensFlare = Object().GetInChildren<LensFlare>(Inactive::Include);
  // One glare is enough: the light's own gives way to the exhaust's.
  if (lensFlare && flameLight) {
    if (Ref<LensFlare> own = flameLight->Get<LensFlare>(); own && own != lensFlare) own->brightness = 0;
  }
  if (lensFlare) lensFlare->brightness = 0;
}

void KVD_Exhaust::OnUpdate() {
  if (!carController || !particle) return;
  Smoke();
  Flame();
  Flare();
}

void KVD_Exhaust::Flare() {
  if (!lensFlare) return;
  Ref<Camera> eye;
  if (Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance()) eye = registry->mainCamera;
  if (!eye) eye = Camera::Main();
  if (!eye) return;
  // When no facing value comes back, the last brightness is kept instead of dropping the glare to
  // zero.
  if (std::optional<float> facing = LensFlare::Facing(Object(), eye->Object().Position()))
    finalFlareBrightness = *facing * flareBrightness * 0.5f;
  const bool lit = flameLight && flameLight->Enabled();
  lensFlare->brightness = lit ? finalFlareBrightness * flameLight->intensity : 0;
  if (flameLight) lensFlare->color = flameLight->color;
}

void KVD_Exhaust::Smoke() {
  const KVD_CarControllerV3& car = *carController;
  particle->emissionEnabled = car.engineRunning && car.speed < kSmokeTopSpeed;
  if (!particle->emissionEnabled) return;
  // Smoke has just two levels, switched at a gas of 0.35 with no blend: with the default fields a
  // gas of 0.3 emits 5 particles a second and 0.4 emits 50.
  const bool heavy = car._gasInput() > kHeavyGas;
  particle->settings.rate = heavy ? maxEmission : minEmission;
  particle->settings.speed = heavy ? maxSpeed : minSpeed;
  particle->settings.startSize = (heavy ? maxSize : minSize) * sizeScale;
}

void KVD_Exhaust::Flame() {
  if (!flame) return;
  const KVD_CarControllerV3& car = *carController;
  const auto lightOff = [this] {
    if (!flameLight) return;
    flameLight->intensity = 0;
    // A light at nought would still be weighed for every pixel it reaches.
    flameLight->SetEnabled(false);
  };
  if (!car.engineRunning) {
    particle->emissionEnabled = false;
    flame->emissionEnabled = false;
    lightOff();
    return;
  }
  const float gas = car._gasInput();
  const float boost = car._boostInput();
  // The time runs only on burning frames and is held at zero while the gas is at 0.25 or more, so
  // each release allows one short burst. Nitro burnt with the gas released uses up the same time.
  if (gas >= kReleasedGas) flameTime = 0;
  // For example, 5200 rpm with a gas of 0.1 and a flameTime of 0.2 pops; at 5600 rpm, or once
  // flameTime has passed 0.5, it does not.
  const bool backfire = car.useExhaustFlame && car.engineRPM >= kBackfireLowRpm && car.engineRPM <= kBackfireHighRpm &&
                        gas <= kReleasedGas && flameTime <= kBackfireSeconds;
  const bool burning = backfire || boost >= kNitroBoost || previewFlames;
  if (!burning) {
    flame->emissionEnabled = false;
    lightOff();
    if (flameSource && flameSource->IsPlaying()) flameSource->Stop();
    return;
  }
  flameTime += Clock::DeltaTime();
  flame->emissionEnabled = true;
  const Color color = boost >= kNitroBoost ? boostFlameColor : flameColor;
  flame->settings.startColor = color;
  if (flameLight) {
    flameLight->SetEnabled(true);
    // With a pitch of 1 the strength jumps between 0.75 and 3 from frame to frame, which makes the
    // flicker.
    flameLight->intensity = (flameSource ? flameSource->pitch : 1) * 3 * flicker_.Range(0.25f, 1.0f);
    flameLight->color = color;
  }
  Asset<KVD_Settings> settings = KVD_Settings::Instance();
  // A new pop is picked only once the last one has ended, so a long flame strings random clips
  // together instead of restarting one each frame.
  if (flameSource && !flameSource->IsPlaying() && settings && !settings->exhaustFlameClips.empty()) {
    flameSource->SetClip(flicker_.Pick(settings->exhaustFlameClips));
    flameSource->Play();
  }
}

}  // namespace zt
