/*
 * Runs the opening clip or countdown that leads through the loading screen to the main menu, and
 * watches whether the app survives its first seconds. Intro plays or skips the clip, and both ways
 * end in Bitti, which asks for the next scene. The crash watch rests on a stored flag, set at wake
 * and cleared by a routine when the start went well.
 */
#include "game/core/intro.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/core/scene_loader.h"

namespace zt {

// Starts before the first frame, once the scene's loader is awake.
void Intro::OnStart() {
  if (AlreadyWatched) {
    Bitti();
  } else {
    Play();
  }
}

// The file name is only logged; the length of playback comes from clipSeconds.
void Intro::PlayStreamingClip(std::string videoFile, bool looping) {
  Log::Info("Souce Url");
  Log::Info("intro / {}", videoFile);
  looping_ = looping;
  StartRoutine(Playback(), "Playback");
}

Routine Intro::Playback() {
  playing_ = true;
  if (image) image->SetActive(true);
  float played = 0;
  while (looping_ || played < clipSeconds) {
    // With a 3 second clip, 1.5 seconds played raises 0.5. A looping clip of zero length raises 1
    // instead of dividing by zero.
    clipFrame.Raise(clipSeconds > 0 ? std::min(1.0f, played / clipSeconds) : 1.0f);
    if (isBlackImage_) {
      time_ += Clock::RealDeltaTime();
      if (time_ > imageCloseTime) {
        time_ = 0;
        isBlackImage_ = false;
        if (blackImage) blackImage->SetActive(false);
      }
    }
    co_await NextFrame();
    played += Clock::RealDeltaTime();
    if (looping_ && played >= clipSeconds) played = 0;
  }
  playing_ = false;
  clipFrame.Raise(1.0f);
  Bitti();
}

void Intro::Bitti() {
  Log::Info("bitti");
  AlreadyWatched = true;
  IntroFinished.Raise();
  if (const Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", false, "0-ASIL MENU", false, true);
  }
}

void IntroTransition::OnUpdate() {
  IntroTimer -= Clock::DeltaTime();
  if (IntroTimer > 0 || requested_) return;
  // Set before the loader is looked up, so the request is made at most once even when no loader is
  // found.
  requested_ = true;
  if (const Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "0-ASIL MENU", false, true);
  }
}

bool AppStartCrashDetection::IsCrashed() { return Prefs::GetInt("IsCrashed", 0) == 1; }
void AppStartCrashDetection::SetIsCrashed(bool crashed) { Prefs::SetInt("IsCrashed", crashed ? 1 : 0); }

void AppStartCrashDetection::OnWake() {
  if (IsCrashed()) {
    GameOpeningAfterrCrashed = true;
    Crashed.Raise();
  }
  SingletonBehaviour::OnWake();
  // The old flag has to be read before this overwrites it. The commit follows at once, so that a
  // crash in the next seconds leaves the flag stored.
  SetIsCrashed(true);
  Prefs::Commit();
  StartRoutine(WaitForGoodStart(), "WaitForGoodStart");
}

void AppStartCrashDetection::OnStart() {
  if (GameOpeningAfterrCrashed && IsCrashed()) {
    Log::Warning("----- Onceki Oyun Çökdüğü için Bazı özellikler Devre Dışı bırakıldı -----");
  }
}

Routine AppStartCrashDetection::WaitForGoodStart() {
  co_await RealSeconds(WaitUntilStart);
  if (GameOpeningAfterrCrashed) {
    Log::Warning("----- Onceki seferde Coken Oyun Simdilik Acildi -----");
  } else {
    Log::Warning("----- Tebrikler Oyun {} saniye sonunda ÇÖKMEDİ :D -----", WaitUntilStart);
    SetIsCrashed(false);
    Prefs::Commit();
  }
  if (DestroyObjectAfterStart) {
    Object().Destroy();
  } else {
    Destroy();
  }
}

}  // namespace zt
