#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/missions/scheduler/driver_mission_type.h"
#include "tools/level_autopilot.h"

namespace zt {

class BoxCollider;
class DriverMission;
class DriverMissionSystem;
class TrailerConnect;

/// Backs a car onto a mission trailer that stands beside it, facing its way, with the driving keys alone, as a
/// careful player does: it looks that the room the manoeuvre sweeps is free, waits while a town car passes through it
/// or stands in it, and takes the other line when one stays taken. Over: forward and over in front of the drawbar,
/// into reverse, and straight back until the coupling takes. Slant: straight on beside the trailer, and over onto
/// the drawbar's line backing.
class HitchManoeuvre {
 public:
  HitchManoeuvre(KVD_CarControllerV3& car, LevelAutopilot& pilot) : car_(&car), pilot_(pilot) {}

  /// One frame towards `hitch`'s trailer; false while there is none to back onto.
  bool Step(const TrailerConnect& hitch);
  std::string Describe() const;

 private:
  enum class Phase { Settling, Looking, Forward, Engaging, Backing, Out };
  enum class Line { Over, Slant };
  /// Lays the way from where the car stands to in front of the drawbar, and back onto the coupling, along `line`.
  void Lay(const SceneObject& trailer, Vec3 coupling, Vec3 carPoint, Line line);
  /// Lays the first line, of `line_` and then the other, whose room is free; else `line_`, unless a town car is
  /// passing through the room of either, which is worth waiting for. False while it waits.
  bool Choose(const SceneObject& trailer, Vec3 coupling, Vec3 carPoint);
  /// Something in the room that a way sweeps.
  struct Blocker {
    Ref<SceneObject> what;  ///< None while the room is free.
    /// A town car that drives through, or waits in a queue or at a light, and so leaves the room by itself; not one
    /// that waits for the car or its trailer, nor a knocked car, which waiting for would never end.
    bool passing = false;
  };
  /// What stands in the room that the car sweeps along `way`, for `reach` metres on from the way's point nearest the
  /// rear axle (`fromCar`) or from its start, or a town car that drives into that room within a few seconds, a passing
  /// one first. The car itself and the trailer do not count.
  Blocker InTheWay(const std::vector<Vec3>& way, float reach, bool fromCar = true) const;
  /// One frame held for a town car passing through the room of the phase; true once it has held the car so long
  /// that it drives on whatever comes.
  bool HeldFor(const Ref<SceneObject>& blocker, float patience);
  /// Steers after the way's point `look` metres on from the nearest, the car's rear leading when `backwards`.
  void Follow(const std::vector<Vec3>& way, bool backwards);
  /// Metres left to the end of `way` from the car's rear axle.
  float Left(const std::vector<Vec3>& way) const;
  void Pedals(float wanted, bool backwards);
  Vec3 RearAxle() const;

  Ref<KVD_CarControllerV3> car_;
  LevelAutopilot& pilot_;
  Phase phase_ = Phase::Settling;
  Line line_ = Line::Over;
  Ref<SceneObject> trailer_;
  float clock_ = 0;
  float stuck_ = 0;  ///< Seconds it has stood while it should drive on.
  float held_ = 0;   ///< Seconds it has waited for the room of the phase.
  /// Waited so long for a passing car that it now drives the phase's way whatever comes.
  bool pressOn_ = false;
  Vec3 along_ = kForward;  ///< The way the trailer faced when the ways were laid.
  std::string heldBy_;     ///< What it waits for.
  std::vector<Vec3> forward_, backward_;
  float gasDebt_ = 0;
};

/// Backs a car out of a place where it has stood far too long with somewhere to go, or pressed flat out against
/// something for a few seconds, as against a kerb, a wall, its own trailer or another car: straight back a little,
/// or with a towed trailer its tail steered under the trailer, then forward again from where it stands.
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
  /// Having backed out with a trailer from pressing against something, the next try takes its turns on the lane's own
  /// line rather than wide, and the one after that wide again, as a player who caught something on one line tries the
  /// other: true while it does, until the car has driven on from there.
  bool TightLine() const { return tightLine_; }
  /// On this frame the car has driven on from where it took the tight line: the way on is planned wide again, as the
  /// trailer would catch the kerbs of the turns further on.
  bool WideAgain() const { return wideAgain_; }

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
  bool tightLine_ = false;
  bool wideAgain_ = false;
  bool pressed_ = false;  ///< It backs out from pressing against something, not from standing long.
  Vec3 backedOutAt_{};    ///< Where it last backed out with a trailer.
};

/// Whether a giver on offer is worth driving to: one that the car reaches before its offer ends.
using GiverInReach = std::function<bool(const DriverMission&)>;

/// The drawn position of the offered giver of `kind` nearest to `from`, or none while none is offered; a speed
/// trap only if it asks for no more than `topSpeed` km/h, and only one `inReach` when that is given.
Ref<SceneObject> NearestGiver(const DriverMissionSystem& missions, DriverMissionType kind, Vec3 from,
                              float topSpeed = std::numeric_limits<float>::infinity(),
                              const GiverInReach& inReach = {});

/// Where a car drives to take a mission of `kind`: `current`, the giver it drives to already, while that stays on
/// offer; else the offered giver nearest to `from` that it reaches in time (`inReach`), however far; and while none
/// is, the nearest place that such a giver is drawn at, to wait there for the next offer.
Ref<SceneObject> GiverToDriveTo(const DriverMissionSystem& missions, DriverMissionType kind, Vec3 from,
                                float topSpeed = std::numeric_limits<float>::infinity(),
                                const SceneObject* current = nullptr, const GiverInReach& inReach = {});

/// The zone that a car stopping at `target` must stand in: the trigger box of the target itself, or for a mission's
/// drawn place, the nearest shown one of the mission that stands there, as its giver's or its delivery's; none when
/// the stop has no zone.
Ref<BoxCollider> ZoneAt(const DriverMissionSystem& missions, const SceneObject& target);
/// Whether `zone` reaches `car`, as the zone sees a car: one of its solid colliders tagged "Player" overlaps the box.
bool TouchesZone(const SceneObject& car, const BoxCollider& zone);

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
  Ref<SceneObject> NextTarget(LevelAutopilot::Arrival& arrival);
  /// km/h of the fastest speed trap that the car makes on a city straight.
  float TrapSpeedItTakes() const;
  /// Notes when each giver of the kind came on offer, as a player sees the givers appear.
  void WatchOffers();
  /// Whether the car, driving the way from where it stands at a city pace, reaches `mission`'s giver before its
  /// offer is drawn anew; judged once an offer.
  bool InReach(const DriverMission& mission);
  /// Watches a speed run on its way to the trap.
  void SpeedRunUp();
  /// At the start of a speed run, stands until no town car drives ahead on the way to the trap, for a while at
  /// most: true while it waits.
  bool WaitForClearRunUp();
  /// Early in a speed run, with a town car ahead that it would come up behind before the trap, as one that appeared
  /// on the road as the car set off: stops, backs straight to the start and runs again, a few times at most. True
  /// while it does so.
  bool BackToStart();
  /// At the start of a rescue chase, stands where the friend was picked up until no town car stands or drives on the
  /// first stretch of the way out, for a while at most: true while it waits.
  bool WaitForClearFlight();
  /// The point to drive through on the run-up: level with `trap`, on the lane that the run starts from.
  Ref<SceneObject> RunUpAim(SceneObject& trap);
  void Report(const std::string& state);
  /// One frame of backing out of a place where the car has stood far too long; false while it is not stuck.
  bool BackOut();
  /// Whether the car stands where it should at the end of its way: in the stop's zone, or where the stop has none,
  /// on it or a little past it.
  bool AtStop(const BoxCollider* zone) const;
  /// The gas key and the brake key, as they work in the car's gear.
  std::pair<Key, Key> GoAndBrake() const;
  /// One frame of coming to rest and shifting out of reverse: true once the car stands in a forward gear, with its
  /// keys let go.
  bool SettleForward(Key go, Key brake);
  /// One frame of backing straight into `zone`, which the car came to rest just past; false while it need not.
  bool BackIntoZone(const BoxCollider* zone);
  /// Presses the offer panel's decline button, once it shows.
  void DeclineOffer();
  /// Fills the tank at the fuel panel, as a player does who sees it run low: false when it need not or cannot.
  bool Refuel(bool running);
  /// One frame on the tail of a fleeing car, along the way it has driven and through the lights, keeping well inside
  /// `catchDistance` of it: false while the car is too far from that way to follow it.
  bool Chase(KVD_CarControllerV3& fleeing, float catchDistance);

  Ref<DriverMissionSystem> missions_;
  DriverMissionType kind_;
  Ref<KVD_CarControllerV3> car_;
  LevelAutopilot pilot_;
  HitchManoeuvre hitching_;
  bool wasRunning_ = false;
  Ref<SceneObject> target_;
  /// Each giver of the kind on offer: since when, and whether the car reaches it in time (-1: not judged yet).
  struct Offer {
    float since = 0;
    int inReach = -1;
  };
  std::map<const DriverMission*, Offer> offers_;
  /// Since when the car has had no mission of its own to drive (-1 while it drives one).
  float idleSince_ = -1;
  /// The place where no giver stands yet that the car waits short of, at `waitAim_`.
  Ref<SceneObject> waitingAt_, waitAim_;
  /// A speed run held up short of the trap by a light or traffic: back to the start of the straight for another.
  bool runUpSpoilt_ = false;
  Ref<SceneObject> aim_;  ///< Where a speed run passes its trap.
  float waitedAtRunUp_ = 0;  ///< Seconds it has stood at the start of the run for the way ahead to clear.
  enum class ToStart { No, Engaging, Backing, Settling };
  ToStart toStart_ = ToStart::No;
  float toStartClock_ = 0, toStartStill_ = 0;
  int backsToStart_ = 0;  ///< Runs begun again from the start.
  float waitedToFlee_ = 0;   ///< Seconds it has stood at the pick-up for the way out to clear.
  bool fleeing_ = false;     ///< Has driven off from the pick-up with the police behind.
  Vec3 plannedAt_{};  ///< Where a moving target stood when the way to it was planned.
  int unplanned_ = 0;
  BackOutManoeuvre backing_;
  enum class IntoZone { No, Engaging, Backing, Settling };
  IntoZone intoZone_ = IntoZone::No;
  Ref<BoxCollider> zone_;  ///< The zone of the stop that the car drives to, if it has one.
  float intoZoneClock_ = 0;
  /// Where the fleeing car has driven, a point every two metres, and the point the car is at on it.
  std::vector<Vec3> trail_;
  Ref<SceneObject> trailOf_;
  size_t onTrail_ = 0;
  float chaseStill_ = 0;  ///< Seconds the chasing car has stood still.
  bool onTheTail_ = false;  ///< Whether the last frame followed the fleeing car's way rather than the lanes.
  float nextReport_ = 0;
  std::string failure_;
};

}  // namespace zt
