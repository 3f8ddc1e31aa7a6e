/*
 * Plays the match's sounds and moves the ambience between its two volumes, with every fade run as
 * one named routine so that a new one replaces the last.
 */
#include "game/online/battleroyale/online_battle_royale_sound_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/scene/routine.h"

namespace zt {

namespace {
constexpr const char* kFade = "AmbianceFade";
}

void OnlineBattleRoyaleSoundManager::PlayCountDownSound() {
  if (countdownSound) countdownSound->Play();
}

void OnlineBattleRoyaleSoundManager::PlayAmbianceSound() {
  if (ambianceSound) ambianceSound->Play();
  ChangingAmbianceSoundVolume(true);
}

void OnlineBattleRoyaleSoundManager::StopAmbianceSound() {
  if (ambianceSound) ambianceSound->Stop();
}

void OnlineBattleRoyaleSoundManager::PlayTimingSound() {
  ChangingAmbianceSoundVolume(false);
  if (timerSound) timerSound->Play();
}

void OnlineBattleRoyaleSoundManager::StopTiminingSound() {
  ChangingAmbianceSoundVolume(true);
  if (timerSound) timerSound->Stop();
}

void OnlineBattleRoyaleSoundManager::ChangingAmbianceSoundVolume(bool state) {
  // Without this stop, two fades would run together and overwrite each other's volume every frame.
  StopRoutine(kFade);
  StartRoutine(Fade(state), kFade);
}

Routine OnlineBattleRoyaleSoundManager::Fade(bool state) {
  if (!ambianceSound) co_return;
  const float start = ambianceSound->Volume();
  const float end = state ? ambianceSoundMaxVolume : ambianceSoundMinVolume;
  const float length = state ? increaseTime : decreaseTime;
  for (float t = 0; t < length; t += Clock::DeltaTime()) {
    // Linear in time: fading from 0.1 to 0.01 over 0.5 seconds, t = 0.25 gives 0.055.
    ambianceSound->SetVolume(start + (end - start) * t / length);
    co_await NextFrame();
  }
}

}  // namespace zt
