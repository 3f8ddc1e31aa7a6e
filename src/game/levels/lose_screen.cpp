/*
 * Handles the ways out of a lost or paused level: retry, menu, continue, or skip for gold. The
 * lose and pause screens share `PaidSkip`, which pays, runs the unlock and loads the next scene.
 * `LevelResumer` and `LevelSkipper` instead act on the running level through the loader and the
 * active start point. A video's reward comes back through a shared event, to which the lose screen
 * subscribes just while it is enabled. The remaining code shows the reason and plays the panels.
 */
#include "game/levels/lose_screen.h"
#include "engine/scene/routine.h"
#include "game/traffic/traffic_rule_system.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/core/language_handler.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/levels/level_loader.h"
#include "game/progression/ad_network_manager.h"
#include "game/progression/game_mission_trackers.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/showcase_cameras.h"
#include "platform/tween/ui_tween.h"

namespace zt {

namespace {

void LoadThroughLoadingScreen(const std::string& next) {
  // Without a loader the request is dropped and the current scene stays.
  if (Ref<SceneLoader> loader = SceneLoaderUtils::GetLoader())
    loader->LoadLevel("LoadingScreen", true, next, false, true);
}

}  // namespace

bool PaidSkip(LevelUnlock& unlock, int cost) {
  // Set before the gold test, so time runs again after a refused skip too.
  Clock::SetTimeScale(1);
  Database& database = Database::Instance();
  if (database.Gold() < cost) {
    Log::Info("Yetersiz Gold!");
    return false;
  }
  // The spent gold and the opened level are written in one commit, by the unlock: a game killed between two
  // commits would keep the payment without the level.
  database.SetGold(database.Gold() - cost);
  unlock.Run();
  // A skipped level counts as finished for the missions.
  GameMissionOfflineTracker::ReportLevelFinished();
  // `NextScene` compares numbers that `Run` has just set, so this cannot move above the unlock.
  LoadThroughLoadingScreen(unlock.NextScene());
  return true;
}

void LoseScreen::SkipLevel() {
  // A refused skip leaves the screen open with its other choices.
  if (PaidSkip(unlock, skipCost)) Object().SetActive(false);
}

void LoseScreen::OnEnable() {
  StartRoutine(OpenTweens(), "OpenTweens");
  if (CinematicCamera) {
    Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
    Ref<CameraRotate> orbit = CinematicCamera->Get<CameraRotate>();
    // The target is set before the camera is switched on, so that it has a car to circle from the
    // start.
    if (orbit && registry && registry->activePlayerVehicle)
      orbit->targetObject = registry->activePlayerVehicle->Object();
    CinematicCamera->SetActive(true);
  }
  // A lost race goes on as any other level does: the rivals line up again behind the player.
  if (resumeObject) resumeObject->interactable = true;
  // A video shown from this screen pays through the adapter's shared event: the level continues.
  AdNetworkManager::giveVideoReward.RemoveAll(this);
  // The removal above keeps a single subscription however often the screen is enabled, so one
  // video resumes the level once.
  AdNetworkManager::giveVideoReward.Add(this, &LoseScreen::ResumeReward);
}

void LoseScreen::OnDisable() {
  // A reward paid while this screen is closed must not resume its level.
  AdNetworkManager::giveVideoReward.RemoveAll(this);
  if (CinematicCamera) CinematicCamera->SetActive(false);
  for (const Ref<UiTween>& tween : Tweens) {
    if (tween) tween->Close();
  }
}

// The first tween opens alone; the others follow together a second later.
Routine LoseScreen::OpenTweens() {
  if (Tweens.empty()) co_return;
  if (Tweens.front()) Tweens.front()->Open();
  co_await Seconds(1);
  for (size_t i = 1; i < Tweens.size(); ++i) {
    if (Tweens[i]) Tweens[i]->Open();
  }
  co_await NextFrame();
}

// Asks for an ad every 1.5 seconds, and stops asking once one is ready and the button is enabled.
void LoseScreen::OnUpdate() {
  if (alreadyChecked) return;
  timer -= Clock::DeltaTime();
  if (timer > 0) return;
  timer = 1.5f;
  if (AdNetworkManager::Instance().isAdReady) {
    if (adButton) adButton->interactable = true;
    alreadyChecked = true;
  }
}

// Grants nothing itself: the reward arrives later through `giveVideoReward`, which calls
// `ResumeReward`.
void LoseScreen::WatchAd() { AdNetworkManager::Instance().ShowAd(); }

void LoseScreen::ResumeReward() {
  if (LLoader) LLoader->Resume();
  if (resetGame) resetGame->Raise();
  if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) score->SetPlayerScore(50);
  Object().SetActive(false);
}

// The stored "loadingLevel" is not touched here, so the reloaded city finds the same level id.
void LoseScreen::TryAgain() {
  // "cn" levels are played on the big city too, so the retry reloads it.
  LoadThroughLoadingScreen("BigCityMeshCombine");
}

void LoseScreen::MainMenu() { LoadThroughLoadingScreen("0-ASIL MENU"); }

void LoseScreen::SetReason(const std::string& text) {
  // The text is a language key, looked up before it is shown.
  if (LoseReasonText) LoseReasonText->text = LanguageHandler::GetString(text);
}

void LoseReason::ShowReason(Reason reason) {
  if (!ReasonCollisionText) return;
  // A traffic offence leaves both texts as they stand. For the other reasons at most one of the
  // two is switched on.
  if (reason == Reason::trafficrule) return;
  ReasonCollisionText->SetActive(reason == Reason::collide);
  if (ReasonTimesUpText) ReasonTimesUpText->SetActive(reason == Reason::timesup);
}

void PauseScreen::SkipLevel() {
  if (PaidSkip(unlock, skipCost)) Object().SetActive(false);
}

void LoseScreenWithEXP::OnEnable() { StartRoutine(ShowRewards(), "ShowRewards"); }

Routine LoseScreenWithEXP::ShowRewards() {
  // On real time: the screen may open while the level stands still.
  co_await RealSeconds(1);
  if (YouWinRewards) YouWinRewards->SetActive(true);
  for (const Ref<SceneObject>& panel :
       {ObeyingRules, LevelGain, Bonus, ParkingReward, TotalRewardCash, TotalRewardXP}) {
    if (!panel) continue;
    if (Ref<UiTween> tween = panel->Get<UiTween>()) {
      // Clearing the open state first lets a panel left open by an earlier showing play in again.
      tween->SetOpenNow(false);
      tween->Open();
    }
  }
}

void LoseScreenWithEXP::ResetTweens() {
  if (YouWinRewards) YouWinRewards->SetActive(false);
  // `LoserText` is put back with the panels, though `ShowRewards` does not open it.
  for (const Ref<SceneObject>& panel :
       {LoserText, ObeyingRules, LevelGain, Bonus, ParkingReward, TotalRewardCash, TotalRewardXP}) {
    if (!panel) continue;
    if (Ref<UiTween> tween = panel->Get<UiTween>()) tween->SetOpenNow(false);
  }
}

void LevelResumer::Click() {
  Database& database = Database::Instance();
  // Tested before anything changes, so a refusal just shows the notice. Gold equal to the price is
  // enough.
  if (database.Gold() < Pearl) {
    if (nomoney) nomoney->SetActive(true);
    return;
  }
  // The tweens go back to their start before the screen is hidden, ready for its next opening.
  if (resetTwins) resetTwins->ResetTweens();
  if (resetAllTwins) resetAllTwins->ResetAllTweens();
  if (loseScreen) loseScreen->SetActive(false);
  if (Ref<LevelLoader> loader = LevelLoader::Instance()) loader->Resume();
  if (StartPointScript::activeScript) StartPointScript::activeScript->ResetGame();
  database.SetGold(database.Gold() - Pearl);
}

void LevelSkipper::Click() {
  Database& database = Database::Instance();
  if (database.Gold() < Pearl) {
    if (nomoney) nomoney->SetActive(true);
    return;
  }
  // Disabled before the payment, so that a second press cannot pay again.
  if (SkipLevelBut) SkipLevelBut->interactable = false;
  if (Ref<KVD_SceneManager> manager = KVD_SceneManager::Instance(); manager && manager->activePlayerVehicle) {
    // Stops the engine before the level resumes below, so the car is not left running through the
    // skip.
    manager->activePlayerVehicle->KillEngine();
  }
  if (ll) ll->Resume();
  database.SetGold(database.Gold() - Pearl);
  // The start point carries out the skip here, unlike `PaidSkip`, which writes the progress and
  // loads the scene itself.
  if (StartPointScript::activeScript) StartPointScript::activeScript->SkipLevel();
  if (loseScreen) loseScreen->SetActive(false);
  if (optionsPanel) optionsPanel->SetActive(false);
}

}  // namespace zt
