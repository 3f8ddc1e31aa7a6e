#pragma once

#include <span>

#include "engine/base/geometry.h"
#include "engine/physics/collider.h"

namespace zt {

class SceneObject;

/// One point at which two colliders touch.
struct ContactPoint {
  Vec3 point{};
  Vec3 normal{};  ///< Points from the other collider towards the receiver's.
};

/// A contact between two solid colliders, as one of them sees it. Valid during the callback only.
struct Collision {
  Collider& collider;  ///< What was hit.
  Collider& ownCollider;
  std::span<const ContactPoint> contacts{};  ///< Empty when the contact has ended.
  Vec3 impulse{};                            ///< What the receiver got in this step; N·s.
  Vec3 relativeVelocity{};                   ///< Of the other against the receiver, before the step; m/s.

  /// The object of the other collider's body, or the collider's own if it has none.
  SceneObject& OtherObject() const;
};

}  // namespace zt
