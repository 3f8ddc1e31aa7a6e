#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;

namespace physics {
struct BodyProxy;
class World;
}  // namespace physics

/// Locks on a body's motion along and about the world's axes; combine them with `|`.
namespace freeze {
inline constexpr int kNone = 0;
inline constexpr int kPositionX = 2;
inline constexpr int kPositionY = 4;
inline constexpr int kPositionZ = 8;
inline constexpr int kRotationX = 16;
inline constexpr int kRotationY = 32;
inline constexpr int kRotationZ = 64;
inline constexpr int kPosition = kPositionX | kPositionY | kPositionZ;
inline constexpr int kRotation = kRotationX | kRotationY | kRotationZ;
inline constexpr int kAll = kPosition | kRotation;
}  // namespace freeze

enum class ForceMode {
  Force,           ///< Newtons, throughout the next step.
  Acceleration,    ///< Like `Force`, whatever the mass.
  Impulse,         ///< Newton-seconds, at once.
  VelocityChange,  ///< Like `Impulse`, whatever the mass.
};

/// Moves its object, with the colliders at and below it, by the laws of motion. Writing the object's pose teleports the
/// body. A kinematic body is moved only by the game; it pushes others and reports triggers.
class Rigidbody : public Component {
 public:
  bool useGravity = true;
  float drag = 0;                ///< Share of the velocity lost each second.
  float angularDrag = 0.05f;     ///< Likewise.
  float maxAngularVelocity = 7;  ///< Radians a second.
  bool interpolate = false;      ///< Shows poses between two steps, so that it moves evenly at any frame rate.
  bool continuous = false;       ///< Shortens the sub-steps while it is fast, so that it passes through nothing.

  explicit Rigidbody(float mass = 1, bool kinematic = false);
  Rigidbody(const Rigidbody& other);

  float Mass() const { return mass_; }
  void SetMass(float kilograms);
  bool IsKinematic() const { return kinematic_; }
  /// Becoming kinematic stops the body. Setting the present value is free.
  void SetKinematic(bool kinematic);
  /// A combination of the `freeze` flags.
  int Constraints() const { return constraints_; }
  void SetConstraints(int constraints);
  /// From the object's origin along its axes, in metres. Until it is set, the middle of the colliders.
  Vec3 CenterOfMass() const { return centerOfMass_; }
  void SetCenterOfMass(Vec3 center);
  Vec3 WorldCenterOfMass();

  Vec3 Velocity() const { return velocity_; }
  void SetVelocity(Vec3 velocity);
  /// Radians a second about the world's axes; positive y turns right.
  Vec3 AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(Vec3 velocity);
  Vec3 PointVelocity(Vec3 worldPoint);
  /// Zeroes both velocities.
  void Halt();

  void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode = ForceMode::Force);

  /// The simulated pose; between steps an interpolated object lags behind it.
  Pose SimulatedPose();
  /// Moves there as part of this step, so that, unlike a teleport, it is interpolated. Call it in a fixed update.
  void MoveTo(const Pose& pose);

  void CopyTo(SceneObject& target) const override;

 private:
  friend class physics::World;

  void OnEnable() override;
  void OnDisable() override;
  /// Takes over whatever the game has written to the object's pose.
  void NoticeTeleport();
  void Show(const Pose& pose);

  float mass_;
  bool kinematic_;
  int constraints_ = freeze::kNone;
  Vec3 centerOfMass_{};
  bool hasCenterOfMass_ = false;
  Vec3 inertia_{1};  ///< About the object's axes; kg·m².

  Pose pose_;
  Pose previousPose_;  ///< Before the last step.
  Pose shownPose_;     ///< The object's pose as last written or seen.
  Vec3 velocity_{};
  Vec3 angularVelocity_{};
  Vec3 force_{};
  Vec3 torque_{};
  bool disturbed_ = true;  ///< The game has changed the motion since the last step.
  bool movedByGame_ = false;
  physics::BodyProxy* proxy_ = nullptr;  ///< Set while enabled; the world owns it.
};

}  // namespace zt
