#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"

namespace zt {

class KVD_CarControllerV3;
class SceneObject;

/// `v` on the ground plane.
inline Vec3 Flat(Vec3 v) {
  v.y = 0;
  return v;
}

/// The way `v` points on the ground plane, or forward when it points straight up or down.
inline Vec3 FlatDirection(Vec3 v) {
  v.y = 0;
  const float length = Length(v);
  return length > 1e-5f ? v / length : kForward;
}

/// The layer of the parts of a car that collide: its wheels', which an online race moves with its body's colliders.
int CollidingLayer(const KVD_CarControllerV3& car);

class TrafficSystem;

/// A careful driver for the tests and the scripts: it plans a way over the city's lanes and drives it with the driving
/// keys alone, keeping to the speed limits, waiting at red lights and stop signs, giving way at junctions, keeping its
/// distance, signalling its turns and lane changes and parking in a bay between cars. Racing, it leaves the limits
/// aside and takes each bend as fast as the tyres allow.
class LevelAutopilot {
 public:
  /// How the route ends.
  enum class Arrival {
    Stop,     ///< Come to rest at the target on its lane.
    Bay,      ///< Park in the kerb-side bay at the target, coming from the lane beside it.
    Through,  ///< Drive through the target without slowing.
  };

  LevelAutopilot(KVD_CarControllerV3& car, TrafficSystem& lanes);
  ~LevelAutopilot();

  /// Plans from where the car stands to `target`, whose forward is the way the car must face there. False when no
  /// way over the lanes leads there.
  /// `then`, for a target driven through, is the one after it: the target is passed on the lane that leads there.
  bool Plan(const SceneObject& target, Arrival arrival, float lateralAim = 0, const SceneObject* then = nullptr);
  /// One frame of driving.
  void Drive();
  /// Lets go of every key.
  void Release();
  /// Brakes the car to a stand and holds it there, without the brake key putting a fully automatic box into reverse.
  void HoldStill();
  /// Lets go of every key but the pedals and the handbrake, and holds the car still with those, frame after frame
  /// without letting go of a key only to press it again: the input takes one change of a key a frame, and a key let go
  /// and pressed again in every frame holds up each key change after it, the gas too, for as many frames.
  void Stand();
  /// Whether a fully automatic box is in reverse, where the brake key drives and the gas key brakes.
  bool InAutomaticReverse() const;
  /// Holds or lets go of one key, for a manoeuvre of another driver's.
  void Hold(Key key, bool held) { Press(key, held); }
  bool Holding(Key key) const { return held_[static_cast<int>(key)]; }
  /// Works the steering keys towards a share of full lock, −1 left to 1 right.
  void SteerTo(float want);

  bool Arrived() const;
  float Remaining() const;  ///< Metres left of the route.
  /// What set the last target speed: "limit", "red", "gap", "yield" and so on.
  std::string_view HeldBy() const { return heldBy_; }
  /// Whether the route has been left by more than a lane's width.
  bool OffRoute() const { return offRoute_; }
  /// The points of the way planned last, from where it started.
  const std::vector<Vec3>& Way() const { return points_; }
  std::string Describe() const;

  bool headlights = false;  ///< Drive with the low beams on.
  float speedMargin = 3;    ///< km/h kept under each limit.
  bool racing = false;      ///< No speed limits, and bends at `racingGrip`.
  float racingGrip = 6;     ///< m/s² of sideways pull that a racing bend is taken at.
  float topSpeed = kInfinity;  ///< km/h it never goes beyond, racing or not.
  bool passStanding = false;   ///< Drives round a car that stands in its way and does not move off.
  bool fleeing = false;        ///< On the run: no lights, signs or giving way, and round a standing car at once.
  /// Over its line at a red light, goes on only if it can no longer stop short of the junction's mouth, as where
  /// every red light costs points; otherwise it also clears the junction on the turn to red, as a car waiting over
  /// its line to turn does once the way across stops.
  bool stopsOverTheLine = false;
  /// Metres by which the way through a turn swings out at its middle, for the next way planned: a towed trailer
  /// cuts inside its car's line and would catch the inner kerb.
  float wideTurns = 0;
  /// In a hurry: it also goes round a slower car that holds it up, on the lane beside, and back in well past it.
  bool overtaking = false;
  /// Overtaking: m/s under which a car ahead is overtaken once it has held the car up for `overtakeAfter` seconds.
  float overtakeBelow = 11;
  float overtakeAfter = 1.5f;
  /// Overtaking, it stays out on the lane beside to the end of the way, and from there goes round the next slower car
  /// on the lane it left: on a run-up to a line across the whole road, which it passes on either lane.
  bool overtakeToTheEnd = false;
  /// Places on the road that it goes round on the lane beside, as a row of start spots that would hold a car that
  /// drove onto them.
  std::vector<Ref<SceneObject>> keepOut;
  /// For the next way planned only: a car that faces no lane, as one backed off a wall, starts on the nearest lane
  /// whichever way that runs, and turns onto it.
  bool anyStartHeading = false;
  /// For the next way planned only: a car off every lane, as one knocked off the road, drives straight back to the
  /// nearest lane within this many metres and plans on from there. 0: it plans only from a lane.
  float rejoinReach = 0;

 private:
  struct Junction {
    float at = 0;  ///< Metres along the route of the stop line.
    int lane = -1;
    int connector = -1;
    bool turn = false;
    bool left = false;
    float length = 0;       ///< Metres of the way through the junction.
    float stopSignAt = -1;  ///< Metres along the route where the car stands for the stop sign, or -1.
    bool stopped = false;   ///< Has stood for its stop sign.
    bool committed = false;
  };
  struct LaneChange {
    float at = 0;
    bool left = false;
    float length = 0;
  };

  /// Of the lanes beside `lane` that pass through `ring`, the one with the shortest way from the car's lane over
  /// the ring to `then`.
  int RingLane(int startLane, float startDistance, int lane, const SceneObject& ring, const SceneObject& then) const;
  /// Metres of the shortest way over the lanes, through junctions and lane changes, or infinity.
  float WayLength(int fromLane, float fromDistance, int toLane, float toDistance) const;
  void AddPoint(Vec3 p, float limit);
  /// Runs a route that ends short of a stop on beyond its lane's end.
  void ReachPastLaneEnd(Vec3 stop);
  void Press(Key key, bool held);
  void Tap(Key key);
  void Track();
  float TargetSpeed();  ///< km/h.
  float SpeedForGap(float gap) const;
  /// Moves the route out round a car that stands on it, and no longer keeps its distance from that car.
  /// `after`: metres past where the car stands now that the way comes back in.
  void PassStanding(SceneObject& car, float after = 5);
  /// Goes round the first place to keep out of that lies on the route just ahead, and the ones close after it.
  void KeepOut();
  float GapAhead() const;
  bool MustYield(const Junction& junction) const;
  /// Metres along the route short of the next path through the junction that a car inside it is crossing, or
  /// infinity.
  float CrossingAhead(const Junction& junction) const;
  /// Metres before a junction from which it looks out for traffic to give way to.
  float YieldHorizon() const;
  /// At the stop line: whether it drives into the junction now; marks the junction committed when it does.
  bool CommitsTo(Junction& junction, bool red);
  void Steer(float dt);
  /// Degrees of wheel, to the right, that keep the rear axle on the route.
  float SquareUpAngle(Vec3 rear, Vec3 heading, float wheelbase, float v) const;
  void Signal();
  Vec3 PointAt(float along) const;
  /// Whether the way goes round `car`, which it then keeps no distance from.
  bool Passing(const SceneObject& car) const;
  float CurvatureAt(float along) const;

  KVD_CarControllerV3& car_;
  TrafficSystem& lanes_;
  std::vector<Vec3> points_;
  std::vector<float> along_;
  std::vector<float> limit_;  ///< km/h at each point.
  std::vector<Junction> junctions_;
  std::vector<LaneChange> changes_;
  Arrival arrival_ = Arrival::Stop;
  float progress_ = 0;  ///< Metres along the route of the car's middle.
  size_t segment_ = 0;
  bool offRoute_ = false;
  float standing_ = 0;  ///< Seconds at rest before the current stop sign.
  std::array<bool, static_cast<int>(Key::Count)> held_{};
  std::vector<Key> tapped_;
  std::string planned_;
  float gasDebt_ = 0;
  float brakeDebt_ = 0;
  const char* heldBy_ = "";      ///< What set the last target speed.
  float limitAt_ = 0, limitCurvature_ = 0;  ///< Where the bend that set the last target speed lies, and how sharp.
  mutable std::string yieldTo_;  ///< What it gave way to last.
  mutable std::string gapTo_;    ///< The car it kept its distance from last.
  mutable Ref<SceneObject> gapCar_;  ///< The car it kept its distance from last.
  mutable float gapCarSpeed_ = 0;    ///< m/s.
  Ref<SceneObject> passing_;         ///< The standing car that the route goes round.
  /// Every car that the way now goes round, `passing_` the last: two standing one behind the other, or side by side,
  /// are passed in turn, and the first is no longer waited for while the way goes round the second.
  std::vector<Ref<SceneObject>> passed_;
  float blockedFor_ = 0;     ///< Seconds it has stood behind a car that does not move.
  float heldUpFor_ = 0;      ///< Seconds a slower car has held it up, when overtaking.
  float passEndsAt_ = 0;     ///< Metres along the route where the way round `passing_` is back in its lane.
  float laneWait_ = 0;       ///< Seconds it has stood waiting to change lanes.
  std::string laneHolder_;   ///< The car it waited for to change lanes, last.
  float waited_ = 0;             ///< Seconds it has stood giving way at the junction ahead.
};

class StartPointScript;

/// Plays one level with the autopilot: each frame it drives towards what the level asks for next (the next stop, bay
/// or checkpoint), planning again when the goal changes or the car has left its route.
class LevelDriver {
 public:
  LevelDriver(StartPointScript& level, KVD_CarControllerV3& car, TrafficSystem& lanes, bool night);

  /// One frame; true once the level is won or lost, or no way leads on.
  bool Step();
  /// Why it stopped short of a win, or empty.
  std::string Failure() const { return failure_; }
  LevelAutopilot& Pilot() { return pilot_; }
  /// Seconds of game time to let it run: the level's own limit and a margin, or enough for an untimed level.
  float TimeLimit() const;

 private:
  struct Goal {
    Ref<SceneObject> target;
    Ref<SceneObject> then;  ///< The checkpoint after a checkpoint.
    LevelAutopilot::Arrival arrival = LevelAutopilot::Arrival::Stop;
    float aim = 0;
  };
  Goal NextGoal() const;

  Ref<StartPointScript> level_;
  Ref<KVD_CarControllerV3> car_;
  LevelAutopilot pilot_;
  Ref<SceneObject> target_;
  int unplanned_ = 0;
  std::string failure_;
};

}  // namespace zt
