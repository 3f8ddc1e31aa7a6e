#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/online/ranked/ranked_race_progress.h"
#include "platform/realtime/network_views.h"

namespace zt {

class KVD_AIWaypointsContainer;
class Routine;

/// The ranked race's component on both networked cars of a race against a player. It registers its car with the
/// race registry and sets it up; on the own car it follows the progress along the map's waypoints, computes who
/// leads every frame, and reports the finish, the water and the checkpoints.
class OnlineRankedRaceCarController : public Component, public realtime::RemoteCallReceiver {
 public:
  bool isMine = false;
  bool isFinish = false;           ///< The finish was reported; once per car.
  bool isWaypointControl = false;  ///< Progress and order run from the race start until a result screen.
  bool isOutOfRoad = false;        ///< A recovery after falling into water is pending.
  Ref<KVD_AIWaypointsContainer> waypointContainer;
  WaypointProgress myCurrentInfo{};     ///< [waypoint index it heads for, distance to it].
  WaypointProgress otherCurrentInfo{};  ///< The same for the opponent's car, computed here.
  float nextWaypointPassRadius = 10;
  Vec3 forwardPos{5, 0, 0};  ///< World offset of the two ground probes.
  int tempCurrentIndex = 0;  ///< The recovery point: the index while last on the ground.
  int index_ = 0;

  /// Moves one progress record on for a car (the same rule for both cars); nothing without a car or a route.
  void UpdateProgress(WaypointProgress& record, const SceneObject* car) const;
  /// The own car's progress, and the opponent's as this client computes it.
  void GetNearestWawpointIndex(const SceneObject* car) { UpdateProgress(myCurrentInfo, car); }
  void GetNearestWawpointIndexOther(const SceneObject* car) { UpdateProgress(otherCurrentInfo, car); }
  /// The car's position while both ground probes hit the road, else the zero vector.
  Vec3 GetRecoveryPosition() const;
  void RecoveryButton();
  bool OnRemoteCall(std::string_view method, const realtime::ValueArray& arguments,
                    const realtime::MessageInfo& info) override;

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void OnlineRankedRaceCarControl();
  void ColliderLayerControl();
  void LoadCarCustomization(const realtime::MessageInfo& info);
  static Routine WaiterCarCustomization(Ref<OnlineRankedRaceCarController> self);
  static Routine RecoveryCarWaiter(Ref<OnlineRankedRaceCarController> self);
  static Routine WaiterKinematic(Ref<OnlineRankedRaceCarController> self);
};

}  // namespace zt
