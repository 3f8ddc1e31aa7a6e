/*
 * Follows a running level or online mode and turns its outcome into mission reports for
 * GameMissionManager. For an offline level, StartForLevel creates a tracker that registers itself
 * with the manager and starts a separate car tracker; the end of the level stops the car tracker,
 * and a finished level then reads its speed flag and crash count. Online, the saved currentMode
 * decides whether a mission is reported at once or a tracker is created for the mode to report to
 * later. Reports change the manager's working copy, so each batch ends with SaveMission.
 */
#include "game/progression/game_mission_trackers.h"

#include "game/online/net/local_car.h"

#include <algorithm>
#include <charconv>

#include "engine/base/log.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/start_point_script.h"
#include "game/progression/game_mission_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

namespace {

using Keys = GameMissionKeyList;

// Turns bad input into 0 instead of an error: an index past the end, text that does not start with
// a number and a number too large for int all give 0. Parsing stops at the first other character,
// so "7b" gives 7.
int Number(const std::vector<std::string>& entries, size_t index) {
  if (index >= entries.size()) return 0;
  int value = 0;
  const std::string& text = entries[index];
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

/// In a room, the local player's networked car.
Ref<KVD_CarControllerV3> PlayerCar() { return local_car::Controller(); }

}  // namespace

// --- offline levels

void GameMissionOfflineTracker::StartForLevel() {
  // A missing currentMode counts as offline play, so the tracker also starts when no mode was ever
  // stored.
  if (OrvanePrefs::GetString("currentMode", "offlineGameplay") != "offlineGameplay") return;
  if (!GameMissionManager::Instance()) return;
  SceneObject::Create("GameMissionOfflineTracker").Add<GameMissionOfflineTracker>().TrackerControl();
}

void GameMissionOfflineTracker::ReportLevelFinished() {
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  // Callers need no tracker of their own: the report goes through the one registered by
  // TrackerControl, and does nothing when there is no manager or tracker.
  if (store && store->gameMissionOfflineTracker) store->gameMissionOfflineTracker->LevelFinished();
}

void GameMissionOfflineTracker::ReportWatchedAd() {
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) {
    Log::Info("GameMissionManager Instance is Null");
  } else if (!store->gameMissionOfflineTracker) {
    Log::Info("GameMissionOfflineTracker is Null");
  } else {
    // An exception from the report or the save is logged here and does not reach the code that
    // showed the ad.
    try {
      store->gameMissionOfflineTracker->Watch20AdsMission();
      store->SaveMission(false);
    } catch (const std::exception& error) {
      Log::Error("Watch20AdsMission error : {}", error.what());
    }
  }
}

void GameMissionOfflineTracker::TrackerControl() {
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  // Registration is what lets the static report functions find this tracker; a later level's
  // tracker takes over the slot.
  if (store) store->gameMissionOfflineTracker = *this;
  StartPointScript::loseAction.Add(this, &GameMissionOfflineTracker::LevelFailed);
  currentLevelName = OrvanePrefs::GetString("loadingLevel", "ta1");
  currentLevelType = OrvanePrefs::GetString("levelHeader");
  currentLevelCount = OrvanePrefs::GetString("levelCount");
  currentLevelSceneType = Scenes::Active().Name();
  static const OrderedMap<std::string, OfflineLevelType> families = {{"pa", OfflineLevelType::Park},
                                                                     {"ta", OfflineLevelType::TimeAttack},
                                                                     {"cid", OfflineLevelType::CityDriving},
                                                                     {"cd", OfflineLevelType::CityDay},
                                                                     {"cn", OfflineLevelType::CityNight}};
  static const OrderedMap<std::string, OfflineLevelSceneType> scenes = {
      {"ocean_city_night", OfflineLevelSceneType::CityNight}, {"ocean_city_dusk", OfflineLevelSceneType::CityDay}};
  // An unknown level header or scene name leaves the matching type at the value it already had.
  if (auto found = families.find(currentLevelType); found != families.end()) levelType = found->second;
  if (auto found = scenes.find(currentLevelSceneType); found != scenes.end()) sceneType = found->second;
  SceneObject& car = SceneObject::Create("GameMissionCarTracker");
  // The car tracker lives on its own scene object. The reference is kept because its results are
  // read when the level finishes.
  carTracker = car.Add<GameMissionCarTracker>();
  carTracker->CarTrackerStart();
}

// The event belongs to StartPointScript and not to this object, so a subscription left behind
// would call a destroyed tracker.
void GameMissionOfflineTracker::OnDestroy() { StartPointScript::loseAction.RemoveAll(this); }

void GameMissionOfflineTracker::LevelFinished() {
  levelIsFinished = true;
  // Stopping comes first so that speed or crashes after the finish cannot alter the result. The
  // flag and the count keep their values and are read below.
  if (carTracker) carTracker->CarTrackerStop();
  const std::vector<std::string> open = Database::Instance().OpenLevels();
  Log::Info("[GameMissionOfflineTracker] Level Finished.");
  for (const std::string& entry : open) Log::Info("{}", entry);
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  // OpenLevels holds one number per family in the order pa, ta, cid, cd, cn, and each is capped on
  // its own so that a surplus in one cannot stand in for another. The entries "12", "4", "7", "30"
  // and "3" give 10, 4, 7, 25 and 3.
  const int pa = std::min(Number(open, 0), 10);
  const int ta = std::min(Number(open, 1), 10);
  const int cid = std::min(Number(open, 2), 7);
  const int cd = std::min(Number(open, 3), 25);
  const int cn = std::min(Number(open, 4), 30);
  // Each finish adds one here. The family missions below are set from the unlocked totals instead,
  // so replaying a level does not count twice.
  store->ChangeMissionCurrentValue(Keys::OfflineLevel1Finished, 1, false);
  const auto& family = Keys::OfflineLevelKey();
  store->ChangeMissionCurrentValue(family.at("pa"), pa, true);
  store->ChangeMissionCurrentValue(family.at("ta"), ta, true);
  store->ChangeMissionCurrentValue(family.at("cid"), cid, true);
  store->ChangeMissionCurrentValue(family.at("cd"), cd, true);
  store->ChangeMissionCurrentValue(family.at("cn"), cn, true);
  // The day total joins four families and can reach 10 + 10 + 7 + 25 = 52; the example above gives
  // 10 + 4 + 7 + 25 = 46. Night levels are left to the next mission.
  store->ChangeMissionCurrentValue(Keys::OfflineDayAllLevelFinished, pa + ta + cid + cd, true);
  store->ChangeMissionCurrentValue(Keys::OfflineNightAllLevelFinished, cn, true);
  // carSpeedRule becomes true once the limit has been exceeded, so the mission counts while it is
  // still false. Without a car tracker, neither this mission nor the crash mission moves.
  if (carTracker && !carTracker->carSpeedRule)
    store->ChangeMissionCurrentValue(Keys::OfflineSpeedUnderLevelFinished, 1, false);
  if (carTracker && carTracker->carCrashCount == 0)
    store->ChangeMissionCurrentValue(Keys::OfflineCrashLevelFinished, 1, false);
  store->SaveMission(false);
}

void GameMissionOfflineTracker::LevelFailed() {
  levelIsFinished = false;
  // A failed level ends the watch without reporting any mission, so its speed and crash results go
  // unused.
  if (carTracker) carTracker->CarTrackerStop();
  Log::Info("[GameMissionOfflineTracker] Level Failed.");
}

void GameMissionOfflineTracker::Watch20AdsMission() {
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  store->ChangeMissionCurrentValue(Keys::Watch20Ads, 1, false);
  store->SaveMission(false);
}

void GameMissionOfflineTracker::DestroyOfflineTracker() {
  // The car tracker is not part of this object and has to be destroyed separately, or it would
  // stay in the scene.
  if (carTracker) carTracker->Object().Destroy();
  Object().Destroy();
}

// --- the car

void GameMissionCarTracker::CarTrackerStart() {
  // Crashes are counted from here on, even while the car is still being looked for; the speed
  // watch has to wait for Watch.
  StartPointScript::crashAction.Add(this, &GameMissionCarTracker::CarCrashCount);
  isCrashCountStart = true;
  if (Ref<KVD_CarControllerV3> car = PlayerCar()) {
    Watch(*car);
  } else {
    CarFound();
  }
}

void GameMissionCarTracker::CarFound() {
  if (Ref<KVD_CarControllerV3> car = PlayerCar()) {
    Watch(*car);
  } else {
    // Tries again every 0.1 seconds until the car exists. The name lets CarTrackerStop cancel the
    // pending call.
    CallAfter("CarFound", 0.1f, [this] { CarFound(); });
  }
}

void GameMissionCarTracker::Watch(KVD_CarControllerV3& car) {
  currentCar = car.Object();
  kvdCar = car;
  // Set last, once the car is stored, because OnUpdate reads the speed through kvdCar.
  isSpeedRuleStart = true;
}

// Speeding ends only the speed watch: crashes go on counting until the level ends, so that a fast level with a crash
// does not pass for a clean one.
void GameMissionCarTracker::OnUpdate() {
  if (!isSpeedRuleStart || !kvdCar) return;
  // The comparison is strict and a single frame above the limit is enough: with a carSpeedValue of
  // 50, a speed of 50 passes and 50.1 does not.
  if (kvdCar->speed > static_cast<float>(carSpeedValue)) {
    carSpeedRule = true;
    isSpeedRuleStart = false;
  }
}

void GameMissionCarTracker::CarTrackerStop() {
  isSpeedRuleStart = false;
  isCrashCountStart = false;
  // A search still pending would otherwise find the car after the level has ended and switch the
  // speed watch on again through Watch.
  CancelCalls("CarFound");
  StartPointScript::crashAction.RemoveAll(this);
}

void GameMissionCarTracker::CarCrashCount() {
  if (isCrashCountStart) ++carCrashCount;
}

// Covers a tracker that is destroyed before CarTrackerStop ran and is still subscribed to the
// event.
void GameMissionCarTracker::OnDestroy() { StartPointScript::crashAction.RemoveAll(this); }

// --- online modes

const OrderedMap<std::string, GameMissionModeType>& GameMissionOnlineTracker::currentModeDict() {
  static const OrderedMap<std::string, GameMissionModeType> modes = {{"offlineGameplay", GameMissionModeType::Default},
                                                                     {"onlineGameplay", GameMissionModeType::FreeMode},
                                                                     {"OTD", GameMissionModeType::OTD},
                                                                     {"ParkingRace", GameMissionModeType::ParkingRace},
                                                                     {"Quiz", GameMissionModeType::Quiz}};
  return modes;
}

void GameMissionOnlineTracker::GameMissionTrackerControl() {
  currentMode = OrvanePrefs::GetString("currentMode", "offlineGameplay");
  auto found = currentModeDict().find(currentMode);
  // A mode outside the table creates no tracker and reports nothing; currentModeType keeps its
  // earlier value.
  if (found == currentModeDict().end()) return;
  // Stored before the manager is looked up, so the mode type is known even when there is no
  // manager to report to.
  currentModeType = found->second;
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  switch (currentModeType) {
    case GameMissionModeType::FreeMode:
      // Entering free mode is itself the achievement, so it is reported and saved at once and
      // needs no tracker.
      store->ChangeMissionCurrentValue(Keys::LoginToOnlineMode, 1, false);
      store->SaveMission(false);
      break;
    case GameMissionModeType::OTD: {
      SceneObject& tracker = SceneObject::Create("OTDRaceTracker");
      otdRaceTracker = tracker;
      // The manager keeps the component so that the race result can be passed to OTDTracker
      // through it; nothing is reported on entry.
      store->gameMissionOTDTracker = tracker.Add<GameMissionOTDTracker>();
      break;
    }
    case GameMissionModeType::ParkingRace: {
      SceneObject& tracker = SceneObject::Create("ParkingRaceTracker");
      parkingRaceTracker = tracker;
      store->gameMissionParkingRaceTracker = tracker.Add<GameMissionParkingRaceTracker>();
      break;
    }
    case GameMissionModeType::Default:
      DefaultMode();
      break;
    case GameMissionModeType::Quiz:
      QuizMode();
      break;
  }
}

void GameMissionParkingRaceController::OnStart() {
  SceneObject& object = SceneObject::Create("GameMissionOnlineTracker");
  gameMissionTracker = object;
  GameMissionOnlineTracker& tracker = object.Add<GameMissionOnlineTracker>();
  tracker.GameMissionTrackerControl();
  // The manager receives this tracker after the mode has been handled, so code run by the control
  // does not find it there yet.
  if (Ref<GameMissionManager> store = GameMissionManager::Instance()) store->gameMissionOnlineTracker = tracker;
}

void GameMissionOTDTracker::OTDTracker(int order) {
  myOrder = order;
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  // Finishing first adds to both the win and the play mission; any other order adds to the play
  // mission alone.
  if (order == 1) store->ChangeMissionCurrentValue(Keys::Win1OTDRace, 1, false);
  store->ChangeMissionCurrentValue(Keys::Play1OTDRace, 1, false);
  store->SaveMission(false);
}

void GameMissionParkingRaceTracker::ParkingRaceTracker(int state) {
  parkingRaceState = state;
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  // Each call counts as one race played, whatever the state, so it must be made once per race.
  store->ChangeMissionCurrentValue(Keys::Play1ParkRace, 1, false);
  const OrderedMap<std::string, int> stats = Database::Instance().MultiplayerStats();
  // Wins come from the player's statistics and not from the state passed in, so a new win counts
  // here once the statistics include it. The total is set for both missions and capped by each
  // target: 12 wins against targets of 1 and 30 give 1 and 12. Without an entry both stay as they
  // are.
  if (auto wins = stats.find("parkingRace"); wins != stats.end()) {
    store->ChangeMissionCurrentValue(Keys::Win30ParkRace, wins->second, true);
    store->ChangeMissionCurrentValue(Keys::Win1ParkRace, wins->second, true);
  }
  store->SaveMission(false);
}

// --- quiz

Ref<GameMissionQuizTracker> GameMissionQuizTracker::StartGameMissionQuiz() {
  // Each call creates a new object, and the tracker is returned even when there is no manager to
  // register it with.
  Ref<GameMissionQuizTracker> tracker = SceneObject::Create("GameMissionQuiz").Add<GameMissionQuizTracker>();
  if (Ref<GameMissionManager> store = GameMissionManager::Instance()) store->gameMissionQuizTracker = tracker;
  return tracker;
}

// Saved at once: a report left unsaved is lost at the store's next control or when the game quits.
void GameMissionQuizTracker::StopGameMissionQuiz(int state, int correctCount) {
  currentResult = static_cast<QuizEndStateResult>(state);
  Ref<GameMissionManager> store = GameMissionManager::Instance();
  if (!store) return;
  // One win moves both win missions, each up to its own target. Any other result skips this block
  // and still counts as a quiz played.
  if (currentResult == QuizEndStateResult::won) {
    store->ChangeMissionCurrentValue(Keys::Win1Quiz, 1, false);
    store->ChangeMissionCurrentValue(Keys::Win30Quiz, 1, false);
    if (tempResult == QuizEndStateResult::lost) {
      Log::Info("Bir önceki maçı kaybettim.Şimdiki maçı kazandım. Görev güncellenecek.");
      store->ChangeMissionCurrentValue(Keys::WinRematchQuiz, 1, false);
    } else {
      tempResult = QuizEndStateResult::won;
    }
  }
  store->ChangeMissionCurrentValue(Keys::Play1Quiz, 1, false);
  // The correct answers are added up over all quizzes, won or not: 8 after an earlier 12 make 20.
  store->ChangeMissionCurrentValue(Keys::Correct30Quiz, correctCount, false);
  store->SaveMission(false);
}

}  // namespace zt
