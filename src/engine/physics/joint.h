#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Rigidbody;
class SceneObject;

/// How far a joint lets its body move against the connected one, along and about that one's axes.
struct JointLimits {
  Vec3 linear{};                ///< Metres either way; 0 locks an axis and `kInfinity` frees it.
  Vec3 angular{45, 180, 180};  ///< Degrees either way; 180 frees y or z, and x stays below 90.

  static JointLimits Free() { return {Vec3(kInfinity), Vec3(180)}; }
  bool operator==(const JointLimits&) const = default;
};

/// A six-axis joint between the body on its object and another. The two do not collide. Without a connected body it
/// holds nothing. Every field may change at any time.
class Joint : public Component {
 public:
  Ref<Rigidbody> connectedBody;
  Vec3 anchor{};           ///< In this object's space.
  Vec3 connectedAnchor{};  ///< In the connected body's space.
  JointLimits limits;

  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
