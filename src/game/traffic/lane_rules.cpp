/*
 * Judges how the car keeps to its lane: driving against the road, changing lanes without the
 * indicator, and staying too long on the oncoming side. WrongWayDetector samples the road under
 * two points of the car and starts, holds or stops the timer of WrongWayRule. Lane changes reach
 * DoubleLaneRule from DoubleLaneTrigger or from LaneDetector, and it compares StartLane with
 * EndLane when a lane is left. OvertakingRule switches off the WrongWayTrigger beside it and
 * counts the time itself.
 */
#include "game/traffic/lane_rules.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/scene_object.h"
#include "game/online/mode_manager.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

// Takes the short way round and drops the sign, so 350 and 10 are 20 degrees apart and no gap
// exceeds 180.
float YawGap(float a, float b) { return std::abs(DeltaAngle(a, b)); }

// ---- Wrong way ----

void WrongWayDetector::OnWake() { Instance = this; }

void WrongWayDetector::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

void WrongWayDetector::OnStart() { InvokeChecking(); }

void WrongWayDetector::InvokeChecking() {
  CallEvery("CheckIfWrongWay", 0, RayInterval, [this] { CheckIfWrongWay(); });
}

void WrongWayDetector::CancelInvokeChecking() { CancelCalls("CheckIfWrongWay"); }

void WrongWayDetector::CopyTo(SceneObject& target) const { target.Add<WrongWayDetector>(*this); }

void WrongWayDetector::OnCopied(const CopyMap& twins) {
  twins.Remap(BackPoint);
  twins.Remap(FrontPoint);
}

// The first ray only asks whether anything of LayerFirst lies below; the object and distance come
// from the second. An empty result stands for no road, which makes CheckIfWrongWay hold the timer.
// Height is added to both points alike, so it cancels out when their distances are compared.
HitObjectInfo WrongWayDetector::GethitObjectInfo(const SceneObject& point) const {
  Vec3 origin = point.Position() + Vec3(0, Height, 0);
  if (!Physics::Raycast(origin, kDown, kInfinity, LayerFirst)) return {};
  std::optional<RaycastHit> hit = Physics::Raycast(origin, kDown, kInfinity, LayerSecond);
  if (!hit || !hit->collider) return {};
  SceneObject& object = hit->collider->Object();
  if (object.Tag() == "RuleDetector") return {};
  // Road whose judging an enabled overtaking zone has taken over reads as no road.
  if (Ref<SceneObject> parent = object.Parent()) {
    if (Ref<WrongWayTrigger> marker = parent->Get<WrongWayTrigger>(); marker && !marker->Enabled()) return {};
  }
  return {object, hit->distance};
}

void WrongWayDetector::CheckIfWrongWay() {
  if (!BackPoint || !FrontPoint) return;
  // The points ride level with the car's heading, so that the car's pitch on its springs does not read as road.
  if (Ref<SceneObject> holder = BackPoint->Parent(); holder && holder.Get() != &Object()) {
    holder->SetRotation(Euler(0, Object().EulerAngles().y, 0));
  }
  backObject = GethitObjectInfo(*BackPoint);
  frontObject = GethitObjectInfo(*FrontPoint);
  Ref<WrongWayRule> rule = WrongWayRule::Instance;
  // Distances compare only on the same piece of road. At a seam or off the road the timer is held,
  // and IsOnWrongWay keeps its last value until both points agree again.
  if (!backObject.Object || !frontObject.Object || backObject.Object != frontObject.Object) {
    if (rule) rule->HoldTimer();
    return;
  }
  // The direction is read from the slope of the road piece: the wrong way has the road slightly
  // nearer under the back point. Distances of 1.00 behind and 1.05 in front count as wrong; 1.00
  // and 1.10 do not, nor do equal ones.
  if (backObject.Distance < frontObject.Distance && frontObject.Distance - backObject.Distance < 0.08f) {
    IsOnWrongWay = true;
    if (rule) rule->OnWrongWay();
    return;
  }
  if (IsOnWrongWay && rule) rule->OffWrongWay();
  IsOnWrongWay = false;
}

void WrongWayRule::OnWake() {
  if (Instance && Instance.Get() != this) {
    Object().Destroy();
    return;
  }
  Instance = this;
  if (ModeManager::IsTutorial()) {
    InitialInterval *= 0.1f;
    ErrorInterval *= 0.1f;
  }
}

void WrongWayRule::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

// ruleFailed is left as it is, so a driver who is found on the wrong way again after a gap waits a
// full ErrorInterval, not the InitialInterval.
void WrongWayRule::HoldTimer() {
  StartTimer = false;
  currentTime = 0;
}

void WrongWayRule::OnWrongWay() {
  // The detector calls this at each check, so the head start is given only on the first one. With
  // an InitialInterval of 3 and an ErrorInterval of 10, the count starts at 7, fails after about 3
  // seconds and then about every 10.
  if (!ruleFailed) currentTime = ErrorInterval - InitialInterval;
  StartTimer = true;
  ruleFailed = true;
}

void WrongWayRule::OffWrongWay() {
  StartTimer = false;
  ruleFailed = false;
  currentTime = 0;
}

void WrongWayRule::RuleFailed() { OnWrongWay(); }

void WrongWayRule::RulePassed() { OffWrongWay(); }

void WrongWayRule::OnUpdate() {
  if (!StartTimer) return;
  currentTime += Clock::DeltaTime();
  if (currentTime > ErrorInterval) {
    currentTime = 0;
    Failed();
  }
}

// ---- Lane changes ----

void DoubleLaneRule::OnStart() {
  isTutorial = ModeManager::IsTutorial();
  if (isTutorial) MinPassSeconds = 0.01f;
}

// Returns 0 for a move to a higher lane number, 1 for a move to a lower one and 2 for no move.
int DoubleLaneRule::CheckWhereCarMoved() const {
  if (EndLane > StartLane) return 0;
  if (EndLane == StartLane) return 2;
  return 1;
}

void DoubleLaneRule::LaneLeft(int lane) {
  StartLane = lane;
  if (Ref<WrongWayRule> wrongWay = WrongWayRule::Instance; wrongWay && wrongWay->StartTimer) {
    // While the wrong-way timer runs the change is not judged here, and equal lanes read as no
    // move.
    StartLane = EndLane = 0;
    return;
  }
  CheckRule();
}

// A move to a higher lane number needs the left indicator, a move to a lower one the right: from 1
// to 2 passes with Left and fails with Right or Off. Without a current car the indicator counts as
// Off. In the tutorial a correct change sets the tutorial's flag in place of Passed.
void DoubleLaneRule::CheckRule() {
  int moved = CheckWhereCarMoved();
  if (moved == 2) return;
  Ref<KVD_CarControllerV3> car = CarInfo::Current();
  using Indicators = KVD_CarControllerV3::IndicatorsOn;
  Indicators shown = car ? car->indicatorsOn : Indicators::Off;
  bool higher = moved == 0;
  Ref<TutorialManager> tutorial = isTutorial ? TutorialManager::Instance() : Ref<TutorialManager>();
  if (shown == (higher ? Indicators::Left : Indicators::Right)) {
    float now = Clock::Time();
    // A correct change too soon after the last pass is dropped without a pass or a failure.
    if (now - lastPassSeconds <= MinPassSeconds) return;
    if (tutorial) {
      (higher ? tutorial->leftDoubleRule : tutorial->rightDoubleRule) = true;
      tutorial->Tutorial_DoubleLaneControl();
    } else {
      Passed();
    }
    lastPassSeconds = now;
    return;
  }
  // One change that crosses the end of a lane trigger is seen twice; it is judged once.
  float now = Clock::Time();
  // Only the same pair of lanes is held back: a failed 1 to 2 followed at once by a failed 2 to 3
  // counts twice.
  if (StartLane == lastFailedFrom_ && EndLane == lastFailedTo_ && now - lastFailSeconds_ <= MinPassSeconds) return;
  lastFailedFrom_ = StartLane;
  lastFailedTo_ = EndLane;
  lastFailSeconds_ = now;
  Failed();
  if (tutorial) tutorial->Tutorial_DoubleLaneControl();
}

bool DoubleLaneTrigger::CheckIfWrongWay(const SceneObject& car) const {
  return YawGap(car.EulerAngles().y, Object().EulerAngles().y) > 90;
}

void DoubleLaneTrigger::OnEnable() {
  if (!DoubleLaneRule) {
    // The member has the same name as the class and hides it here, so the type needs the zt::
    // prefix.
    if (Ref<SceneObject> parent = Object().Parent()) DoubleLaneRule = parent->Get<zt::DoubleLaneRule>();
  }
}

void DoubleLaneTrigger::OnTriggerEnter(Collider& other) {
  if (DoubleLaneRule && IsRuleDetector(other)) DoubleLaneRule->LaneEntered(laneNumber);
}

void DoubleLaneTrigger::OnTriggerExit(Collider& other) {
  if (!DoubleLaneRule || !IsRuleDetector(other)) return;
  DoubleLaneRule->StartLane = laneNumber;
  if (CheckIfWrongWay(other.Object())) {
    Log::Info("Wrong Wayyy !!!");
    // A car that leaves facing against the lane is not judged for its indicator, and clearing both
    // lanes drops the change.
    DoubleLaneRule->StartLane = DoubleLaneRule->EndLane = 0;
    return;
  }
  DoubleLaneRule->CheckRule();
}

void LaneInfo::OnStart() {
  // Only the mesh is hidden; the object stays active, so LaneDetector can still meet it.
  if (Ref<MeshRenderer> renderer = Object().Get<MeshRenderer>()) renderer->SetEnabled(false);
}

namespace {

// Finds the rule on the parent of a lane piece and hands out the lane number. Colliders without a
// LaneInfo or a parent give an empty reference, and lane is then left untouched.
Ref<DoubleLaneRule> StretchOf(const Collider& other, int& lane) {
  Ref<LaneInfo> info = other.Object().Get<LaneInfo>();
  if (!info) return {};
  Ref<SceneObject> parent = other.Object().Parent();
  if (!parent) return {};
  lane = info->LaneNo;
  return parent->Get<DoubleLaneRule>();
}

}  // namespace

void LaneDetector::OnTriggerEnter(Collider& other) {
  int lane = 0;
  if (Ref<DoubleLaneRule> rule = StretchOf(other, lane)) rule->LaneEntered(lane);
}

void LaneDetector::OnTriggerExit(Collider& other) {
  int lane = 0;
  if (Ref<DoubleLaneRule> rule = StretchOf(other, lane)) rule->LaneLeft(lane);
}

// ---- Overtaking ----

void OvertakingRule::OnEnable() {
  // A disabled WrongWayTrigger makes GethitObjectInfo read the road pieces directly under this
  // object as no road, so the wrong-way timer does not run while overtaking is timed here.
  if (Ref<WrongWayTrigger> wrongWay = Get<WrongWayTrigger>()) wrongWay->SetEnabled(false);
}

void OvertakingRule::CheckIfOverTaking() {
  Ref<KVD_CarControllerV3> car = CarInfo::Current();
  if (!car) return;
  float difference = YawGap(car->Object().EulerAngles().y, Object().EulerAngles().y);
  isOverTaking = difference > 90;
  Log::Info("deltaAngle {} isOverTaking {}", difference, isOverTaking);
}

void OvertakingRule::Stayed(float deltaTime) {
  if (!isOverTaking) return;
  currentOvertakingTime += deltaTime;
  if (currentOvertakingTime > OvertakingTimeLimit) {
    // Clearing the flag limits a stay to one failure; entering the zone again resets the time and
    // looks at the heading anew.
    isOverTaking = false;
    Failed();
  }
}

void OvertakingRule::OnTriggerEnter(Collider& other) {
  if (!Enabled() || !IsRuleDetector(other)) return;
  inside_ = true;
  currentOvertakingTime = 0;
  CheckIfOverTaking();
}

void OvertakingRule::OnTriggerExit(Collider& other) {
  // Enabled is not asked here, so a rule switched off while the car is inside still notes that it
  // left.
  if (IsRuleDetector(other)) inside_ = false;
}

void OvertakingRule::OnFixedUpdate() {
  if (inside_) Stayed(Clock::kFixedDeltaTime);
}

void LaneDetector::CopyTo(SceneObject& target) const { target.Add<LaneDetector>(*this); }

}  // namespace zt
