#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Rigidbody;
class SceneObject;
class TrafficSystem;

/// A car that follows the lanes of the `TrafficSystem` as a kinematic body: it keeps its lane and its distance, turns
/// at junctions, waits at lights and behind obstacles, and gives way inside junctions. Held for a while by something
/// that stands for good, a parked car, a trailer set down or a wreck, it goes round it over the lane beside. Once hit, or pushed for a while
/// as it stands, it becomes an ordinary body that the physics moves, and it stays so until it is recycled.
class TrafficCar : public Component {
 public:
  struct Settings {
    float length = 4.4f;        ///< Metres, bumper to bumper.
    float width = 1.8f;         ///< Metres.
    float acceleration = 2.5f;  ///< m/s².
    float braking = 5;          ///< m/s², the comfortable rate.
    float hardBraking = 9;      ///< m/s², the most it ever uses.
    float gap = 2.5f;           ///< Metres kept to the car ahead at rest.
    float headway = 1.2f;       ///< Seconds kept to the car ahead while moving.
    float turnSpeed = 22;       ///< km/h through turns.
    float speedFactor = 1;      ///< Of the lane's limit.
    float knockSpeed = 1.5f;    ///< m/s of relative speed at which a hit takes it off the lanes.
    float pushedFor = 1.5f;     ///< Seconds of being pushed while it stands that take it off the lanes.
    float goRoundAfter = 3;     ///< Seconds held behind something standing before it goes round it.
  };

  Settings settings;
  Ref<TrafficSystem> system;  ///< The instance when empty.

  /// Puts it on a lane, at rest unless a speed is given (m/s).
  void Place(int lane, float distance, float speed = 0);
  /// Takes it off the lanes: from now on the physics moves it.
  void Knock();
  /// Asks its spawner to take it away at once, wherever it is.
  void TakeAway() { takenAway_ = true; }
  bool IsTakenAway() const { return takenAway_; }

  bool IsFollowing() const { return following_; }
  bool IsKnocked() const { return knocked_; }
  int CurrentLane() const { return lane_; }
  /// -1 while on the lane itself.
  int CurrentConnector() const { return connector_; }
  float DistanceAlong() const { return distance_; }
  float Speed() const { return speed_; }  ///< m/s.
  /// The connector it will take at the end of its lane, or -1.
  int NextConnector() const { return next_; }
  /// Why it is slower than it would like, for tests and debugging.
  enum class Hold { None, CarAhead, Obstacle, Light, Junction };
  Hold Holding() const { return hold_; }
  /// Seconds since it last moved, while it is meant to be moving.
  float StoppedFor() const { return stoppedFor_; }
  /// Seconds that it has lain at rest since it was knocked.
  float RestingFor() const { return restingFor_; }
  /// What stands for good in its way and holds it now: a wreck, a trailer set down, a parked car; or none.
  const Ref<SceneObject>& Blocker() const { return blocker_; }
  /// Seconds it has stood held by that same blocker, inside a junction as on a lane.
  float BlockedFor() const { return blockedFor_; }
  /// Whether it is on its way round something standing in its lane, off its lane's line.
  bool IsGoingRound() const { return offsetTarget_ != 0 || offset_ != 0; }
  /// Whether it drives on the oncoming lane to get round something.
  bool IsOverOncoming() const { return overOncoming_; }
  /// The position of its front bumper's middle.
  Vec3 Front() const;

  void OnCollisionEnter(const Collision& collision) override;
  void OnCollisionStay(const Collision& collision) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFixedUpdate() override;

  TrafficSystem& Lanes() const;
  void ChooseNext();
  void Advance(float step);
  void EnterConnector();
  void LeaveConnector();
  void Release();
  float AllowedSpeed(float& limit);
  /// The free metres ahead and what holds it; `blocker` is set where that stands for good and may be gone round.
  float GapAhead(Hold& reason, Ref<SceneObject>* blocker = nullptr) const;
  /// Points a metre apart along the way it will drive, from its middle on, over `metres`, beside the lane's line
  /// where it goes round something.
  std::vector<Vec3> PathAhead(float metres) const;
  /// The same points on its lane's line.
  std::vector<Vec3> LinePathAhead(float metres) const;
  /// The side offset it plans at `metres` ahead of its middle.
  float OffsetTargetAt(float metres) const;
  /// Counts the time it has been held by what stands in its way, and sets off round it once that is long enough; on
  /// its way round, gives that way up when it is held there.
  void WatchBlocker(float dt);
  /// Sets off round the blocker where a lane beside it is free far enough, and says whether it did.
  bool TryGoingRound();
  void Pose(float dt);

  int lane_ = -1;
  int connector_ = -1;
  int next_ = -1;
  int leftLane_ = -1;  ///< The link it has just left, still held.
  int leftConnector_ = -1;
  float distance_ = 0;
  float speed_ = 0;
  float stoppedFor_ = 0;
  float restingFor_ = 0;
  float blockedFor_ = 0;
  Ref<SceneObject> blockedBy_;  ///< The blocker that `blockedFor_` times.
  Hold hold_ = Hold::None;
  bool following_ = false;
  bool knocked_ = false;
  bool takenAway_ = false;
  bool registered_ = false;
  bool holdLine_ = false;  ///< It must not pass the stop line in this step.
  bool pushed_ = false;    ///< A moving body other than a town car touched it in the last step.
  float pushedFor_ = 0;    ///< Seconds it has stood while being pushed.
  Ref<SceneObject> blocker_;  ///< What stands for good in its way now, if that holds it.
  Ref<SceneObject> watched_;  ///< The blocker it times, and where that stood when it began to.
  Vec3 watchedAt_{};
  float heldFor_ = 0;
  float nextTry_ = 0;       ///< Seconds until it looks again for a way round.
  float offset_ = 0;        ///< Metres to the right of its lane's line (left is negative).
  float offsetTarget_ = 0;  ///< The offset it steers to.
  float returnAt_ = -1;     ///< The distance along its lane from which it steers back onto the line; -1 is none.
  bool overOncoming_ = false;
  Ref<Rigidbody> body_;
};

}  // namespace zt
