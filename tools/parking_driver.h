#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "tools/level_autopilot.h"

namespace zt {

class KVD_CarControllerV3;
class ParkRaceStartPointScript;
class SceneObject;
class TrafficSystem;

/// A driver for the parking race in the tests and the scripts: it drives the local car to the open stop on the open
/// deck, lines it up behind the bay, rolls in and stands until the stop counts, with the driving keys and the gear
/// lever's alone. A try that ends crooked or past the bay backs off in reverse and lines up again; a car that faces
/// away from the run-in turns round forward and back.
class ParkingDriver {
 public:
  ParkingDriver(KVD_CarControllerV3& car, TrafficSystem& lanes, ParkRaceStartPointScript& race);

  /// One frame; true once the stop it was driving to has been scored or the race has ended.
  bool Step();
  void Release() { pilot_.Release(); }
  std::string Describe() const;

 private:
  enum class Phase { Stage, Approach, Settle, Back, Turn };

  /// Picks the end of the bay that the car comes from and the way it will stand.
  void Plan();
  /// Drives towards `point` at `speed` km/h.
  void Head(Vec3 point, float speed);
  /// Holds the car's speed near `speed` km/h with the gas and the brake.
  void Keep(float speed);
  /// Holds the car's speed near `speed` km/h in the gear that it is in, forward or back; 0 brakes to a stand.
  void Drive(float speed, bool backwards);
  /// Brings the car to a stand and puts the lever in drive (1) or reverse (-1); true once it is in that gear.
  bool InGear(int direction);
  void Enter(Phase phase);
  float Yaw() const;

  KVD_CarControllerV3& car_;
  ParkRaceStartPointScript& race_;
  LevelAutopilot pilot_;  ///< Its keys and its steering.
  Ref<SceneObject> stop_;
  int startIndex_ = 0;
  Phase phase_ = Phase::Stage;
  Vec3 bay_{};
  Vec3 axis_{0, 0, 1};  ///< The way the car will stand in the bay.
  float phaseTime_ = 0;
  float gearTime_ = 0;  ///< Seconds in the gear that the phase asked for.
  int sweeps_ = 0;      ///< Forward and back sweeps of a turn.
  float stuckTime_ = 0;
  float engineOffFor_ = 0;  ///< Seconds the engine has been off while the race is on.
  int tries_ = 0;
};

}  // namespace zt
