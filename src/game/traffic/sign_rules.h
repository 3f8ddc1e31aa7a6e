#pragma once

#include "game/traffic/traffic_rule.h"

namespace zt {

/// A stretch of road with a speed limit. It fails the first excess and never again; there is no pass.
class SpeedLimitRule : public TrafficRule {
 public:
  int SpeedLimit = 80;  ///< km/h.
  bool hasPassedSpeedLimit = false;

  RuleType Type() const override { return RuleType::SpeedLimitRule; }
  void CheckSpeedLimit();
};

/// Rides on the player's car: the last speed-limit zone entered stays current, as a road sign does, until another one
/// is entered, and is checked once every `Interval` seconds.
class SpeedLimitDetector : public Component {
 public:
  Ref<SpeedLimitRule> CurrentSLR;
  float Interval = 1;  ///< Seconds.

  void CheckSpeedLimit();
  void OnTriggerEnter(Collider& other) override;
  void CopyTo(SceneObject& target) const override;

 protected:
  void OnStart() override;
};

/// A stop line: a car of the addressed half of headings that stands still long enough inside passes on leaving; one
/// that rolls through fails.
class StopRule : public TrafficRule {
 public:
  float WaitLimit = 1;  ///< Seconds below 5 km/h; more than this is needed.
  float currentWaitTime = 0;
  bool needToStop = false;

  RuleType Type() const override { return RuleType::StopRule; }
  float FindAngleDifferenceBetweenTriggerAndPlayer() const;
  /// Entering, one physics step inside and leaving, for a car that is there.
  void Entered();
  void Stayed(float deltaTime);
  void Left();

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void OnFixedUpdate() override;
  bool inside_ = false;
};

}  // namespace zt
