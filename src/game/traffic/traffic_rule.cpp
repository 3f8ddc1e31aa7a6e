/*
 * Shared ground of the rules: it names the rule kinds, reports verdicts and reads the player's
 * car. A verdict goes first to the rule's own callback, then to the rule manager's event if a
 * manager exists, and last to the log. Car readings start from the scene manager's active player
 * vehicle on each call, so a change of car needs no update here.
 */
#include "game/traffic/traffic_rule.h"

#include <array>
#include <cmath>
#include <typeinfo>

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/core/singleton.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

std::string_view RuleTypeName(RuleType type) {
  // Indexed by the value of the enum, so the order must match `RuleType` entry for entry.
  static constexpr std::array<std::string_view, kRuleTypeCount> kNames{"LightRule",
                                                                       "PedestrianCrossingRule",
                                                                       "WrongWayRule",
                                                                       "SpeedLimitRule",
                                                                       "TurnRule",
                                                                       "SeatBeltRule",
                                                                       "OvertakingRule",
                                                                       "StopRule",
                                                                       "DoubleLaneRule",
                                                                       "NightLightRule",
                                                                       "CrashRule",
                                                                       "ParkedSuccessRule",
                                                                       "CheckpointPassedRule"};
  int index = static_cast<int>(type);
  // A number outside the enum, for instance from a cast, gives "Unknown" instead of a read past
  // the array.
  return index >= 0 && index < kRuleTypeCount ? kNames[index] : std::string_view("Unknown");
}

void TrafficRule::Passed() {
  if (OnPassed) OnPassed();
  if (Ref<TrafficRuleSystemGameManager> manager = TrafficRuleSystemGameManager::Instance()) {
    manager->RulePassed.Raise(*this);
  }
  // `typeid` on the dereferenced object gives the concrete rule's type, not `TrafficRule`.
  Log::Info(">>> RulePassed {}", BareTypeName(typeid(*this)));
}

void TrafficRule::Failed() {
  if (OnFailed) OnFailed();
  if (Ref<TrafficRuleSystemGameManager> manager = TrafficRuleSystemGameManager::Instance()) {
    manager->RuleFailed.Raise(*this);
  }
  Log::Info(">>> RuleFailed {} Failed", BareTypeName(typeid(*this)));
}

float TrafficRule::HeadingDifference(float carYaw, float referenceYaw) {
  float difference = DeltaAngle(referenceYaw, carYaw);
  // Adding 360 lifts a negative difference, and the outer remainder brings the others back under
  // 360. A car at 10 against a reference at 100 differs by -90 and gives 270; a difference of 90
  // becomes 450 and then 90.
  return std::fmod(std::fmod(difference, 360.0f) + 360.0f, 360.0f);
}

float TrafficRule::HeadingDifferenceTo(const SceneObject& reference) {
  Ref<KVD_CarControllerV3> car = CarInfo::Current();
  // Callers cannot tell this 0 from a car that is exactly aligned.
  if (!car) return 0;
  return HeadingDifference(car->Object().EulerAngles().y, reference.EulerAngles().y);
}

Ref<KVD_CarControllerV3> CarInfo::Current() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  return registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
}

float CarInfo::CarSpeed() {
  Ref<KVD_CarControllerV3> car = Current();
  return car ? car->speed : 0;
}

bool CarInfo::IsSeatBeltOn() {
  Ref<KVD_CarControllerV3> car = Current();
  return car && car->isSeatBeltUsed;
}

bool CarInfo::IsLeftTurnLightOn() {
  Ref<KVD_CarControllerV3> car = Current();
  return car && car->indicatorsOn == KVD_CarControllerV3::IndicatorsOn::Left;
}

bool CarInfo::IsRightTurnLightOn() {
  Ref<KVD_CarControllerV3> car = Current();
  return car && car->indicatorsOn == KVD_CarControllerV3::IndicatorsOn::Right;
}

}  // namespace zt
