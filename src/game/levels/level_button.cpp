/*
 * Passes the chosen level on through preference keys, then asks the scene loader to go through the
 * loading screen. OpenLevel and FreeModeLevel share WriteLevelKeys and differ in the IsFreeMode
 * flag, the map scene and the extra levelMap key.
 */
#include "game/levels/level_button.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/core/scene_loader.h"
#include "game/data/orvane_prefs.h"
#include "platform/tween/ui_tween.h"

namespace zt {

void LevelButton::WriteLevelKeys(int freeMode) {
  OrvanePrefs::SetString("currentMode", "offlineGameplay");
  OrvanePrefs::SetString("loadingLevel", levelToOpen);
  OrvanePrefs::SetString("levelHeader", levelHeader);
  OrvanePrefs::SetString("levelCount", levelCount);
  OrvanePrefs::SetInt("IsFreeMode", freeMode);
}

void LevelButton::OpenLevel() {
  WriteLevelKeys(0);
  Log::Info("Loading level...");
  // Without a loader nothing opens, but the keys written above remain.
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "BigCityMeshCombine", false, true);
  }
}

void LevelButton::FreeModeLevel() {
  WriteLevelKeys(1);
  OrvanePrefs::SetString("levelMap", mapName);
  Log::Info("Loading scene...");
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader())
    loader->LoadLevel("LoadingScreen", true, mapName, false, true);
}

void LevelButton::PlayTween(float time) {
  // Kept in a member because Appear takes no argument and reads the delay when its wait begins.
  waitTime = time;
  StartRoutine(Appear(), "Appear");
}

void LevelButton::LockLevel() {
  if (levelButton) levelButton->interactable = false;
}

Routine LevelButton::Appear() {
  co_await Seconds(waitTime);
  // Tweens on inactive children are opened too.
  for (const Ref<UiTween>& tween : Object().GetAllInChildren<UiTween>(Inactive::Include)) tween->Open();
}

}  // namespace zt
