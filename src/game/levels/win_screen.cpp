/*
 * Drives what the player sees and can do after a win. WinScreen runs the level unlock on waking,
 * and on opening fills in the reward, starts the music and reports parking experience; later it
 * offers a rewarded video that pays the level's cash once more. It relies on currentLevelReward
 * having been set by the start point. WinScreenController separately plays the panels as timed
 * coroutines, with a long sequence for one scene and a short one for the others, both beginning
 * with FinishBanner.
 */
#include "game/levels/win_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/experience_report.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/offline_levels_reward_infos.h"
#include "game/progression/ad_network_manager.h"
#include "game/progression/game_mission_trackers.h"
#include "game/ui/widgets/ui_animations.h"
#include "game/vehicle/showcase_cameras.h"
#include "platform/tween/ui_tween.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

void WinScreen::OnWake() {
  Log::Error("COUUNT=> => => => => =>=>=> =>=>=>=>=>=>=>=>=>{}", OrvanePrefs::GetString("levelCount", "1"));
  UnlockNextLevel();
}

// The number is shown only below the last level: with lastLevel 20, a nextLevel of 19 is shown and
// 20 is not. The text's parent is switched, so whatever surrounds the number goes with it.
void WinScreen::UnlockNextLevel() {
  unlock.Run();
  if (nextLevelInfo) {
    const bool shown = unlock.nextLevel < unlock.lastLevel;
    if (shown) nextLevelInfo->text = std::to_string(unlock.nextLevel);
    if (Ref<SceneObject> parent = nextLevelInfo->Object().Parent()) parent->SetActive(shown);
  }
}

void WinScreen::OnEnable() {
  StartRoutine(OpenTweens(), "OpenTweens");
  PlayMusic();
  // The offer shows the doubled total, not the extra payment: a reward of 500 reads as 1000, of
  // which Win has already paid the first 500.
  if (adBoxReward) adBoxReward->text = FormatPrice(2 * currentLevelReward);
  ParkingExpSave();
}

// The first tween opens alone, and a second later the rest open together. Empty entries are
// skipped.
Routine WinScreen::OpenTweens() {
  if (Tweens.empty()) co_return;
  if (Tweens.front()) Tweens.front()->Open();
  co_await Seconds(1);
  for (size_t i = 1; i < Tweens.size(); ++i) {
    if (Tweens[i]) Tweens[i]->Open();
  }
  co_await NextFrame();
}

// Plays once, even if the screen is opened again. Without WinMusic the flag stays false, so a
// later call can still play it.
void WinScreen::PlayMusic() {
  if (alreadyRan || !WinMusic) return;
  if (Ref<AudioSource> music = WinMusic->Get<AudioSource>()) music->Play();
  alreadyRan = true;
}

void WinScreen::ParkingExpSave() {
  const std::string level = OrvanePrefs::GetString("loadingLevel");
  // The unlock has already written the next level's id; the experience belongs to the level just won.
  const std::string won = unlock.currentLevelHeader + unlock.currentLevelCount;
  // An empty header means the unlock holds no level id, so the saved one is used. Both choices are
  // const strings that live to the end of the method, so the reference stays valid.
  const std::string& id = unlock.currentLevelHeader.empty() ? level : won;
  // The id's first two letters decide: "pa7" is a parking level, "st1" is not.
  const bool parking = id.size() >= 2 && id.compare(0, 2, "pa") == 0;
  // Only parking pays experience; elsewhere its star and empty figure would stand beside the cash.
  if (ExpCount) {
    if (Ref<SceneObject> box = ExpCount->Object().Parent()) box->SetActive(parking);
  }
  if (!parking) return;
  const int experience = OfflineLevelsRewardInfos::ParkingExperience(id);
  if (ExpCount) ExpCount->text = std::to_string(experience);
  ReportWinExperience(experience, "parking level " + id);
}

// Asks about once a second whether a video is ready, so the offer can still appear when one
// becomes available after the screen has opened.
void WinScreen::OnUpdate() {
  timer -= Clock::DeltaTime();
  if (timer > 0) return;
  timer = 1;
  if (AdNetworkManager::Available()) ShowAdBox();
}

void WinScreen::ShowAdBox() {
  if (adBox) adBox->SetActive(true);
}

void WinScreen::WatchAd() {
  if (!AdNetworkManager::Available()) {
    Log::Info("Rewarded video is not available!");
    return;
  }
  Log::Info("Rewarded Video available! Showing...");
  // The callback comes later, when the screen may be gone, so it holds a Ref and tests it before
  // paying.
  Ref<WinScreen> self(this);
  AdNetworkManager::Instance().ShowAdWithDelegate([self] {
    if (self) self->GiveAdReward();
  });
  // The offer cannot be taken twice on this screen.
  if (adBox) adBox->Destroy();
}

void WinScreen::GiveAdReward() { StartRoutine(PayAdReward(), "PayAdReward"); }

// Adds the reward a single time, because Win has already paid it once. For 500, adBonus shows 500
// and totalGain 1000. The save follows at once, so that the bonus is stored.
Routine WinScreen::PayAdReward() {
  co_await Seconds(1);
  Log::Info("Giving 2x cash to player!");
  Database::Instance().SetCash(Database::Instance().Cash() + currentLevelReward);
  Database::Instance().Save(true);
  if (adBonus) adBonus->text = FormatPrice(currentLevelReward);
  if (totalGain) totalGain->text = FormatPrice(2 * currentLevelReward);
  if (x2Add) x2Add->text = FormatPrice(4 * currentLevelReward);
  GameMissionOfflineTracker::ReportWatchedAd();
  Log::Info("WaiterReward Func Finished");
}

// The next scene comes from the unlock, and LoadingScreen is shown on the way. Without a loader
// the button does nothing.
void WinScreen::NextLevel() {
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, unlock.NextScene(), false, true);
  }
}

void WinScreen::MainMenu() {
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader()) {
    loader->LoadLevel("LoadingScreen", true, "0-ASIL MENU", false, true);
  }
}

// The panel is switched on before its tween opens. An unset panel is skipped, so a scene may leave
// out panels that the sequences name.
void WinScreenController::PlayTween(const Ref<SceneObject>& panel) {
  if (!panel) return;
  panel->SetActive(true);
  if (Ref<UiTween> tween = panel->Get<UiTween>()) tween->Open();
}

void WinScreenController::PlayFadeInOut(const Ref<SceneObject>& panel) {
  if (!panel) return;
  if (Ref<FadeInOut> fade = panel->Get<FadeInOut>()) fade->CoroutineStarter();
}

void WinScreenController::OnEnable() {
  Database::Instance().SetCurrentCamera(1);
  if (CinematicCamera) CinematicCamera->SetActive(true);
  // Decided before Opening starts, because FullSequence reads IsTutorial to choose its panels.
  if (Scenes::Active().Name() == "ocean_city_dusk" && TutorialObject) IsTutorial = true;
  StartRoutine(Opening(), "Opening");
  if (!winSounds.empty()) {
    // Range leaves out its upper bound, so three sounds give an index of 0 to 2 and at() stays in
    // range.
    const Ref<SceneObject>& sound = winSounds.at(Rng().Range(0, static_cast<int>(winSounds.size())));
    if (sound) {
      if (Ref<AudioSource> source = sound->Get<AudioSource>()) source->Play();
    }
  }
}

Routine WinScreenController::Opening() {
  if (Scenes::Active().Name() == "ocean_city_dusk") {
    co_await FullSequence();
  } else {
    co_await ShortSequence();
  }
}

/// The time and finish texts, then the green screen with the rewards' heading: how both sequences begin.
Routine WinScreenController::FinishBanner() {
  co_await Seconds(1);
  PlayTween(TimeText);
  co_await Seconds(0.75);
  PlayTween(FinishText);
  co_await Seconds(1.5);
  for (const Ref<SceneObject>& done : {TimeText, FinishText, WinText}) {
    if (done) done->SetActive(false);
  }
  if (WinText) WinText->Destroy();
  PlayTween(GreenScreen);
  if (YouWinRewards) YouWinRewards->SetActive(true);
  // Turns the chase camera by 45 or 90 degrees with equal chance, and only while NFSCam is on.
  if (SmoothCamera && SmoothCamera->NFSCam) SmoothCamera->rotateAround += Rng().Range(0, 2) == 0 ? 45.0f : 90.0f;
  co_await Seconds(WaitBetweenPanels);
}

Routine WinScreenController::FullSequence() {
  Database::Instance().SetCurrentCamera(1);
  co_await FinishBanner();
  // A tutorial goes straight to the buttons. Otherwise five waits come first, 2.5 seconds at the
  // default; the one after the parking reward is kept even when that panel is left out.
  if (!IsTutorial) {
    for (const Ref<SceneObject>& panel : {ObeyingRules, LevelGain, Bonus}) {
      PlayTween(panel);
      PlayFadeInOut(panel);
      co_await Seconds(WaitBetweenPanels);
    }
    if (!IsTimeAttackOrTrafficDriving) {
      PlayTween(ParkingReward);
      PlayFadeInOut(ParkingReward);
    }
    co_await Seconds(WaitBetweenPanels);
    PlayTween(TotalRewardObject);
    co_await Seconds(WaitBetweenPanels);
  }
  PlayTween(MainMenu);
  PlayTween(NextMission);
  // PlayTween would switch the object on by itself, so it is called only if the scene already
  // shows this button.
  if (NextMissionTutorial && NextMissionTutorial->ActiveInHierarchy()) PlayTween(NextMissionTutorial);
}

// The level's gain and both buttons open together, with no waits after the banner.
Routine WinScreenController::ShortSequence() {
  co_await FinishBanner();
  PlayTween(LevelGain);
  PlayTween(MainMenu);
  PlayTween(NextMission);
}

}  // namespace zt
