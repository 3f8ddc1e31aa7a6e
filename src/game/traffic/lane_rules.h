#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/layers.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

class SceneObject;

/// What a downward ray found of the road's direction markers: the marker object, or none, and how far down it lay.
struct HitObjectInfo {
  Ref<SceneObject> Object;
  float Distance = 0;  ///< Metres.
};

/// Rides on the player's car and samples the road's direction markers under its rear and its front ten times a
/// second. Each lane carries markers that rise gently along its direction of travel, so a car facing against its lane
/// reads a marker nearer under its rear than under its front.
class WrongWayDetector : public Component {
 public:
  Ref<SceneObject> BackPoint;
  Ref<SceneObject> FrontPoint;
  LayerMask LayerFirst = MaskOf(layer::kRoadDirection);
  LayerMask LayerSecond = MaskOf(layer::kRoadDirection);
  float Height = 100;        ///< Metres above each point where the rays start.
  float RayInterval = 0.1f;  ///< Seconds.
  HitObjectInfo backObject;
  HitObjectInfo frontObject;
  bool IsOnWrongWay = false;

  /// The detector of the player's car; the newest car's takes the place.
  static inline Ref<WrongWayDetector> Instance;

  void InvokeChecking();
  void CancelInvokeChecking();
  void CheckIfWrongWay();
  HitObjectInfo GethitObjectInfo(const SceneObject& point) const;

  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;
};

/// Fails a car that keeps driving against its lane: first after `InitialInterval` seconds, then every `ErrorInterval`.
class WrongWayRule : public TrafficRule {
 public:
  float InitialInterval = 3;  ///< Seconds.
  float ErrorInterval = 10;   ///< Seconds.
  bool ruleFailed = false;
  float currentTime = 0;
  bool StartTimer = false;

  static inline Ref<WrongWayRule> Instance;

  RuleType Type() const override { return RuleType::WrongWayRule; }
  void HoldTimer();
  void RuleFailed();
  void RulePassed();
  /// The detector's verdict of one check: on the wrong side, or off it.
  void OnWrongWay();
  void OffWrongWay();

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnUpdate() override;
};

/// Marks road whose wrong-way judging an overtaking zone takes over while the zone is enabled.
class WrongWayTrigger : public Component {};

/// A stretch of road with two or more lanes in one direction: a lane change must show the indicator of its side.
class DoubleLaneRule : public TrafficRule {
 public:
  int StartLane = 0;  ///< The lane the car left; 0 is none.
  int EndLane = 0;    ///< The lane it entered.
  float MinPassSeconds = 5;
  float lastPassSeconds = -kInfinity;
  bool isTutorial = false;

  RuleType Type() const override { return RuleType::DoubleLaneRule; }
  void CheckRule();
  /// 0 when the car moved to a higher lane, 2 when it stayed, 1 when it moved to a lower one.
  int CheckWhereCarMoved() const;
  /// A lane trigger of this stretch was entered or left.
  void LaneEntered(int lane) { EndLane = lane; }
  void LaneLeft(int lane);

 protected:
  void OnStart() override;

 private:
  int lastFailedFrom_ = 0, lastFailedTo_ = 0;
  float lastFailSeconds_ = -kInfinity;
};

/// A lane of a double-lane stretch that reacts to the player's car itself.
class DoubleLaneTrigger : public Component {
 public:
  int laneNumber = 0;
  Ref<zt::DoubleLaneRule> DoubleLaneRule;

  /// Whether the car heads more than 90 degrees away from the lane.
  bool CheckIfWrongWay(const SceneObject& car) const;

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 protected:
  void OnEnable() override;
};

/// A lane of a double-lane stretch, found by the lane detector on the car. Lanes count from 1 at the kerb leftward.
class LaneInfo : public Component {
 public:
  int LaneNo = 0;

 protected:
  void OnStart() override;
};

/// Rides on the player's car and reports the lanes it enters and leaves to their stretch's rule.
class LaneDetector : public Component {
 public:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void CopyTo(SceneObject& target) const override;
};

/// A stretch where the oncoming lane may be used to overtake, for at most `OvertakingTimeLimit` seconds.
class OvertakingRule : public TrafficRule {
 public:
  float OvertakingTimeLimit = 8;  ///< Seconds.
  float currentOvertakingTime = 0;
  bool isOverTaking = false;

  RuleType Type() const override { return RuleType::OvertakingRule; }
  void CheckIfOverTaking();
  /// One physics step of the judged car inside the zone.
  void Stayed(float deltaTime);

  void OnTriggerEnter(Collider& other) override;

 protected:
  void OnEnable() override;

 private:
  void OnFixedUpdate() override;
  void OnTriggerExit(Collider& other) override;
  bool inside_ = false;
};

/// The absolute shortest difference between two yaws, 0 to 180 degrees.
float YawGap(float a, float b);

}  // namespace zt
