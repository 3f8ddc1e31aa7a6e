#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "game/online/ranked/ranked_race_progress.h"

namespace zt {

class KVD_AIWaypointsContainer;
class Routine;

/// The player's car in the bot race. Every physics step it finds the nearest waypoint of the map's route for the
/// player's car and for the bot's, and tells the race who leads; it remembers the last safe place on the route, puts
/// the car back there on the recovery control or after a plunge into water, opens the finish after two different
/// checkpoints and declares the win at the finish.
class OnlineRankedRaceCarWithBot : public Component {
 public:
  static constexpr float kPassRadius = 10;       ///< Metres from a waypoint at which it counts as reached.
  static constexpr float kDriftPassRadius = 20;  ///< The same on "Drift Track", whose bends are wide open.

  bool isWaypointControl = false;  ///< Progress and order are computed, from the race start to the result.
  WaypointProgress myCurrentInfo{};
  WaypointProgress botCurrentInfo{};
  Ref<KVD_AIWaypointsContainer> waypointsContainer;
  bool isOutOfRoad = false;  ///< A water recovery is pending.
  bool isFinishTrigger = true;
  int tempCurrentIndex = 0;  ///< The waypoint index at the last safe place.
  float nextWaypointPassRadius = kPassRadius;
  std::vector<std::string> checkpointList;
  Vec3 tempRecoveryPos{};
  float waypointMagnitude = 0;

  void RecoveryButton();

 protected:
  void OnWake() override;
  void OnFixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  Routine WaiterCarCustomization();
  Routine WaiterKinematic();
  Routine RecoveryWaiter();
};

}  // namespace zt
