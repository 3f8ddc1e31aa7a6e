/*
 * Judges turns at a junction by the car's indicator. Leaving an approach trigger stores that
 * approach in the shared TurnTriggerSystem, which then keeps the latest indicator seen, frame by
 * frame. Entering a trigger while heading out of the junction looks the stored approach up in that
 * trigger's table and hands the kind of turn to the system for a verdict, so an exit has to come
 * before an entry. The older TurnTrigger pair works beside this through events.
 */
#include "game/traffic/turn_rules.h"

#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/traffic/light_rules.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

/// 1 for the left indicator, 2 for the right one, 0 for anything else (off, hazards).
int IndicatorSide() {
  Ref<KVD_CarControllerV3> car = CarInfo::Current();
  if (!car) return 0;
  using Indicators = KVD_CarControllerV3::IndicatorsOn;
  if (car->indicatorsOn == Indicators::Left) return 1;
  if (car->indicatorsOn == Indicators::Right) return 2;
  return 0;
}

}  // namespace

void TurnTriggerControl::OnTriggerExit(Collider& other) {
  if (!IsRuleDetector(other)) return;
  Log::Info("Turn Trigger Exit Starting...");
  // Exits count in either direction, so a car that drives off through this trigger after its turn
  // replaces the stored approach.
  if (Ref<TurnTriggerSystem> system = TurnTriggerSystem::Instance) system->ExitRecorded(Object());
}

void TurnTriggerControl::OnTriggerEnter(Collider& other) {
  if (!IsRuleDetector(other)) return;
  Log::Info("Turn Trigger Control Starting...");
  Ref<TurnTriggerSystem> system = TurnTriggerSystem::Instance;
  if (!system) return;
  // Only a car that leaves the junction here has turned; one that arrives from its own road has not.
  if (Dot(other.Object().Forward(), Object().Forward()) > 0) return;
  if (!system->exitTriggerObject) {
    Log::Info("Turn Trigger Exit Object is Null");
    return;
  }
  // The first row whose approach matches decides; an approach without a row gives no verdict.
  for (const auto& [approach, kind] : turnInfo) {
    if (approach != system->exitTriggerObject) continue;
    info = kind;
    system->TurnTriggerControl(kind);
    Log::Info("Turn Trigger Info {}", static_cast<int>(kind));
    return;
  }
}

void TurnTriggerSystem::OnStart() {
  // A second system destroys its own object and leaves Instance alone, so the stored exit stays in
  // one place.
  if (Instance && Instance.Get() != this) {
    Object().Destroy();
    return;
  }
  Instance = this;
}

void TurnTriggerSystem::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the live system.
  if (Instance.Get() == this) Instance = nullptr;
}

void TurnTriggerSystem::ExitRecorded(SceneObject& approach) {
  exitTriggerObject = approach;
  // Plain assignment, so a 0 wipes what was seen during the previous turn.
  shown_ = IndicatorSide();
}

void TurnTriggerSystem::OnUpdate() {
  if (!exitTriggerObject) return;
  // Zero never overwrites: left at the exit and then cancelled stays 1, so a left turn passes,
  // while left followed by right becomes 2 and fails it.
  if (int side = IndicatorSide()) shown_ = side;
}

void TurnTriggerSystem::TurnTriggerControl(TurnTriggerInfo value) {
  turnTriggerInfo = value;
  // Catches an indicator switched on since the last update.
  if (int side = IndicatorSide()) shown_ = side;
  const char* message = nullptr;
  switch (value) {
    case TurnTriggerInfo::None:
      message = "Turn Trigger None";
      break;
    case TurnTriggerInfo::Left:
      shown_ == 1 ? Passed() : Failed();
      message = "Turn Trigger Left";
      break;
    case TurnTriggerInfo::Right:
      shown_ == 2 ? Passed() : Failed();
      message = "Turn Trigger Right";
      break;
    case TurnTriggerInfo::Straight:
      message = "Turn Trigger Straight";
      break;
    case TurnTriggerInfo::Went:
      message = "Turn Trigger Went";
      break;
    default:
      Log::Info("Incorrect Turn Rule.");
      return;
  }
  Log::Info("{}", message);
  if (turnText) turnText->text = message;
}

void TurnDetector::OnTriggerEnter(Collider& other) {
  if (!Enabled()) return;
  if (Ref<TurnTrigger> trigger = other.Object().Get<TurnTrigger>()) trigger->TriggerEntered();
}

void TurnDetector::OnTriggerExit(Collider& other) {
  if (!Enabled()) return;
  if (Ref<TurnTrigger> trigger = other.Object().Get<TurnTrigger>()) trigger->TriggerExited();
}

void TurnRule::OnWake() {
  // A trigger that cars use both ways has to stand in both lists, as each list is heard for one
  // direction.
  for (const Ref<TurnTrigger>& trigger : ExitList) {
    if (trigger) trigger->TriggerExit.Add(this, &TurnRule::TurningStarted);
  }
  for (const Ref<TurnTrigger>& trigger : EnterList) {
    if (trigger) trigger->TriggerEnter.Add(this, &TurnRule::TurningEnded);
  }
}

void TurnRule::TurningStarted(int id) {
  IsTurning = true;
  ExitId = id;
}

void TurnRule::TurningEnded(int /*id*/) { Log::Info("TurningEnded Starting.. {}", IsTurning ? "True" : "False"); }

}  // namespace zt
