#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Template;
class TrafficCar;
class TrafficSystem;

/// Keeps traffic around a target, usually the player's car: it places cars on lanes between `offset` and
/// `maxDistance` from it, and recycles those that fall behind beyond `maxDistance`.
class TrafficSpawner : public Component {
 public:
  std::vector<Asset<Template>> cars;  ///< Each instance carries a `TrafficCar`.
  int amount = 8;                     ///< Cars kept alive.
  float offset = 30;                  ///< Metres: nothing appears closer than this.
  float maxDistance = 120;            ///< Metres.
  Ref<SceneObject> target;            ///< The main camera's object when empty.
  Ref<TrafficSystem> system;          ///< The instance when empty.
  Ref<SceneObject> container;         ///< Parent of the cars; this object when empty.
  /// Cars placed in one step at most, so that filling the city at the start costs no long frame.
  int placementsPerStep = 4;
  /// Seconds that a knocked car lies at rest before it drives on along the lane it lies on, if it lies on one.
  float recoverAfter = 8;
  /// Seconds that a knocked car may hold up a town car that cannot get past it, as in a junction, before it is
  /// cleared away, even within sight of the player.
  float clearAfter = 15;

  int LiveCount() const;
  const std::vector<Ref<TrafficCar>>& Live() const { return live_; }
  /// Places cars until `amount` are alive or no room is found.
  void Fill();

 private:
  void OnFixedUpdate() override;

  Vec3 TargetPosition() const;
  bool TryPlace(Vec3 around);
  /// Whether `position` lies in the way of the target while it moves fast: on its line ahead, within the seconds it
  /// takes to see a car there and stop.
  bool InTheWayAhead(Vec3 position, Vec3 around) const;
  void Recycle(Vec3 around);
  /// Takes a live car off the road into the pool.
  void Park(Ref<TrafficCar>& car);
  /// Puts a knocked car that lies at rest along a lane back on it, unless another car stands too close.
  void Recover(TrafficCar& car) const;
  /// Whether a town car has stood behind `wreck` for longer than `clearAfter`, with no way past it.
  bool HoldsTrafficUp(const TrafficCar& wreck) const;

  std::vector<Ref<TrafficCar>> live_;
  Vec3 lastTarget_{};
  bool targetSeen_ = false;
  Vec3 targetVelocity_{};  ///< m/s, from the target's last step.
  std::vector<Ref<TrafficCar>> pool_;
  int nextTemplate_ = 0;
};

}  // namespace zt
