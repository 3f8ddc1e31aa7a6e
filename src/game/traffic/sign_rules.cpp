/*
 * Judges speed limits and stop signs from the player's speed and the zones the car touches. The
 * speed detector remembers a zone and polls it on a timer, while the stop rule gathers slow time
 * on physics steps between entry and exit and gives its verdict on exit.
 */
#include "game/traffic/sign_rules.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/light_rules.h"

namespace zt {

void SpeedLimitRule::CheckSpeedLimit() {
  float speed = CarInfo::CarSpeed();
  // The limit itself is still allowed. The flag is set before reporting, so later polls of this
  // zone stay silent.
  if (speed > static_cast<float>(SpeedLimit) && !hasPassedSpeedLimit) {
    hasPassedSpeedLimit = true;
    Log::Info("Car Speed: Failed {}", speed);
    Failed();
  }
}

// The copy starts without a current zone, whatever this detector last entered.
void SpeedLimitDetector::CopyTo(SceneObject& target) const { target.Add<SpeedLimitDetector>(*this).CurrentSLR = {}; }

void SpeedLimitDetector::OnStart() {
  CallEvery("SpeedLimit", 0.1f, Interval, [this] { CheckSpeedLimit(); });
}

void SpeedLimitDetector::CheckSpeedLimit() {
  if (CurrentSLR) CurrentSLR->CheckSpeedLimit();
}

void SpeedLimitDetector::OnTriggerEnter(Collider& other) {
  if (!Enabled()) return;
  if (Ref<SpeedLimitRule> zone = other.Object().Get<SpeedLimitRule>()) CurrentSLR = zone;
}

float StopRule::FindAngleDifferenceBetweenTriggerAndPlayer() const { return HeadingDifferenceTo(Object()); }

void StopRule::Entered() {
  currentWaitTime = 0;
  float difference = FindAngleDifferenceBetweenTriggerAndPlayer();
  // A driver along the sign's heading reads 90 and must stop; an oncoming one reads 270 and is
  // ignored.
  needToStop = difference < 180;
  Log::Info("Stop zone heading difference {}", difference);
}

void StopRule::Stayed(float deltaTime) {
  if (needToStop && CarInfo::CarSpeed() < 5) currentWaitTime += deltaTime;
}

void StopRule::Left() {
  if (!needToStop) return;
  needToStop = false;
  if (currentWaitTime > WaitLimit) {
    Passed();
  } else {
    Failed();
  }
}

void StopRule::OnTriggerEnter(Collider& other) {
  if (!IsRuleDetector(other) || inside_) return;
  inside_ = true;
  Entered();
}

void StopRule::OnTriggerExit(Collider& other) {
  if (!IsRuleDetector(other) || !inside_) return;
  // A contact that flickers at the zone's edge is no passage: the car must really be out.
  if (Ref<BoxCollider> box = Get<BoxCollider>()) {
    Vec3 local = Object().InverseTransformPoint(other.Object().Position());
    Vec3 half = box->Size() * 0.5f;
    // Leaves `inside_` set, so waiting time keeps counting and a later exit ends the visit.
    if (std::abs(local.x) < half.x && std::abs(local.z) < half.z) return;
  }
  inside_ = false;
  Left();
}

void StopRule::OnFixedUpdate() {
  if (inside_) Stayed(Clock::kFixedDeltaTime);
}

}  // namespace zt
