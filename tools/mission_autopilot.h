#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/driver_mission_type.h"
#include "tools/level_autopilot.h"

namespace zt {

class DriverMissionSystem;
class TrailerConnect;

/// Backs a car onto a mission trailer that stands beside it, facing its way, with the driving keys alone: forward and
/// over in front of the drawbar, into reverse, and straight back until the coupling takes.
class HitchManoeuvre {
 public:
  HitchManoeuvre(KVD_CarControllerV3& car, LevelAutopilot& pilot) : car_(&car), pilot_(pilot) {}

  /// One frame towards `hitch`'s trailer; false while there is none to back onto.
  bool Step(const TrailerConnect& hitch);
  std::string Describe() const;

 private:
  enum class Phase { Settling, Forward, Engaging, Backing, Out };
  /// Lays the way from where the car stands to in front of the drawbar, and back onto the coupling.
  void Lay(const SceneObject& trailer, Vec3 coupling, Vec3 carPoint);
  /// Steers after the way's point `look` metres on from the nearest, the car's rear leading when `backwards`.
  void Follow(const std::vector<Vec3>& way, bool backwards);
  /// Metres left to the end of `way` from the car's rear axle.
  float Left(const std::vector<Vec3>& way) const;
  void Pedals(float wanted, bool backwards);
  Vec3 RearAxle() const;

  Ref<KVD_CarControllerV3> car_;
  LevelAutopilot& pilot_;
  Phase phase_ = Phase::Settling;
  Ref<SceneObject> trailer_;
  float clock_ = 0;
  float stuck_ = 0;  ///< Seconds it has stood while it should drive on.
  std::vector<Vec3> forward_, backward_;
  float gasDebt_ = 0;
};

/// Backs a car out of a place where it has stood far too long with somewhere to go, or pressed flat out against
/// something for a few seconds, as against a kerb, a wall, its own trailer or another car: straight back a little,
/// then forward again from where it stands.
class BackOutManoeuvre {
 public:
  BackOutManoeuvre(KVD_CarControllerV3& car, LevelAutopilot& pilot, const char* driver)
      : car_(&car), pilot_(pilot), driver_(driver) {}

  /// One frame; false while the car is not stuck, and it does not steer then. `atGoal`: it stands where it should.
  /// True when it is done backing: the way must then be planned again from where the car stands.
  bool Step(bool atGoal);
  bool Backing() const { return backing_ != Phase::No; }
  /// Done backing on this frame: plan the way again, from any heading.
  bool Done() const { return done_; }
  /// The car is not stuck, whatever it stood for until now.
  void Forget() { stillFor_ = pressingFor_ = 0; }

 private:
  enum class Phase { No, Engaging, Back, Out };

  Ref<KVD_CarControllerV3> car_;
  LevelAutopilot& pilot_;
  const char* driver_;
  Phase backing_ = Phase::No;
  Vec3 stillAt_{};  ///< Where the car has stood, within a metre or two, for `stillFor_` seconds.
  float stillFor_ = 0;
  float pressingFor_ = 0;  ///< Seconds of full throttle in a forward gear without moving.
  float backClock_ = 0;
  bool done_ = false;
};

/// The drawn position of the offered giver of `kind` nearest to `from`, or none while none is offered; a speed
/// trap only if it asks for no more than `topSpeed` km/h.
Ref<SceneObject> NearestGiver(const DriverMissionSystem& missions, DriverMissionType kind, Vec3 from,
                              float topSpeed = std::numeric_limits<float>::infinity());

/// Plays the city's missions of one kind with the level autopilot, through the driving keys alone: while none is
/// chosen it drives to the nearest giver of that kind on offer and stops in its zone; once one runs it drives to
/// whatever the mission shows next (the drop-off, the destination, or through the speed trap at full throttle).
class MissionDriver {
 public:
  MissionDriver(DriverMissionSystem& missions, DriverMissionType kind, KVD_CarControllerV3& car, TrafficSystem& lanes);

  /// One frame; true once a mission of the kind has been chosen (when none ran at the start), once the running
  /// one has ended, or once a feeding mission offers its feed button.
  bool Step();
  std::string Failure() const { return failure_; }
  LevelAutopilot& Pilot() { return pilot_; }

 private:
  /// Where to go now, and how to arrive; none when nothing of the kind is on offer yet.
  Ref<SceneObject> NextTarget(LevelAutopilot::Arrival& arrival) const;
  /// Watches a speed run on its way to the trap.
  void SpeedRunUp();
  /// At the start of a speed run, stands until no town car drives ahead on the way to the trap, for a while at
  /// most: true while it waits.
  bool WaitForClearRunUp();
  /// The point to drive through on the run-up: level with `trap`, on the lane that the run starts from.
  Ref<SceneObject> RunUpAim(SceneObject& trap);
  void Report(const std::string& state);
  /// One frame of backing out of a place where the car has stood far too long; false while it is not stuck.
  bool BackOut();
  /// Fills the tank at the fuel panel, as a player does who sees it run low: false when it need not or cannot.
  bool Refuel(bool running);

  Ref<DriverMissionSystem> missions_;
  DriverMissionType kind_;
  Ref<KVD_CarControllerV3> car_;
  LevelAutopilot pilot_;
  HitchManoeuvre hitching_;
  bool wasRunning_ = false;
  Ref<SceneObject> target_;
  /// A speed run held up short of the trap by a light or traffic: back to the start of the straight for another.
  bool runUpSpoilt_ = false;
  Ref<SceneObject> aim_;  ///< Where a speed run passes its trap.
  float waitedAtRunUp_ = 0;  ///< Seconds it has stood at the start of the run for the way ahead to clear.
  Vec3 plannedAt_{};  ///< Where a moving target stood when the way to it was planned.
  int unplanned_ = 0;
  BackOutManoeuvre backing_;
  float nextReport_ = 0;
  std::string failure_;
};

}  // namespace zt
