#pragma once

#include "engine/scene/component.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

/// Fails every collision of the player's car harder than `MinMagnitude`.
class CrashRule : public TrafficRule {
 public:
  float MinMagnitude = 4;  ///< m/s of relative speed; exactly this is no failure.
  bool isTutorial = false;

  static inline Ref<CrashRule> instance;

  RuleType Type() const override { return RuleType::CrashRule; }
  void Crash(float magnitude);

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Tells the tutorial that its step failed by a crash.
void TellTutorial();

/// On the player's car: hands its collisions to the crash rule, at most one a `CrashCoolDownTimer`.
class CrashDetector : public Component {
 public:
  float CrashCoolDownTimer = 1;  ///< Seconds.
  bool isCrashable = true;
  bool isCrash = false;
  bool isTutorial = false;

  static inline Ref<CrashDetector> Instance;

  /// The car reports each of its collisions here with the length of the relative velocity.
  void Collided(float magnitude);
  void Crashable() { isCrashable = true; }

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

}  // namespace zt
