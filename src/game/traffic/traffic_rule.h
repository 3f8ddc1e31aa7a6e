#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class SceneObject;

/// The kinds of traffic rule. The order is fixed: score tables are seeded in it and the backend keys on the names.
enum class RuleType : int32_t {
  LightRule = 0,
  PedestrianCrossingRule = 1,
  WrongWayRule = 2,
  SpeedLimitRule = 3,
  TurnRule = 4,
  SeatBeltRule = 5,
  OvertakingRule = 6,
  StopRule = 7,
  DoubleLaneRule = 8,
  NightLightRule = 9,
  CrashRule = 10,
  ParkedSuccessRule = 11,
  CheckpointPassedRule = 12,
};
inline constexpr int kRuleTypeCount = 13;

std::string_view RuleTypeName(RuleType type);

/// A component that watches one situation and decides, each time it arises, that the player passed or failed it.
/// Each kind guards its own repetition.
class TrafficRule : public Component {
 public:
  std::function<void()> OnPassed;
  std::function<void()> OnFailed;

  virtual RuleType Type() const = 0;

  void Passed();
  void Failed();

  /// The car's yaw minus the reference's yaw, as the shortest signed difference brought into [0, 360).
  static float HeadingDifference(float carYaw, float referenceYaw);
  /// `HeadingDifference` between the judged car and `reference`; 0 without a car.
  static float HeadingDifferenceTo(const SceneObject& reference);
};

/// What the rules read of the player's car, with neutral values when there is none.
struct CarInfo {
  static Ref<KVD_CarControllerV3> Current();
  static float CarSpeed();  ///< km/h.
  static bool IsSeatBeltOn();
  static bool IsLeftTurnLightOn();
  static bool IsRightTurnLightOn();
};

}  // namespace zt
