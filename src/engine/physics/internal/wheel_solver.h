#pragma once

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"

namespace zt::physics {

/// A body's motion in the middle of a sub-step. Frozen axes have no inverse mass or inertia.
struct BodyMotion {
  Pose origin;
  Vec3 centerOfMass{};  ///< From the origin along the body's axes.
  float mass = 1;
  Vec3 inverseMass{};
  glm::mat3 inverseInertia{0};
  Vec3 linear{};
  Vec3 angular{};
};

/// Runs the wheels of one body through a sub-step.
///
/// A tyre is far too stiff to be integrated as a plain force, above all near standstill, where slip is a ratio of two
/// tiny speeds. So each direction of each tyre is a soft constraint whose give grows with the rolling speed: in motion
/// that is exactly the rising part of the slip curve, and at rest it is static friction, which neither creeps nor shakes.
class WheelSolver {
 public:
  using GroundProbe = std::function<std::optional<RaycastHit>(const ColliderProxy& wheel, const Ray& ray, float reach)>;

  void Solve(BodyMotion& body, std::span<ColliderProxy* const> wheels, float seconds, const GroundProbe& probe);

 private:
  /// One direction in which a wheel pushes the body.
  struct Row {
    Vec3 direction{};
    Vec3 lever{};  ///< Arm x direction.
    Vec3 linearResponse{};
    Vec3 angularResponse{};
    float inverseMass = 0;
    float groundSpeed = 0;
    float give = 0;   ///< Speed that is tolerated for each unit of impulse.
    float limit = 0;  ///< N·s.
    float impulse = 0;

    Row() = default;
    Row(const BodyMotion& body, Vec3 arm, Vec3 along, Vec3 groundVelocity);
    float Speed(const BodyMotion& body) const;
    void SetImpulse(BodyMotion& body, float total);
  };

  struct Tyre {
    WheelCollider* wheel = nullptr;
    float radius = 0;
    float inertia = 0;
    float freeSpin = 0;    ///< What the spin would be without ground and brake.
    float brakeLimit = 0;  ///< N·m·s.
    Row support;           ///< The bump stop.
    Row forward;
    Row sideways;
  };

  Tyre Prepare(BodyMotion& body, const ColliderProxy& proxy, float sprungMass, const GroundProbe& probe) const;
  void SetGrip(BodyMotion& body, Tyre& tyre) const;
  void Relax(BodyMotion& body, Tyre& tyre) const;
  void Finish(const BodyMotion& body, const Tyre& tyre) const;

  std::vector<Tyre> tyres_;
  float seconds_ = 0;
};

}  // namespace zt::physics
