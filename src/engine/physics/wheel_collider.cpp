/*
 * Evaluates tyre grip from slip and derives a wheel's visible pose from the suspension length,
 * spin and roll angle.
 */
#include "engine/physics/wheel_collider.h"

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"

namespace zt {

float FrictionCurve::Evaluate(float slip) const {
  slip = std::abs(slip);
  if (slip <= extremumSlip) return stiffness * extremumValue * (extremumSlip > 0 ? slip / extremumSlip : 1);
  // With the default curve a slip of 0.55 lies halfway from 0.3 to 0.8, giving 0.8 of the load.
  // Coinciding slips skip the division and go straight to the asymptote.
  const float fall = asymptoteSlip > extremumSlip ? InverseLerp(extremumSlip, asymptoteSlip, slip) : 1;
  return stiffness * Lerp(extremumValue, asymptoteValue, fall);
}

float WheelCollider::Rpm() const { return spin_ * 60 / (2 * kPi); }

float WheelCollider::RestLength() const { return suspensionDistance * (1 - Clamp01(suspensionSpring.targetPosition)); }

float WheelCollider::Travel() const {
  // Before the first step the length is negative, so the rest length stands in for it.
  return suspensionDistance > 0 ? Clamp01((length_ < 0 ? RestLength() : length_) / suspensionDistance) : 0;
}

Pose WheelCollider::WorldPose() const {
  const Quat mount = Object().Rotation();
  return {Object().TransformPoint(Center()) + mount * kDown * (Travel() * suspensionDistance),
          mount * AngleAxis(steerAngle, kUp) * AngleAxis(rollAngle_ * kRadToDeg, kRight)};
}

void WheelCollider::CopyTo(SceneObject& target) const { target.Add<WheelCollider>(*this).hit_ = {}; }

}  // namespace zt
