#pragma once

#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class AudioSource;
class BusStopAreaScript;
class BusStopScript;
class CheckpointController;
class KVD_DashboardInputs;
class Routine;
class SceneObject;
class Text;
class WinScreen;

/// Why a level was lost. Screens tell the reasons apart by these values.
enum class Reason { collide = 0, timesup = 1, trafficrule = 2 };

/// An empty marker of a start place.
class StartPoint : public Component {};

/// Runs the rules of an offline level: spawns the player's car at its own place, leads it through the level's stops
/// with the guide arrow, counts crashes against the crash limit, runs the level time and ends the level with a win,
/// which pays the level's cash, or a loss with its reason.
///
/// Kinds of level, by flag: ordered stops (none), free map (`isFreeMap`: endless random stops), traffic driving
/// (`isTrafficDrivingMode`), time attack (`IsTimeAttackLevel`) and racing (`IsRacingLevel`).
class StartPointScript : public Component {
 public:
  // From the level template.
  bool SpawnBus = true;
  float time = 0;  ///< Seconds of the level's time limit; 0 for none.
  bool isFreeMap = false;
  int timeGain = 0;  ///< Free map: seconds added for each stop reached.
  int life = 0;      ///< Crashes allowed; 0 for no crash limit.
  bool lifesystem = true;
  std::vector<Ref<SceneObject>> busStops;  ///< In order; each carries a `BusStopScript`.
  float arrow_dist = 5;                    ///< The arrow shows while the stop is farther than this, in metres.
  Ref<SceneObject> TimerObject;            ///< Carries a `TimeIndicator`.
  bool IsTimeAttackLevel = false;
  bool IsRacingLevel = false;
  Ref<CheckpointController> CController;
  bool isTrafficDrivingMode = false;
  Ref<SceneObject> loseScreenExp;
  Ref<Text> loseScreenGainText;

  // Filled by the level opener.
  Ref<Text> lifetext;
  Ref<Text> CarCrashText;
  Ref<SceneObject> canvas;
  Ref<KVD_DashboardInputs> input;
  Ref<WinScreen> wScreen;
  Ref<SceneObject> winScreen;
  Ref<Text> winScreenGainText;
  Ref<Text> winScreenTotalGainText;
  Ref<SceneObject> loseScreen;

  // While it runs.
  int gain = 0;       ///< The cash that a win pays; in free-map mode what was earned so far.
  int firstGain = 0;  ///< Free map: cash for each stop.
  int lifemax = 0;
  Ref<AudioSource> loseSes;
  Ref<SceneObject> camera;
  int busStopIndex = 0;
  float endingTime = 0;  ///< Seconds left, in whole steps.
  bool PlayerWon = false;
  bool PlayerLost = false;
  Ref<SceneObject> bus;
  Ref<SceneObject> arrow;
  float lastCollide = -kInfinity;

  /// The start point of the running level.
  static inline Ref<StartPointScript> Instance;
  static inline Ref<StartPointScript> activeScript;
  static inline Event<> crashAction;
  static inline Event<> winAction;
  static inline Event<> loseAction;  ///< The running level was lost.

  void collide(const std::string& tag);
  void NextStop(BusStopScript& stop, BusStopAreaScript* area);
  void Win();
  void Lose(Reason reason, const std::string& text);
  void LoseWithCrashExp(Reason reason);
  void SkipLevel();
  void SkipLevelWithRule();
  void ResetGame();
  void GiveExtraTime();
  void ResetTime();
  /// The seconds left; each call takes one away.
  float getRemainingTime();
  void StartEngine();
  void UpdateLifes();
  /// Won or lost: the level's clocks, timers and rules have stopped, and nothing decides it again until a resume.
  bool IsOver() const { return won_ || PlayerWon || PlayerLost; }

 protected:
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  void TimeOut();
  void ActivateFirstBusStop();
  void ShowStop(int index);
  void LoseSteps();
  /// Stops the level's clocks and its rule checks; a resume starts them again.
  void StopClocks();
  /// The time displays that count this level's time down.
  std::vector<Ref<class TimeIndicator>> TimeDisplays();
  Routine ResetCar();

  bool won_ = false;  ///< Win has paid; a second call pays nothing.
};

/// Switches off the traffic-rule checks of a level that has been decided.
void StopRuleChecks();
/// Switches them on again, for a level that goes on after a loss.
void StartRuleChecks();

/// Put on the player's car by the start point; the car reports its crashes here with the tag of what it hit. In the
/// parking race the race's controller (`psp`) listens in place of a level's start point.
class LifeScript : public Component {
 public:
  Ref<StartPointScript> sp;
  Ref<class ParkRaceStartPointScript> psp;

  void collide(const std::string& tag);
};

}  // namespace zt
