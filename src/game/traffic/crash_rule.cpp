#include "game/traffic/crash_rule.h"

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/tutorial/tutorial_manager.h"

namespace zt {

void TellTutorial() {
  if (Ref<TutorialManager> tutorial = TutorialManager::Instance()) {
    tutorial->TutorialFailed();
    tutorial->WrongWayCrashRuleFailed("Crash");
  }
}

void CrashRule::OnWake() {
  if (instance && instance.Get() != this) {
    Object().Destroy();
    return;
  }
  instance = this;
}

void CrashRule::OnDestroy() {
  if (instance.Get() == this) instance = nullptr;
}

void CrashRule::Crash(float magnitude) {
  if (magnitude <= MinMagnitude) return;
  if (isTutorial) {
    TellTutorial();
    return;
  }
  Failed();
}

// The newest car's detector takes the place: a car that is swapped for another must not keep the new one quiet.
void CrashDetector::OnWake() { Instance = this; }

void CrashDetector::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void CrashDetector::Collided(float magnitude) {
  if (!isCrashable) return;
  if (isTutorial) TellTutorial();
  if (CrashRule::instance) CrashRule::instance->Crash(magnitude);
  isCrashable = false;
  isCrash = true;
  CallAfter("Crashable", CrashCoolDownTimer, [this] { Crashable(); });
}

}  // namespace zt
