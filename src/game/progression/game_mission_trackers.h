#pragma once

#include <string>

#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class GameMissionCarTracker;
class KVD_CarControllerV3;
class SceneObject;

enum class OfflineLevelType { None = 0, Park = 1, TimeAttack = 2, CityDriving = 3, CityDay = 4, CityNight = 5 };
enum class OfflineLevelSceneType { None = 0, CityDay = 1, CityNight = 2 };
enum class GameMissionModeType { Default = 0, FreeMode = 1, OTD = 2, ParkingRace = 3, Quiz = 4 };
/// A quiz match's result.
enum class QuizEndStateResult { won = 0, lost = 1, draw = 2 };

/// Turns one offline level into mission reports: a finished level sets the level-family missions from the unlocked
/// levels, and counts the no-speeding and no-crash missions from its car tracker. Made by the level's start point.
class GameMissionOfflineTracker : public Component {
 public:
  bool levelIsFinished = false;
  std::string currentLevelName, currentLevelType, currentLevelCount, currentLevelSceneType;
  OfflineLevelType levelType = OfflineLevelType::None;
  OfflineLevelSceneType sceneType = OfflineLevelSceneType::None;
  Ref<GameMissionCarTracker> carTracker;

  /// Made at a level's start, in the offline mode while the store exists.
  static void StartForLevel();
  /// The running level was won or skipped: its tracker reports, when there is one.
  static void ReportLevelFinished();
  /// A video doubled the running level's cash.
  static void ReportWatchedAd();

  /// Registers with the store, listens for the level's loss and starts watching the car.
  void TrackerControl();
  /// The level was won or skipped.
  void LevelFinished();
  void LevelFailed();
  /// A video doubled the level's cash.
  void Watch20AdsMission();
  void DestroyOfflineTracker();

  void OnDestroy() override;
};

/// Watches the player's car through one offline level: whether it went faster than `carSpeedValue`, and how many
/// crashes the level counted.
class GameMissionCarTracker : public Component {
 public:
  Ref<SceneObject> currentCar;
  Ref<KVD_CarControllerV3> kvdCar;
  int carCrashCount = 0;
  bool carSpeedRule = false;  ///< The car went too fast at least once.
  bool isSpeedRuleStart = false;
  bool isCrashCountStart = false;
  int carSpeedValue = 80;  ///< In the controller's speed units (km/h).
  bool carSeatBelt = false;

  void CarTrackerStart();
  void CarFound();
  /// Ends the watch at the level's end: no more speed checks and no more crashes counted.
  void CarTrackerStop();
  void CarCrashCount();

  void OnUpdate() override;
  void OnDestroy() override;

 private:
  void Watch(KVD_CarControllerV3& car);
};

class GameMissionOTDTracker : public Component {
 public:
  int myOrder = -1;
  /// The online traffic-driving race ended with the player in place `order` (1 is first).
  void OTDTracker(int order);
};

class GameMissionParkingRaceTracker : public Component {
 public:
  int parkingRaceState = 0;  ///< 2 won, 1 draw, 0 lost.
  void ParkingRaceTracker(int state);
};

/// Made for every mode but the offline levels: counts entering the online city, or makes the mode's own tracker.
class GameMissionOnlineTracker : public Component {
 public:
  std::string currentMode;
  GameMissionModeType currentModeType = GameMissionModeType::Default;
  Ref<SceneObject> otdRaceTracker;
  Ref<SceneObject> parkingRaceTracker;
  static const OrderedMap<std::string, GameMissionModeType>& currentModeDict();

  void GameMissionTrackerControl();
  void DefaultMode() {}
  void QuizMode() {}
};

/// The parking race scene's own maker of an online tracker.
class GameMissionParkingRaceController : public Component {
 public:
  Ref<SceneObject> gameMissionTracker;
  void OnStart() override;
};

/// Counts quiz matches, wins, correct answers and a win in a rematch after a loss.
class GameMissionQuizTracker : public Component {
 public:
  QuizEndStateResult currentResult = QuizEndStateResult::won;
  QuizEndStateResult tempResult = QuizEndStateResult::won;  ///< The match before an accepted rematch.

  /// Made when a quiz match starts, registered with the store.
  static Ref<GameMissionQuizTracker> StartGameMissionQuiz();
  void StopGameMissionQuiz(int state, int correctCount);
  void RestartQuiz() { tempResult = currentResult; }
};

}  // namespace zt
