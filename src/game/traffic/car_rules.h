#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

/// Passes a driver who fastens the belt before driving off unbelted, and fails one who drives faster than 10 km/h
/// without it, again every `interval` seconds.
class SeatBeltRule : public TrafficRule {
 public:
  float interval = 5;  ///< Seconds.
  bool isOTD = false;  ///< The copy of the online traffic race, started with the race.
  bool isPassed = false;

  RuleType Type() const override { return RuleType::SeatBeltRule; }
  void SeatBeltActive();
  void CheckSeatBeltOff();
  void CheckSeatBeltOn();
  /// Fastens the belt of the local car.
  void SeatBeltOn();

 protected:
  void OnWake() override;
};

/// The fastened state that the experience popup of the seat belt reads.
class SeatBeltCheck : public SingletonBehaviour<SeatBeltCheck> {
 public:
  bool _isFasten = false;

  void FastenSeatBelt();

 protected:
  void OnStart() override { _isFasten = false; }
  void OnDestroy() override {
    _isFasten = false;
    SingletonBehaviour::OnDestroy();
  }
};

/// At night: passes once a driver drives with headlights, and fails every check while the car drives unlit.
class NightLightRule : public TrafficRule {
 public:
  int CheckingFrequency = 5;  ///< Seconds.
  bool RulePassed = false;

  static inline Ref<NightLightRule> instance;

  RuleType Type() const override { return RuleType::NightLightRule; }
  void CheckLight();

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// The belt that the driver pulls: it turns in its plane to point from itself towards the pointer.
class SeatBeltRotation : public Component {
 public:
  float z = 0;
  Vec3 lastMousePosition{};

  /// Degrees of the direction from `b` to `a`.
  static float AngleBetweenTwoPoints(Vec3 a, Vec3 b);
  /// Where the main camera's ray through `screenPoint` meets the plane facing forward through (0, 0, `depth`).
  static Vec3 GetMousePosition(Vec2 screenPoint, float depth);

 private:
  void OnUpdate() override;
};

}  // namespace zt
