/*
 * Turns the car's contacts and trigger entries into one shared crash event, which sound objects in
 * the world filter by tag and answer with a clip. CarCrash raises the event, each sound manager
 * subscribes on waking, and WaterSound adds a delayed recovery of the car through the level
 * loader.
 */
#include "game/vehicle/car_crash.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/ref.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/levels/level_loader.h"

namespace zt {
namespace {

// The clips are picked apart from the game's generator, which also places the traffic: a crash sound must never
// change what a level deals out afterwards.
Random& ClipPicker() {
  static Random picker(0x5eedc1);
  return picker;
}

}  // namespace

void CarCrash::OnCollisionEnter(const Collision& collision) {
  // A zero frame time would divide by zero, so the fixed step stands in; an impulse of 100 over
  // 0.02 s reads as a force of 5000.
  const float step = Clock::DeltaTime() > 0 ? Clock::DeltaTime() : Clock::kFixedDeltaTime;
  CarCrashEvent::OnCrashEvent.Raise(collision.OtherObject().Tag(), collision.impulse / step,
                                    collision.relativeVelocity);
}

void CarCrash::OnTriggerEnter(Collider& other) { CarCrashEvent::OnCrashEvent.Raise(other.Object().Tag(), {}, {}); }

void CrashObjectSoundManager::OnWake() {
  if (!_audio) _audio = Get<AudioSource>();
  // OnCrash is virtual, so the pointer to the base method still reaches WaterSound's override.
  CarCrashEvent::OnCrashEvent.Add(this, &CrashObjectSoundManager::OnCrash);
}

void CrashObjectSoundManager::OnCrash(const std::string& tag, Vec3 force, Vec3 velocity) {
  if (tag != objectTag) return;
  PlayClip();
  Log::Info("Collision force ({}, {}, {})  veloc({}, {}, {})", force.x, force.y, force.z, velocity.x, velocity.y,
            velocity.z);
}

void CrashObjectSoundManager::PlayClip() {
  if (!_audio || _audio->IsPlaying() || _audioClip.empty()) return;
  _audio->SetClip(ClipPicker().Pick(_audioClip));
  _audio->Play();
}

void WaterSound::OnCrash(const std::string& tag, Vec3 force, Vec3 velocity) {
  CrashObjectSoundManager::OnCrash(tag, force, velocity);
  // The base call may already have started the clip; PlayClip in Splash then leaves it running.
  if (tag != objectTag || splash_.IsRunning()) return;
  splash_ = StartRoutine(Splash(), "Splash");
}

Routine WaterSound::Splash() {
  PlayClip();
  co_await Seconds(kRecoveryDelay);
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->Recovery();
}

void GearShiftSound::SoundGear() {
  if (source && sound) source->PlayOneShot(sound);
}

}  // namespace zt
