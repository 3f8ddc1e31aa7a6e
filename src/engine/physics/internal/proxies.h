// What the world keeps for each enabled collider, body and joint. Only the physics' own .cpp files include this.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace zt::physics {

inline btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const Pose& pose) { return btTransform(ToBullet(pose.rotation), ToBullet(pose.position)); }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

struct MeshTree {
  std::unique_ptr<btTriangleIndexVertexArray> triangles;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct ColliderProxy {
  Collider* collider = nullptr;
  WheelCollider* wheel = nullptr;  ///< The same component, if it is a wheel; a wheel has no shape.
  uint32_t serial = 0;             ///< Never used twice; orders events.
  int slot = 0;
  BodyProxy* body = nullptr;

  Asset<CollisionMesh> mesh;  ///< Keeps the triangles of `shape` alive.
  std::unique_ptr<btCollisionShape> shape;
  Vec3 scale{};
  btTransform transform = btTransform::getIdentity();
  btDbvtVolume bounds;
  Pose inBody;  ///< From the body's origin along its axes.

  btDbvt* tree = nullptr;
  btDbvtNode* leaf = nullptr;
  std::unique_ptr<btCollisionObject> scenery;  ///< For a solid collider without a body.
  int layer = 0;
  bool trigger = false;
  bool queued = false;
  bool stale = true;  ///< Needs a new shape and a new search for its body.

  // Whether a component on its object or its body's hears trigger calls (bit 0) and collision calls (bit 1), as known
  // while `LifeCycle::HearingChanges` stays at `hearingKnownAt` and the body stays the same.
  mutable uint64_t hearingKnownAt = 0;
  mutable const BodyProxy* hearingBody = nullptr;
  mutable uint8_t hearing = 0;
};

struct BodyProxy {
  Rigidbody* body = nullptr;
  std::vector<ColliderProxy*> colliders;
  std::vector<ColliderProxy*> wheels;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rigid;

  // What `rigid` was last made from.
  bool stale = true;
  bool kinematic = false;
  float mass = 0;
  Vec3 centerOfMass{};

  Vec3 velocityBeforeStep{};
  int jointCount = 0;
};

struct JointProxy {
  Joint* joint = nullptr;
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;

  // What `constraint` was last made from.
  BodyProxy* own = nullptr;
  BodyProxy* connected = nullptr;
  Vec3 anchor{};
  Vec3 connectedAnchor{};
  JointLimits limits;
};

}  // namespace zt::physics
