#pragma once

#include <vector>

#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"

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

/// Drives a car without a human: follows waypoints or chases the nearest target car, avoids obstacles with six rays,
/// slows in brake zones and backs up when stuck. It writes the car's inputs every physics step.
class KVD_AICarController : public Component {
 public:
  enum class AIType { FollowWaypoints, ChaseTarget };

  static inline Event<KVD_AICarController&> OnKVDAISpawned;
  static inline Event<KVD_AICarController&> OnKVDAIDestroyed;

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
  bool ignoreWaypointNow = false;
  std::vector<Ref<KVD_CarControllerV3>> targetsInZone;
  int brakeZone = 0;
  float speed = 0;
  float brakeEPS = 1;
  float brakeInputEPSMax = 5;
  float steerAngleMax = 0.1f;
  bool isGear = false;

  virtual void Stop();
  /// The nearest of `cars`, or empty.
  Ref<SceneObject> GetClosestEnemy(const std::vector<Ref<KVD_CarControllerV3>>& cars) const;

 protected:
  void OnWake() override;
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
