/*
 * Gets a city map ready to play in two stages. The loader at the end reads "currentMode" and adds
 * that mode's scene over the map, with the loading canvas closed from the load's completion
 * callback. The opener reads "loadingLevel" and "IsFreeMode", instantiates the level's template,
 * hands it the screen's objects and switches it on last. The first two letters of the level id
 * pick the family: "ta" for time attack, "rl" for races, "pa" for parking. Both stages take their
 * input from the saved preferences, so these must be written before the scenes load.
 */
#include "game/levels/open_level.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "game/backend/api.h"
#include "game/core/resource_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/checkpoints.h"
#include "game/levels/level_loader.h"
#include "game/levels/level_timers.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"
#include "game/online/load_scene_relay.h"
#include "game/online/net/matched_modes.h"
#include "game/online/net/relay_client.h"
#include "game/progression/dq_manager.h"
#include "game/traffic/bus_stop_script.h"
#include "game/world/weather_settings.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

// Looks at position 0 only, so "ta25" begins with "ta" while "beta" does not. The case must match.
bool Begins(const std::string& id, std::string_view prefix) { return id.rfind(prefix, 0) == 0; }

}  // namespace

void OpenLevel::OnWake() {
  level = OrvanePrefs::GetString("loadingLevel", "ta1");
  // Any value other than 1, an unset key included, means a normal level.
  isFreeMode = OrvanePrefs::GetInt("IsFreeMode") == 1;
  if (Begins(level, "ta")) {
    if (timeAttackRemainingTimeObj) timeAttackRemainingTimeObj->SetActive(true);
    if (lifeObject) lifeObject->SetActive(false);
  }
  // A race counts no crashes, so its crash count would stand at "0/0".
  if (Begins(level, "rl") && lifeObject) lifeObject->SetActive(false);
}

void OpenLevel::OnStart() {
  if (isFreeMode) {
    OpenFree();
  } else {
    OpenNormal();
  }
  StartRoutine(StartWeather(), "Weather");
}

// Both lookups include inactive objects, because the level may still be switched off when its
// references are handed over. A level without a start point is left as it is.
void OpenLevel::HandRefs(SceneObject& levelObject, const RefencesHolder& refs, bool withLoseScreen) {
  if (Ref<StartPointScript> start = levelObject.GetInChildren<StartPointScript>(Inactive::Include)) {
    start->lifetext = refs.Life;
    start->CarCrashText = refs.CarCrashCount;
    start->canvas = refs.Canvas;
    start->input = refs.Input;
    start->wScreen = refs.WScreen;
    start->winScreen = refs.WinScreen;
    start->winScreenGainText = refs.WinScreenGainText;
    start->winScreenTotalGainText = refs.WinScreenTotalGainText;
    // A free ride passes false, which leaves the start point's own lose screen fields untouched.
    if (withLoseScreen) start->loseScreen = refs.LoseScreenWithExp;
    // A traffic drive's time-out shows the experience lose screen, which is the scene's lose screen here.
    if (withLoseScreen && start->isTrafficDrivingMode) start->loseScreenExp = refs.LoseScreenWithExp;
  }
}

void OpenLevel::HandTimeAttackRefs(SceneObject& levelObject, const RefencesHolder& refs) {
  Ref<CheckpointController> checkpoints = levelObject.GetInChildren<CheckpointController>(Inactive::Include);
  if (!checkpoints) return;
  checkpoints->TimeGainObject = refs.TimeGainObject;
  checkpoints->NavigationLine = refs.NavigationLine;
  checkpoints->TimeAttackTimeObject = refs.TimeAttackTimeObject;
  checkpoints->GainedTimeText = refs.GainedTimeText;
  checkpoints->CheckpointProgress = refs.CheckpointProgress;
  checkpoints->ParkEtmeIconu = refs.WinScreen;
  checkpoints->TimeObjectTimeText = refs.TimeAttackTimeText;
  checkpoints->loseScreenWithExp = refs.LoseScreenWithExp;
  checkpoints->recoveryButton = refs.RecoveryButton;
}

SceneObject* OpenLevel::CreateLevel(SceneObject& parent) {
  // The id is the template's file name: "ta25" loads "Prefabs/LevelPrefabs/ta25". An id without a
  // template gives null, and both callers then open nothing.
  Asset<Template> recipe = Resources::Load<Template>("Prefabs/LevelPrefabs/" + level);
  if (!recipe) return nullptr;
  SceneObject& made = recipe->Instantiate(parent);
  HandRefs(made, RefHolder, !isFreeMode);
  return &made;
}

void OpenLevel::OpenNormal() {
  level = OrvanePrefs::GetString("loadingLevel", "ta1");
  if (Begins(level, "rl")) {
    // Races hang under their own parent when the scene has one. Otherwise they go under the
    // opener, as the other levels do.
    targetParent = racingParent ? racingParent : Ref<SceneObject>(Object());
    if (camButton) {
      camButton->interactable = false;
      StartRoutine(HoldCameraButton(), "HoldCameraButton");
    }
  } else {
    targetParent = Object();
  }
  SceneObject* made = CreateLevel(*targetParent);
  if (!made) return;
  for (const Ref<BusStopScript>& stop : made->GetAllInChildren<BusStopScript>(Inactive::Include)) {
    stop->parkIcon = RefHolder.ParkIcon;
  }
  // The clock is settled while the start point can still be set up, before the level is switched
  // on below.
  ShowClock(*made);
  if (Begins(level, "ta")) {
    if (parkIcon) parkIcon->SetActive(false);
    SetTimeAttackRef(*made, level);
    // Counts towards the daily quest on opening the level, not on winning it. A level whose
    // template did not load has already returned above.
    DQManager::DailyQuestSubEventInvoke("DQSub_ID41", 1);
  }
  if (Begins(level, "rl")) {
    if (parkIcon) parkIcon->SetActive(false);
    SetRLRef(*made, level);
  }
  // Must stay last: a level stored switched off runs none of its scripts until its references are
  // in place.
  made->SetActive(true);
}

void OpenLevel::PlaceMinimap() {
  // Keyed by the active scene's name, so each map can place and scale its own picture.
  const auto found = stringMapTransformDict.find(Scenes::Active().Name());
  // A map without an entry keeps the picture as the scene placed it.
  if (found == stringMapTransformDict.end() || !minimap) return;
  const MapTransformProperties& place = found->second;
  SceneObject& picture = minimap->Object();
  picture.SetLocalPosition(place.pos);
  picture.SetLocalScale(place.localScale);
  picture.SetLocalRotation(place.rot);
  minimap->sprite = ResourceHandler::Get<Sprite>(RT::MinimapSpr, place.spriteName);
}

void OpenLevel::OpenFree() {
  if (trafficObject) trafficObject->SetActive(false);
  if (lifeObject) lifeObject->SetActive(false);
  // Read again because the fallback differs: with no saved id, OnWake has put "ta1" in `level`,
  // and a free ride needs "tila_day".
  level = OrvanePrefs::GetString("loadingLevel", "tila_day");
  PlaceMinimap();
  if (SceneObject* made = CreateLevel(Object())) made->SetActive(true);
}

void OpenLevel::ShowClock(SceneObject& levelObject) {
  Ref<StartPointScript> start = levelObject.GetInChildren<StartPointScript>(Inactive::Include);
  // A time of 0 means no limit and hides the clock. Time-attack levels hide it too, as their
  // checkpoints are handed a time display of their own.
  const bool timed = start && start->time > 0 && !start->IsTimeAttackLevel;
  if (clockObject) clockObject->SetActive(timed);
  // Parking levels count down in half seconds from the first press of a pedal; the others from the start.
  if (timed && !Begins(level, "pa") && stopsClock) {
    // The start point is set before the indicator is enabled, so its first update already has a
    // level to count for.
    stopsClock->sp = start;
    stopsClock->SetEnabled(true);
  }
}

void OpenLevel::SetTimeAttackRef(SceneObject& levelObject, const std::string& id) {
  // Compared whole, not by prefix, since "ta10" also begins with "ta1". Setting both popups each
  // time hides the one that does not belong.
  if (ta1_Popup) ta1_Popup->SetActive(id == "ta1");
  if (ta25_Popup) ta25_Popup->SetActive(id == "ta25");
  HandTimeAttackRefs(levelObject, RefHolder);
}

void OpenLevel::SetRLRef(SceneObject& levelObject, const std::string& /*id*/) {
  // Searches the level's root object only, so the race manager must sit there and not on a child.
  if (Ref<RacingManager> racing = levelObject.Get<RacingManager>()) {
    // RacingManager::Win clicks the button on this object, which is how a won race reaches the win
    // screen.
    racing->ParkEtmeIconu = RefHolder.WinScreen;
    racing->loseScreenWithExp = RefHolder.LoseScreenWithExp;
  }
}

Routine OpenLevel::HoldCameraButton() {
  // About as long as RacingManager's countdown, which waits one frame and then four times one
  // second.
  co_await Seconds(4);
  if (camButton) camButton->interactable = true;
}

Routine OpenLevel::StartWeather() {
  // The weather manager may come up later than the opener. The wait has no time limit, so without
  // a manager the weather just never starts.
  co_await Until([] { return static_cast<bool>(EnviromentWeatherCycleManager::Instance()); });
  EnviromentWeatherCycleManager::Instance()->StartWeather(Database::Instance().CurrentCar());
}

namespace {

/// The scene that an online mode adds over its map: the ranked race's, or a matched room's mode's.
std::string ModeSceneOf(std::string_view currentMode) {
  // An empty result means that the mode has no scene, and LoadCurrentMode then only closes the
  // canvas.
  if (currentMode == "RankedRacing") return "OnlineRankedRace";
  const MatchedMode* matched = matched_modes::OfCurrentMode(currentMode);
  return matched ? std::string(matched->modeScene) : std::string();
}

}  // namespace

void LoadAdditive::OnWake() {
  currentMode = OrvanePrefs::GetString("currentMode", "offlineGameplay");
  // With `modes` holding just "Tutorial", for example, "offlineGameplay" stops here: nothing is
  // loaded or unloaded, and the canvas stays as it was.
  if (!modes.empty() && std::find(modes.begin(), modes.end(), currentMode) == modes.end()) return;
  StartRoutine(CleanUp(0), "CleanUp");
  LoadCurrentMode();
  // The half second counts from here, not from the end of the load, which may still be running by
  // then.
  StartRoutine(CleanUp(0.5f), "CleanUp");
}

void LoadAdditive::LoadCurrentMode() {
  Log::Info("Loading {}", currentMode);
  if (currentMode == "offlineGameplay") {
    LoadModeScene("Gameplay");
  } else if (currentMode == "Tutorial") {
    LoadModeScene("Tutorial");
  } else if (currentMode == "onlineGameplay") {
    Asset<SceneOperation> load = LoadModeScene("OnlineGameplay");
    if (API::CameFromMapChangerBoolean) {
      // Cleared at once, so one map change resumes the queue once and a later ordinary entry does
      // not.
      API::CameFromMapChangerBoolean = false;
      // Only once the room's scene manager stands, which takes the spawn pose that the room sends.
      load->completed.Add(this, [] {
        // Checked when the load completes, not when it starts, as the client may be gone by then.
        if (RelayClient::Exists()) RelayClient::Client().SetQueuePaused(false);
      });
    }
  } else if (const std::string modeScene = ModeSceneOf(currentMode); !modeScene.empty() && Scenes::Exists(modeScene)) {
    // Loaded directly, not through LoadModeScene: the bar does not follow this load and the canvas
    // is not opened for it, only closed at its end.
    Asset<SceneOperation> load = Scenes::LoadAsync(modeScene, LoadMode::Additive);
    load->completed.Add(this, &LoadAdditive::CloseCanvas);
    // The room's messages were held until the mode's scene stands to take them.
    load->completed.Add(this, [] {
      if (RelayClient::Exists()) RelayClient::Client().SetQueuePaused(false);
    });
  } else {
    // A mode without a scene of its own.
    CloseCanvas();
  }
}

Asset<SceneOperation> LoadAdditive::LoadModeScene(const std::string& scene) {
  Asset<SceneOperation> load = Scenes::LoadAsync(scene, LoadMode::Additive);
  load->completed.Add(this, &LoadAdditive::CloseCanvas);
  if (loadingBar) loadingBar->async = load;
  if (loadingCanvas) loadingCanvas->SetActive(true);
  // Returned so that the caller can add its own completion steps, as the online city does.
  return load;
}

void LoadAdditive::CloseCanvas() {
  if (loadingCanvas) loadingCanvas->SetActive(false);
  // Lets go of the finished operation, so the bar no longer follows it.
  if (loadingBar) loadingBar->async = {};
}

Routine LoadAdditive::CleanUp(float seconds) {
  // Real time, so a paused or slowed game does not delay the unloading.
  co_await RealSeconds(seconds);
  Resources::UnloadUnused();
}

}  // namespace zt
