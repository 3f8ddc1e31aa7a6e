#pragma once

#include <vector>

#include "game/core/singleton.h"
#include "game/online/meeting/otd_level.h"
#include "platform/realtime/realtime_value.h"

namespace zt {

class KVD_DashboardInputs;
class OTDGameUIManager;
class OTDMatchCountDown;
class OTDResultManager;
class OTDRewardManager;
class OTDTrafficSystem;
class OnlineTrafficDrivingSpawnPoint;
class Routine;
class SceneObject;

/// The traffic-driving race on every client: starts it once, switches the city traffic and the rule checks on,
/// tells the others of the own rule score and the own finish, and ranks the race table from what all players told.
class OTDGameManager : public SingletonBehaviour<OTDGameManager> {
 public:
  Ref<OnlineTrafficDrivingSpawnPoint> otdSpawnManager;
  Ref<OTDGameUIManager> otdUIManager;
  Ref<OTDMatchCountDown> oTDMatchCountDown;
  Ref<OTDRewardManager> otdRewardManager;
  Ref<OTDResultManager> otdResultManager;
  Ref<OTDTrafficSystem> otdTrafficSystem;
  Ref<KVD_DashboardInputs> kvdDashobard;
  Ref<SceneObject> trafficSystem;  ///< The city traffic; inactive until the race starts.
  bool isTrafficSystem = false;
  bool matchIsStarted = false;
  OTDLevel levelInfo;  ///< The chosen level, set when its object is enabled.

  /// The own rule score changed; the traffic rules call it while the player is in a room of this race.
  void ExpEvent(int amount);
  /// The own score still counts: the race runs, the own player is in it and has not finished, and no result is shown.
  /// A finished, lost or shown race keeps the score it had.
  bool OwnScoreCounts() const;
  /// The own car reached the finish.
  void GameIsFinishedEvent();
  /// Event 5 from `sender`: [experience, actor]. Believed only about the sender.
  void ExpChange(const realtime::Value& content, int sender);
  /// Event 7 from `sender`: [actor]. Believed only about the sender.
  void PlayerGameFinished(const realtime::Value& content, int sender);
  void PlayerDisconnect(int actor);

  void MatchIsStarting();
  /// The countdown ended: the race clock runs.
  void MatchIsReady();
  void AddPlayerInfo();
  void CarCollider();
  void TrafficSystemStart();
  void TrafficSystemStop();
  /// Stops the own car a second from now: braked, at rest, kinematic and out of the player's hands.
  void MyCarControl();

  /// The actor number that a message of event 5 or 7 speaks of; nothing when it is of another shape or not the
  /// sender's own.
  static std::optional<int> OwnActor(const realtime::Value& content, size_t index, size_t size, int sender);

 protected:
  void OnWake() override;

 private:
  static Routine StopOwnCar(Ref<OTDGameManager> self);
  void Refresh();
};

}  // namespace zt
