#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class KVD_CarControllerV3;
class Rigidbody;
class SceneObject;

/// The ordered waypoints of an AI route.
class KVD_AIWaypointsContainer : public Component {
 public:
  std::vector<Ref<SceneObject>> waypoints;
};

/// A trigger volume in which AI cars slow to `targetSpeed` (km/h).
class KVD_AIBrakeZone : public Component {
 public:
  float targetSpeed = 50;
};

/// A chase's companion on the chasing car: it holds the state of the chase speed control, which lets the chaser close
/// in and then drop back in turns, so that a chased car that keeps going can get away.
class KVD_ChaseCompanion : public Component {
 public:
  bool nearState = true;  ///< In the near phase; false in the far one.
  bool isNear = true, isNearest = true, isFar = true;
  float nearTimer = 0, nearestTimer = 0, farTimer = 0;
  float speedDistance = 30;       ///< Metres within which the chaser is held closest to the chased car's speed.
  float speedLimitDistance = 60;  ///< Metres within which its speed is limited at all.
  float speedLimitCurrentDistance = 0;

  /// A new chase starts in the near phase with every phase clock at zero, whatever the last chase left.
  void ResetChasePhases();
};

/// Drives a car without a human: follows waypoints or chases the nearest target car, avoids obstacles with six rays,
/// slows in brake zones and backs up when stuck. It writes the car's inputs every physics step.
class KVD_AICarController : public Component {
 public:
  enum class AIType { FollowWaypoints, ChaseTarget };

  static inline Event<KVD_AICarController&> OnKVDAISpawned;
  static inline Event<KVD_AICarController&> OnKVDAIDestroyed;
  /// A chase turned to another car, or to none.
  static inline Event<const Ref<SceneObject>&> chaseTargetChanged;

  Ref<KVD_CarControllerV3> carController;
  Ref<Rigidbody> rigid;
  Ref<KVD_AIWaypointsContainer> waypointsContainer;
  int currentWaypoint = 0;
  Ref<SceneObject> targetChase;
  std::string targetTag = "Untagged";
  AIType _AIType = AIType::FollowWaypoints;
  int wideRayLength = 20;
  int tightRayLength = 20;
  int sideRayLength = 3;
  LayerMask obstacleLayers = kAllLayers;
  float rayInput = 0;
  bool raycasting = false;
  float resetTime = 0;
  float steerInput = 0;
  float gasInput = 0;
  float brakeInput = 0;
  bool limitSpeed = false;
  float maximumSpeed = 100;  ///< km/h.
  bool smoothedSteer = true;
  float maximumSpeedInBrakeZone = 0;
  bool inBrakeZone = false;
  int lap = 0;
  int totalWaypointPassed = 0;
  int nextWaypointPassRadius = 40;  ///< m.
  int failedMissionWaypointIndex = 1000;  ///< The waypoint at which a fleeing mission car has got away.
  bool ignoreWaypointNow = false;
  std::vector<Ref<KVD_CarControllerV3>> targetsInZone;
  int brakeZone = 0;
  float speed = 0;
  float brakeEPS = 1;
  float brakeInputEPSMax = 5;
  float steerAngleMax = 0.1f;
  bool isGear = false;
  bool isRescueFriend = false;  ///< The chase is a rescue mission's, whose companion holds its speed control.
  bool isSetupAICar = false;    ///< The detector has been made.
  float tempMaxSpeed = 0;       ///< `maximumSpeed` when the detector was made.
  Ref<KVD_CarControllerV3> targetVUV;  ///< The chased car.
  Ref<KVD_ChaseCompanion> aiRescueController;

  virtual void Stop();
  /// A fleeing mission car has got away at two thirds of its route's waypoints.
  void MissionFailedWaypoint();
  /// Once for a car: a trigger sphere of 50 m round it, "Detector", in which target cars are found.
  void DetectorControl();
  /// In a chase, sets the top speed from the chased car's speed and the distance to it, in alternating phases.
  void ChaseSpeedControl(KVD_ChaseCompanion& state, float dt);
  /// The nearest of `cars`, or empty.
  Ref<SceneObject> GetClosestEnemy(const std::vector<Ref<KVD_CarControllerV3>>& cars) const;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  virtual void Navigation();
  virtual void Resetting();
  void FixedRaycasts();
  void FeedVUV();
  Vec3 FrontAxle() const;

 private:
  void OnUpdate() override;
  void OnFixedUpdate() override;
};

}  // namespace zt
