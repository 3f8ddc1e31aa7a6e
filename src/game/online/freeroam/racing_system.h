#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "platform/realtime/network_views.h"

namespace zt {

class Button;
class Collider;
class RaceCountdown;
class RaceSpot;
class RaceStandings;
class Routine;
class Text;
class UiTween;

/// The street race of a city room. Players who drive onto a free start spot are parked there, frozen and registered;
/// once two are registered a 15 second window lets more join, then the master's pick of the two tracks opens for
/// the racers, a 3-2-1-GO count releases their cars and they drive its checkpoints to the finish line. Finishers show
/// on the standings in the order their reports arrive. The race pays nothing.
///
/// One coordinator per city scene, on a scene view, so that its calls reach the same component on every client. Each
/// client keeps its own count; the calls and the room's "raceActive" keep them in step. The track and the end of a
/// race are the master's to send; a finisher's row is believed only from that finisher.
class RacingSystem : public SingletonBehaviour<RacingSystem>, public realtime::RemoteCallReceiver {
 public:
  /// The scene view that carries the race's calls, the same on every client.
  static constexpr int kViewId = 31;
  static constexpr float kWindow = 15;         ///< Seconds of game time from the second registration to the start.
  static constexpr float kTimeLimit = 300;     ///< Seconds of racing after which the race ends anyway.
  static constexpr float kSpotPause = 5;       ///< Seconds before a player who left a race may take a spot again.
  static constexpr float kBannerSeconds = 3;   ///< How long the start banner stays.
  static constexpr const char* kRaceActiveKey = "raceActive";

  /// A street race's track is open on this client; the room's mode panel stays shut meanwhile.
  static bool RaceInProgress() {
    const Ref<RacingSystem> race = Instance();
    return race && race->raceInProgress;
  }
  /// The local player is registered in a race; the city's missions wait meanwhile.
  static bool IsRacer() {
    const Ref<RacingSystem> race = Instance();
    return race && race->racer;
  }

  /// A city's own spots and tracks, under one root.
  struct CityRace {
    Ref<SceneObject> root;
    std::vector<Ref<SceneObject>> levels, raceSpots;
  };
  /// By city scene: the one under the room takes over `levels` and `raceSpots` when the coordinator wakes.
  std::map<std::string, CityRace> cities;

  Ref<RaceStandings> rStandings;
  std::vector<Ref<SceneObject>> levels;     ///< The tracks; the race picks 0 or 1.
  std::vector<Ref<SceneObject>> raceSpots;  ///< Each carries a `RaceSpot`.
  Ref<SceneObject> Last15UI;                ///< The start banner; its text is on it or below it.
  /// The 3-2-1-GO panel: shown at the start, its own animation counts; the car goes with "GO!".
  Ref<RaceCountdown> countdownPanel;
  /// The race music that the count starts: it ends with the local player's race.
  std::vector<Ref<SceneObject>> raceMusic;
  Ref<SceneObject> cancelRaceButton;

  bool racer = false;
  bool playerCanTakeSpot = true;
  bool raceInProgress = false;
  int racers = 0;  ///< Registrations as this client counted them.
  bool last15Started = false;
  bool teleportUsed = false;
  float last15Timer = kWindow;
  Vec3 emptySpot{};
  Ref<SceneObject> emptySpotObj;
  int randomLevelIndex = 0;

  /// The local car took a spot.
  void RegisterToRace();
  void SpotTaken(int id);
  void FinishRaceRPC();
  void AddMeToStandings(const std::string& nickname);
  /// The local player's race is over: finished, timed out or called off.
  void ResetRaceStatus();
  /// The cancel button.
  void CancelRace();
  void TeleportToSpot();
  void BanishPlayer();
  void UnbanishPlayer();
  void ResetStandings();
  void CloseRaceSpots();
  void OpenRaceSpots();
  void ResetRaceSpots();

  // Receivers of the calls of the same names.
  void RegisterPlayer();
  void ReserveSpot(int id);
  void Last15(int levelIndex);
  void NotEnoughPlayers();
  void FinishRace();
  void ActivateSpotsForAll();
  void AddToStandings(const std::string& nickname);
  /// A finish that another player of the room reported, counted at this client's open finish line.
  void CountReportedFinish(int actor);
  /// Whether the player registered for the coming or running race, in a room.
  bool Registered(int actor) const;

  /// The track's banner text for `seconds` left of the window: whole seconds, halves to the even neighbour.
  static std::string StartBannerText(float seconds);

  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
  void ActivateLevel();
  void Call(std::string_view method, realtime::ValueArray arguments = {});
  void SetRaceActive(bool active);
  /// Freezes (kinematic, discrete) or releases (not kinematic, continuous) the local car.
  static void FreezeLocalCar(bool frozen);
  /// The master watches every race to its end, raced or not: all racers in, or the time limit.
  void WatchRace();
  void FinisherArrived(const std::string& nickname);
  void MasterSwitched(int actor);

  static Routine KinematicWaiter(Ref<RacingSystem> self);
  static Routine ActivateLevelTimer(Ref<RacingSystem> self);
  static Routine Countdown(Ref<RacingSystem> self);
  static Routine CloseGameObject(Ref<RacingSystem> self, Ref<SceneObject> object);
  static Routine SpotTimer(Ref<RacingSystem> self);
  static Routine RaceWatch(Ref<RacingSystem> self, float limit);

  Ref<realtime::NetworkView> _relayView;
  std::vector<std::string> watchedFinishers_;  ///< The master's count of a race it watches.
  std::vector<int> registeredActors_;          ///< Who registered for the coming or running race.
  bool watching_ = false;

};

/// The start's count panel. Its animation, which plays whenever the panel is shown, calls these in turn: one
/// `AnimEvent` a second shows 3, 2, 1 and then "GO!"; `StartEngingInvoke` starts the car's engine and
/// `StartRacingMusic` picks one of the two race tunes.
class RaceCountdown : public Component {
 public:
  static constexpr int kFrom = 3;

  Ref<Text> countdownText;
  int countdownAmount = kFrom;
  Ref<UiTween> countdownTextAnimation;
  Ref<Button> startEngineButton;
  int cam = 0;  ///< 1 while the count has switched the far chase view to the near one.
  Ref<SceneObject> music1, music2;
  int randomMusic = 0;
  bool musicStarted = false;

  void AnimEvent();
  void TextAnim();
  void StartEngingInvoke();
  void StartRacingMusic();

 protected:
  /// Each showing is a new count.
  void OnEnable() override;
};

/// A start spot: the local car that drives in while spots may be taken is parked on it and registered.
class RaceSpot : public Component {
 public:
  Ref<RacingSystem> rSystem;
  bool spotTaken = false;
  int spotID = 0;  ///< Unique among the city's spots.

  void OnTriggerEnter(Collider& other) override;
};

/// The standings panel: one row per finisher, the name on the row's first child.
class RaceStandings : public Component {
 public:
  std::vector<Ref<SceneObject>> standings;
  int currentIndex = 0;

  void AddToStandings(const std::string& nickname);
  void ResetStandings();
  /// The names shown, in order.
  std::vector<std::string> Names() const;
};

}  // namespace zt
