#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/physics/collider.h"

namespace zt {

class SceneObject;

namespace physics {
class WheelSolver;
}

/// A tyre's grip against slip: rises to the extremum, goes on to the asymptote, then stays flat.
struct FrictionCurve {
  float extremumSlip = 0.3f;
  float extremumValue = 1;  ///< Share of the wheel's load.
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.6f;
  float stiffness = 1;  ///< Scales the whole curve.

  float Evaluate(float slip) const;
};

struct SuspensionSpring {
  float spring = 40000;         ///< N/m.
  float damper = 1500;          ///< N·s/m.
  float targetPosition = 0.5f;  ///< Where the wheel rests under the car's weight: 0 fully extended, 1 fully compressed.
};

/// Where a wheel meets the ground. Everything is zero while it is in the air.
struct WheelHit {
  Ref<Collider> collider{};
  Vec3 point{};
  Vec3 normal{};
  float load = 0;          ///< Newtons.
  float forwardSlip = 0;   ///< (tread speed - ground speed) / ground speed: spinning forwards is positive, locked is -1.
  float sidewaysSlip = 0;  ///< Sideways over forward speed; positive when the tyre slides to its right.

  explicit operator bool() const { return normal != Vec3{}; }
};

/// A sprung, spinning wheel on the body above it: a ray with a spring and two slip curves. Its object marks the top of
/// the suspension's travel and neither steers nor spins. It obeys layers and ignored pairs, and raises no contacts.
class WheelCollider : public Collider {
 public:
  float radius = 0.33f;
  float mass = 40;        ///< Sets the spin inertia only.
  float dampingRate = 1;  ///< N·m of drag for each radian a second.
  float suspensionDistance = 0.2f;
  SuspensionSpring suspensionSpring;
  float forceAppPointDistance = 0;  ///< How far above the ground the tyre pushes the body; higher means less roll.
  FrictionCurve forwardFriction;
  FrictionCurve sidewaysFriction{.asymptoteSlip = 0.5f, .asymptoteValue = 0.8f};

  // The inputs hold until they are rewritten.
  float motorTorque = 0;  ///< N·m, positive forwards. At exactly zero, rolling resistance can hold the wheel.
  float brakeTorque = 0;  ///< N·m; may be infinite.
  float steerAngle = 0;   ///< Degrees, positive to the right.

  /// Positive when rolling forwards.
  float Rpm() const;
  bool IsGrounded() const { return static_cast<bool>(hit_); }
  const WheelHit& GroundHit() const { return hit_; }
  /// How far the wheel hangs below its object: 0 fully compressed, 1 fully extended.
  float Travel() const;
  /// For the visible wheel: with travel, steering and spin.
  Pose WorldPose() const;

  void CopyTo(SceneObject& target) const override;

 private:
  friend class physics::WheelSolver;

  float RestLength() const;

  WheelHit hit_;
  float length_ = -1;   ///< Of the suspension; negative until the first step.
  float spin_ = 0;      ///< Radians a second.
  float rollAngle_ = 0;  ///< Radians.
  Vec2 tyreForce_{};    ///< Sideways and forwards, from which the next sub-step starts.
};

}  // namespace zt
