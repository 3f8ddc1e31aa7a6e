#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Collider;
class DriverMission;
class KVD_TruckTrailer;
class SceneObject;
class TrailerConnect;

/// Mission areas react only to the local player's car: a collider tagged "Player" on the local car.
bool IsLocalPlayerCar(const Collider& collider);
/// The mission whose start area is the parent of `zone`, or the `DriverMission` the parent carries.
Ref<DriverMission> MissionOfZone(const SceneObject& zone);
/// The local car's speed in km/h; infinite when there is no local car, so that no stop test passes.
float LocalCarSpeed();
/// Hands the scheduler the mission whose start area is `zone`'s, as chosen by the player standing in it; false when
/// there is no such mission or no scheduler.
bool SelectMissionOfZone(const SceneObject& zone);

/// The hitch that brings a mission's trailer: the local car's own, else `fallback`, the one set in the scene.
Ref<TrailerConnect> LocalCarHitch(Ref<TrailerConnect> fallback);
/// Whether the local car already tows a trailer of its own, which then serves as the mission's.
bool LocalCarTowsOwnTrailer();
/// Polled each frame of a trailer step: true once, on the frame that `hitch`'s trailer is attached while `waiting`,
/// which it then clears. `truck` caches the trailer's coupling.
bool TrailerNowHitched(const Ref<TrailerConnect>& hitch, Ref<KVD_TruckTrailer>& truck, bool& waiting);

/// A component that the scheduler re-arms at every offer. It subscribes when it first runs and leaves when destroyed.
class DriverMissionResettable : public Component {
 protected:
  void OnStart() override;
  void OnDestroy() override;
  virtual void OnMissionReset() {}

 private:
  bool subscribed_ = false;
};

/// The zone at a mission giver: a car that stops in it (at most 1 km/h) selects the mission once and hides the zone;
/// the next offer re-arms it. The zone's parent is the mission's start area.
class DriverFindMissionStartController : public DriverMissionResettable {
 public:
  Ref<SceneObject> npc;  ///< The giver's figure.
  bool isTrigger = true;  ///< Armed.
  bool isFirst = false;

  /// The mission whose start area is this zone's parent.
  Ref<DriverMission> FindMissionInfo() const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;

 protected:
  void OnMissionReset() override;
};

/// The taxi's giver: the same stop-to-select zone.
class DriverTaxiMissionStartController : public DriverFindMissionStartController {};
/// The package mission's giver: the same stop-to-select zone, which also notes a player's car in it.
class DriverPackageMissionStartController : public DriverFindMissionStartController {
 public:
  void OnTriggerStay(Collider& other) override;
};

/// Draws one of the mission's candidate targets when shown: the n-th candidate stands for the n-th drop-off point of
/// the mission's drawn position. A taxi mission also takes that drop-off's distance class. A trailer mission waits
/// until `CallOnEnable` reports the trailer hitched.
class DriverFindMissionRandomEndPoint : public DriverMissionResettable {
 public:
  std::vector<Ref<SceneObject>> endPoint;
  Ref<SceneObject> car;
  bool isTrailerMission = false;
  float distance = 0;
  bool isMissionInfoShow = false;
  Ref<DriverMission> mission;
  bool isTrailerConnect = false;  ///< The trailer is hitched; cleared at every offer.
  Ref<SceneObject> trailerObject;  ///< Optional marker shown while this is enabled.

  /// The trailer is hitched: marks it and draws.
  void CallOnEnable();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnMissionReset() override;

 private:
  /// A find-key mission shows its first step text once, when the car first comes within this of the search area.
  static constexpr float kNearArea = 250;

  void OnUpdate() override;
  void Draw();
};

}  // namespace zt
