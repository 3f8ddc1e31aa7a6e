#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Rigidbody;
class SceneObject;
namespace physics {
struct ColliderProxy;
struct MeshTree;
class World;
}  // namespace physics

/// What a surface is made of. Wheels tell grounds apart by the identity of this asset.
struct PhysicsMaterial {
  std::string name{};
  float friction = 0.6f;  ///< A contact takes the lower of its two.
  float bounciness = 0;   ///< A contact takes the higher of its two.
};

/// Triangles to collide with. Colliders that share one also share its search tree; do not change it once in use.
struct CollisionMesh {
  std::vector<Vec3> vertices{};
  std::vector<uint32_t> indices{};  ///< Three a triangle; both faces are solid.
  mutable std::shared_ptr<physics::MeshTree> tree{};
};

/// A shape that belongs to the nearest `Rigidbody` at or above it, or stands still if there is none. Colliders without
/// a body cost nothing while they rest, and never report each other. Sizes are local, and scale with the object.
class Collider : public Component {
 public:
  Asset<PhysicsMaterial> material;

  /// A trigger stops nothing; it reports what overlaps it.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 center);

  Ref<Rigidbody> AttachedBody() const;
  /// A point at the object's position while the collider is disabled.
  Bounds WorldBounds() const;
  Vec3 ClosestPointOnBounds(Vec3 point) const;
  bool HasTag(std::string_view tag) const;

 protected:
  Collider() = default;
  Collider(const Collider& other);

  /// Has the shape made anew before it is next used.
  void Reshape();
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class physics::World;

  void OnMoved() override;
  void OnReparented() override;
  void OnLayerChanged() override;

  Vec3 center_{};
  bool trigger_ = false;
  std::vector<Ref<Collider>> ignored_;
  physics::ColliderProxy* proxy_ = nullptr;  ///< Set while enabled; the world owns it.
};

/// A box.
class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec3 size = Vec3(1), Vec3 center = {});

  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);
  void CopyTo(SceneObject& target) const override;

 private:
  Vec3 size_;
};

/// A ball; it scales with the object's largest axis.
class SphereCollider : public Collider {
 public:
  explicit SphereCollider(float radius = 0.5f, Vec3 center = {});

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  void CopyTo(SceneObject& target) const override;

 private:
  float radius_;
};

/// A cylinder with round ends; `height` includes them.
class CapsuleCollider : public Collider {
 public:
  enum class Axis { X, Y, Z };

  explicit CapsuleCollider(float radius = 0.5f, float height = 2, Axis axis = Axis::Y, Vec3 center = {});

  float Radius() const { return radius_; }
  float Height() const { return height_; }
  Axis LongAxis() const { return axis_; }
  void SetDimensions(float radius, float height);
  void CopyTo(SceneObject& target) const override;

 private:
  float radius_;
  float height_;
  Axis axis_;
};

/// A mesh's triangles, or their convex hull. A mesh that belongs to a body always counts as its hull.
class MeshCollider : public Collider {
 public:
  explicit MeshCollider(Asset<CollisionMesh> mesh = {}, bool convex = false);

  const Asset<CollisionMesh>& SharedMesh() const { return mesh_; }
  void SetSharedMesh(Asset<CollisionMesh> mesh);
  bool IsConvex() const { return convex_; }
  void SetConvex(bool convex);
  void CopyTo(SceneObject& target) const override;

 private:
  Asset<CollisionMesh> mesh_;
  bool convex_;
};

}  // namespace zt
