/*
 * Keeps the search trees and the Bullet simulation in line with the scene's colliders, bodies and
 * joints. A new or changed collider is just queued; `Sync` then takes it through `Unlink` and
 * `Link` if its shape or body may differ, and through `Place` in any case. These mark a body stale
 * when its solid parts change, and `Rebuild` makes its rigid body anew from their shapes and
 * poses, so it has to come after `Sync`. Joints need the rigid bodies of both ends, so they follow
 * last. Bullet's callbacks reach the world through one global pointer.
 */
#include "engine/physics/internal/world.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/physics/collision_rules.h"
#include "engine/scene/scene_object.h"

namespace zt::physics {
namespace {

/// Lets a moving collider's leaf stay where it is for a few steps.
constexpr float kLeafSlack = 1;
/// After this many new colliders, as when a city has loaded, the search trees are built anew.
constexpr int kBalancingThreshold = 256;
// Bullet splits the leaves from the top down until a group is this small, and joins the rest from
// the bottom up.
constexpr int kBalancingGroup = 4;

// Bullet's callbacks are plain functions without a context argument, so they find the world here.
World* current = nullptr;

// `Link` stores the proxy in the shape; a compound or a single triangle has none.
ColliderProxy* ProxyOf(const btCollisionShape* shape) { return static_cast<ColliderProxy*>(shape->getUserPointer()); }

/// A triangle has no proxy of its own, but the mesh around it does.
ColliderProxy* ProxyOf(const btCollisionObjectWrapper* wrapper) {
  while (wrapper->m_parent && !ProxyOf(wrapper->getCollisionShape())) wrapper = wrapper->m_parent;
  return ProxyOf(wrapper->getCollisionShape());
}

// The broadphase sees a body as one compound, but its colliders may differ in layer and ignored
// pairs, so the children are filtered here. A shape without a proxy is let through.
bool ShapesInteract(const btCollisionShape* a, const btCollisionShape* b) {
  return !ProxyOf(a) || !ProxyOf(b) || current->Interact(*ProxyOf(a), *ProxyOf(b));
}

/// Bullet knows only bodies, so each contact point is marked with its two colliders and given their materials.
bool MarkContact(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                 const btCollisionObjectWrapper* second, int, int) {
  static const PhysicsMaterial kPlain;
  const ColliderProxy& a = *ProxyOf(first);
  const ColliderProxy& b = *ProxyOf(second);
  const PhysicsMaterial& materialA = a.collider->material ? *a.collider->material : kPlain;
  const PhysicsMaterial& materialB = b.collider->material ? *b.collider->material : kPlain;
  // The index fields carry the colliders' slots from here on, not Bullet's own part numbers.
  point.m_index0 = a.slot;
  point.m_index1 = b.slot;
  // The more slippery and the bouncier side win: friction 0.1 on 0.9 gives 0.1, bounciness 0 on
  // 0.6 gives 0.6.
  point.m_combinedFriction = std::min(materialA.friction, materialB.friction);
  point.m_combinedRestitution = std::max(materialA.bounciness, materialB.bounciness);
  return true;
}

/// Composed from the local poses, so that it stays exactly the same wherever in the city the body is.
Pose PoseInBody(const SceneObject& object, Vec3 center, const SceneObject& body) {
  Pose pose{center, {}};
  // `body` must be the object itself or one of its ancestors, or the walk would run past the root.
  // A centre of (0, 1, 0) in an unrotated child at (1, 0, 0) with scale 2 becomes (1, 2, 0).
  for (const SceneObject* link = &object; link != &body; link = link->Parent().Get()) {
    pose.position = link->LocalPosition() + link->LocalRotation() * (pose.position * link->LocalScale());
    pose.rotation = link->LocalRotation() * pose.rotation;
  }
  pose.position *= body.Scale();
  return pose;
}

// Wheels and empty meshes have no shape, so like triggers they add nothing to a body's compound or
// bounds.
bool IsSolid(const ColliderProxy& proxy) { return proxy.shape && !proxy.trigger; }

Bounds SolidBounds(const BodyProxy& proxy) {
  Bounds bounds;
  for (const ColliderProxy* collider : proxy.colliders) {
    if (!IsSolid(*collider)) continue;
    btVector3 min, max;
    collider->shape->getAabb(ToBullet(collider->inBody), min, max);
    bounds.Include(Bounds{FromBullet(min), FromBullet(max)});
  }
  return bounds.IsEmpty() ? Bounds::Around({}, Vec3(1)) : bounds;
}

// The inertia of an evenly filled box: mass 12 and size (1, 2, 3) give (13, 10, 5).
Vec3 BoxInertia(float mass, Vec3 size) {
  const Vec3 square = size * size;
  return mass / 12 * Vec3(square.y + square.z, square.x + square.z, square.x + square.y);
}

/// Bullet frees an axis whose lower limit lies above its upper one.
void Limit(btGeneric6DofSpring2Constraint& constraint, int axis, float range, bool isFree) {
  // Axes 0 to 2 are linear and 3 to 5 angular; a range of 0 locks the axis.
  constraint.setLimit(axis, isFree ? 1 : -range, isFree ? -1 : range);
}

}  // namespace

World::Dynamics::Dynamics() {
  simulation.setGravity({0, 0, 0});  // Added with the other forces, ahead of the wheels.
  // Bounds of sleeping objects are not refreshed in each step, so `Place` has to set those of
  // scenery itself.
  simulation.setForceUpdateAllAabbs(false);
  gContactAddedCallback = MarkContact;
  gCompoundChildShapePairCallback = ShapesInteract;
  gCompoundCompoundChildShapePairCallback = ShapesInteract;
}

World::World() : dynamics_(std::make_unique<Dynamics>()) {
  current = this;
  for (const auto& [a, b] : kIgnoredLayerPairs) IgnoreLayers(a, b, true);
}

// Joints go first because their constraints refer to the rigid bodies, and colliders before bodies
// because `Unlink` still edits the body's lists.
World::~World() {
  while (!joints_.empty()) Remove(*joints_.back().joint);
  for (auto& proxy : slots_) {
    if (proxy) Remove(*proxy->collider);
  }
  while (!bodies_.empty()) Remove(*bodies_.back()->body);
  current = nullptr;
}

World& World::Current() {
  if (!current) throw std::logic_error("physics needs a running engine");
  return *current;
}

void World::Add(Collider& collider) {
  if (freeSlots_.empty()) {
    // A new slot takes the same way as a freed one: with three slots in use, 3 is added to the
    // free list and taken from it at once.
    freeSlots_.push_back(static_cast<int>(slots_.size()));
    slots_.emplace_back();
  }
  const int slot = freeSlots_.back();
  freeSlots_.pop_back();
  // The proxy lives on the heap, so pointers to it in the collider, the tree and the shape survive
  // when `slots_` grows.
  ColliderProxy& proxy = *(slots_[slot] = std::make_unique<ColliderProxy>());
  proxy.collider = &collider;
  proxy.wheel = dynamic_cast<WheelCollider*>(&collider);
  proxy.serial = nextSerial_++;
  proxy.slot = slot;
  collider.proxy_ = &proxy;
  // Until the next `Sync` the collider has no shape and no leaf, so searches cannot find it.
  Touch(proxy, true);
}

void World::Remove(Collider& collider) {
  ColliderProxy* proxy = std::exchange(collider.proxy_, nullptr);
  if (!proxy) return;
  Unlink(*proxy);
  // The slot may still stand in `queue_`; `Sync` copes with that.
  freeSlots_.push_back(proxy->slot);
  slots_[proxy->slot].reset();
}

void World::Touch(ColliderProxy& proxy, bool reshape) {
  // Or-ed in, so that a later plain move does not cancel a reshape that is still waiting.
  proxy.stale |= reshape;
  if (!std::exchange(proxy.queued, true)) queue_.push_back(proxy.slot);
}

void World::Add(Rigidbody& body) {
  body.proxy_ = bodies_.emplace_back(std::make_unique<BodyProxy>()).get();
  body.proxy_->body = &body;
  body.pose_ = body.previousPose_ = body.shownPose_ = body.Object().WorldPose();
  // Colliders below were scenery or belonged to a body further up, and have to look for their body
  // again.
  RelinkTree(body.Object());
}

void World::Remove(Rigidbody& body) {
  BodyProxy* proxy = std::exchange(body.proxy_, nullptr);
  if (!proxy) return;
  Withdraw(*proxy);
  for (auto* members : {&proxy->colliders, &proxy->wheels}) {
    for (ColliderProxy* collider : *members) {
      // Cut before the body's proxy is freed below, or `Unlink` would follow a dangling pointer at
      // the next `Sync`. There the collider finds another body or becomes scenery.
      collider->body = nullptr;
      Touch(*collider, true);
    }
  }
  std::erase_if(bodies_, [&](const auto& other) { return other.get() == proxy; });
}

void World::Add(Joint& joint) { joints_.emplace_back().joint = &joint; }

void World::Remove(Joint& joint) {
  const auto found = std::ranges::find(joints_, &joint, &JointProxy::joint);
  if (found == joints_.end()) return;
  // The constraint must leave the simulation, and both bodies' joint counts must drop, before the
  // entry is destroyed.
  Release(*found);
  joints_.erase(found);
}

void World::RelinkTree(SceneObject& root) {
  for (const Ref<Collider>& collider : root.GetAllInChildren<Collider>()) {
    // A collider without a proxy is not in the world and needs no update.
    if (collider->proxy_) Touch(*collider->proxy_, true);
  }
}

void World::Sync() {
  for (int slot : queue_) {
    // The slot may have been emptied since, or emptied and filled again. In the latter case it is
    // listed twice, and the cleared `queued` flag skips the second entry.
    if (slots_[slot] && slots_[slot]->queued) Update(*slots_[slot]);
  }
  queue_.clear();

  // The threshold grows with the tree, so that big trees are not rebuilt too often: 1000 solids
  // allow 756 insertions. Leaves that were relinked or went to the trigger tree count too.
  if (linkedSinceBalancing_ > kBalancingThreshold + solids_.m_leaves / 2) {
    linkedSinceBalancing_ = 0;
    solids_.optimizeTopDown(kBalancingGroup);
    triggers_.optimizeTopDown(kBalancingGroup);
  }
}

void World::Update(ColliderProxy& proxy) {
  const SceneObject& object = proxy.collider->Object();
  const Vec3 scale = object.Scale();
  proxy.queued = false;
  proxy.layer = object.Layer();
  // A changed scale is noticed even if the collider was queued for a mere move. The new scale must
  // be stored before `Link`, which builds the shape from it.
  if (std::exchange(proxy.stale, false) || scale != proxy.scale) {
    Unlink(proxy);
    proxy.scale = scale;
    Link(proxy);
  }
  Place(proxy);
}

void World::Unlink(ColliderProxy& proxy) {
  if (proxy.leaf) proxy.tree->remove(std::exchange(proxy.leaf, nullptr));
  if (proxy.scenery) {
    // The broadphase entry points to the scenery object and the object to the shape, so they are
    // taken down in this order.
    dynamics_->broadphase.destroyProxy(proxy.scenery->getBroadphaseHandle(), &dynamics_->dispatcher);
    proxy.scenery.reset();
  }
  if (BodyProxy* body = std::exchange(proxy.body, nullptr)) {
    std::erase(proxy.wheel ? body->wheels : body->colliders, &proxy);
    // Asked while the shape still exists, since without one the proxy would no longer count as
    // solid. The body's compound keeps a bare pointer to that shape, so the body must be rebuilt
    // before Bullet uses it again.
    body->stale |= IsSolid(proxy);
  }
  proxy.shape.reset();
}

void World::Link(ColliderProxy& proxy) {
  // Not `AttachedBody`: it trusts the proxy's own link, which `Unlink` has just cut.
  const Ref<Rigidbody> body = proxy.collider->Object().GetInParents<Rigidbody>();
  // A body that is not in the world has no proxy, and its colliders are then treated as having no
  // body.
  proxy.body = body ? body->proxy_ : nullptr;
  proxy.trigger = proxy.collider->IsTrigger();
  // Comes after `body` is set, because a mesh on a body takes another shape.
  proxy.shape = MakeShape(proxy);
  if (proxy.shape) proxy.shape->setUserPointer(&proxy);
  if (proxy.body) {
    (proxy.wheel ? proxy.body->wheels : proxy.body->colliders).push_back(&proxy);
    proxy.body->stale |= IsSolid(proxy);
  }
}

void World::Place(ColliderProxy& proxy) {
  const SceneObject& object = proxy.collider->Object();
  const Vec3 center = proxy.collider->Center();
  proxy.transform = ToBullet(Pose{object.TransformPoint(center), object.Rotation()});
  if (proxy.body && !proxy.trigger) {
    const Pose inBody = PoseInBody(object, center, proxy.body->body->Object());
    // Compared exactly: the local pose does not change when the body as a whole moves, so driving
    // about causes no rebuild.
    const bool moved = inBody.position != proxy.inBody.position || inBody.rotation != proxy.inBody.rotation;
    proxy.body->stale |= moved && IsSolid(proxy);
    // Wheels get this pose too, as the wheel solver reads it, but they do not make the body stale.
    proxy.inBody = inBody;
  }
  if (!proxy.shape) return;

  btVector3 min, max;
  proxy.shape->getAabb(proxy.transform, min, max);
  proxy.bounds = btDbvtVolume::FromMM(min, max);
  if (proxy.leaf) {
    // A copy, because Bullet widens the volume it is given by the slack when the leaf has to move,
    // while `bounds` must stay tight.
    btDbvtVolume volume = proxy.bounds;
    proxy.tree->update(proxy.leaf, volume, kLeafSlack);
  } else {
    proxy.tree = proxy.trigger ? &triggers_ : &solids_;
    proxy.leaf = proxy.tree->insert(proxy.bounds, &proxy);
    ++linkedSinceBalancing_;
  }
  // A body's colliders reach Bullet through its compound, and triggers live in the search tree
  // alone.
  if (proxy.body || proxy.trigger) return;

  if (proxy.scenery) {
    dynamics_->broadphase.setAabb(proxy.scenery->getBroadphaseHandle(), min, max, &dynamics_->dispatcher);
  } else {
    proxy.scenery = std::make_unique<btCollisionObject>();
    proxy.scenery->setCollisionShape(proxy.shape.get());
    proxy.scenery->setActivationState(ISLAND_SLEEPING);
    // Scenery is entered in the broadphase directly and meets just the dynamic group, so pieces of
    // scenery are not paired with each other.
    proxy.scenery->setBroadphaseHandle(
        dynamics_->broadphase.createProxy(min, max, proxy.shape->getShapeType(), proxy.scenery.get(),
                                          Dynamics::kFixedGroup, Dynamics::kDynamicGroup, &dynamics_->dispatcher));
  }
  proxy.scenery->setWorldTransform(proxy.transform);
}

void World::Withdraw(BodyProxy& proxy) {
  if (!proxy.rigid) return;
  // Constraints refer to the rigid body and must go first. Releasing one clears its two ends, so
  // the next update of that joint sees a difference and can build it again.
  for (JointProxy& joint : joints_) {
    if (joint.own == &proxy || joint.connected == &proxy) Release(joint);
  }
  dynamics_->simulation.removeRigidBody(proxy.rigid.get());
  proxy.rigid.reset();
}

void World::Rebuild(BodyProxy& proxy) {
  Rigidbody& body = *proxy.body;
  Withdraw(proxy);
  const Bounds bounds = SolidBounds(proxy);
  // A centre that was set explicitly is kept; otherwise it follows the solid parts.
  if (!body.hasCenterOfMass_) body.centerOfMass_ = bounds.Center();
  body.inertia_ = BoxInertia(body.mass_, bounds.Size());
  body.disturbed_ = true;
  proxy.stale = false;
  proxy.kinematic = body.kinematic_;
  proxy.mass = body.mass_;
  proxy.centerOfMass = body.centerOfMass_;

  proxy.compound = std::make_unique<btCompoundShape>(false);
  for (const ColliderProxy* collider : proxy.colliders) {
    if (!IsSolid(*collider)) continue;
    // Bullet puts a body's origin at its centre of mass: a part at z = 1 with the centre at z =
    // 0.25 stands at z = 0.75.
    const Pose fromCenter{collider->inBody.position - proxy.centerOfMass, collider->inBody.rotation};
    proxy.compound->addChildShape(ToBullet(fromCenter), collider->shape.get());
  }

  // Bullet takes mass 0 as immovable by forces, which a kinematic body has to be.
  const float mass = proxy.kinematic ? 0 : proxy.mass;
  const Vec3 inertia = proxy.kinematic ? Vec3{} : body.inertia_;
  proxy.rigid = std::make_unique<btRigidBody>(mass, nullptr, proxy.compound.get(), ToBullet(inertia));
  proxy.rigid->setFlags(BT_DISABLE_WORLD_GRAVITY);
  proxy.rigid->setSleepingThresholds(0.1f, 0.1f);
  // One flagged body in a pair is enough for Bullet to call `MarkContact`, so scenery does not
  // need the flag.
  proxy.rigid->setCollisionFlags(btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK |
                                 (proxy.kinematic ? btCollisionObject::CF_KINEMATIC_OBJECT : 0));
  proxy.rigid->setCenterOfMassTransform(ToBullet(Pose{body.WorldCenterOfMass(), body.pose_.rotation}));
  const int group = proxy.kinematic ? Dynamics::kFixedGroup : Dynamics::kDynamicGroup;
  // A kinematic body meets dynamic ones, but neither scenery nor other kinematic bodies. A body
  // without solid parts gets an empty mask and meets nothing.
  const int meets = Dynamics::kDynamicGroup | (proxy.kinematic ? 0 : Dynamics::kFixedGroup);
  dynamics_->simulation.addRigidBody(proxy.rigid.get(), group, proxy.compound->getNumChildShapes() > 0 ? meets : 0);
}

void World::Release(JointProxy& proxy) {
  if (!proxy.constraint) return;
  dynamics_->simulation.removeConstraint(proxy.constraint.get());
  proxy.constraint.reset();
  // Both ends are set exactly while a constraint exists, so they are not null here.
  --std::exchange(proxy.own, nullptr)->jointCount;
  --std::exchange(proxy.connected, nullptr)->jointCount;
}

void World::Update(JointProxy& proxy) {
  const Joint& joint = *proxy.joint;
  const Ref<Rigidbody> ownBody = joint.Get<Rigidbody>();
  BodyProxy* own = ownBody ? ownBody->proxy_ : nullptr;
  BodyProxy* connected = joint.connectedBody ? joint.connectedBody->proxy_ : nullptr;
  // Building a constraint is costly and drops its solver state, so one that still fits is left
  // alone.
  if (own == proxy.own && connected == proxy.connected && joint.anchor == proxy.anchor &&
      joint.connectedAnchor == proxy.connectedAnchor && joint.limits == proxy.limits) {
    return;
  }
  Release(proxy);
  // Two kinematic bodies cannot be moved by a constraint, and a body cannot be joined to itself.
  if (!own || !connected || own == connected || (own->kinematic && connected->kinematic)) return;

  const auto frame = [](const BodyProxy& body, Vec3 anchor) {
    // Frames start at the centre of mass: anchor y = 1 at scale 2 with the centre at y = 0.5 gives
    // y = 1.5.
    return ToBullet(Pose{anchor * body.body->Object().Scale() - body.centerOfMass, {}});
  };
  // Pitch is the middle angle of this order, and so the one that must stay below a quarter turn.
  proxy.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(
      *connected->rigid, *own->rigid, frame(*connected, joint.connectedAnchor), frame(*own, joint.anchor), RO_ZXY);
  for (int axis = 0; axis < 3; ++axis) {
    // An infinite linear limit, or an angular one of 180 degrees or more, leaves the axis free.
    Limit(*proxy.constraint, axis, joint.limits.linear[axis], std::isinf(joint.limits.linear[axis]));
    Limit(*proxy.constraint, axis + 3, joint.limits.angular[axis] * kDegToRad, joint.limits.angular[axis] >= 180);
  }
  // The flag stops the two joined bodies from colliding with each other.
  dynamics_->simulation.addConstraint(proxy.constraint.get(), true);
  proxy.own = own;
  proxy.connected = connected;
  proxy.anchor = joint.anchor;
  proxy.connectedAnchor = joint.connectedAnchor;
  proxy.limits = joint.limits;
  for (BodyProxy* body : {own, connected}) {
    ++body->jointCount;
    // Contacts found before the two were joined would go on pushing them apart.
    dynamics_->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(body->rigid->getBroadphaseHandle(),
                                                                         &dynamics_->dispatcher);
  }
}

void World::IgnoreLayers(int layerA, int layerB, bool ignore) {
  // Written in both rows, so that a lookup gives the same answer in either order.
  for (auto [row, column] : {std::pair{layerA, layerB}, std::pair{layerB, layerA}}) {
    LayerMask& mask = ignoredLayers_.at(row);
    mask = ignore ? mask | MaskOf(column) : mask & ~MaskOf(column);
  }
}

void World::IgnorePair(Collider& a, Collider& b, bool ignore) {
  for (auto [owner, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
    // Removing the old entry first prevents duplicates, and references that have died are dropped
    // along the way.
    std::erase_if(owner->ignored_, [&](const Ref<Collider>& entry) { return !entry || entry.Get() == other; });
    if (ignore) owner->ignored_.push_back(other);
  }
}

bool World::IgnoresPair(const Collider& a, const Collider& b) {
  // One list is enough, since `IgnorePair` writes to both.
  return std::ranges::find(a.ignored_, &b, &Ref<Collider>::Get) != a.ignored_.end();
}

bool World::Interact(const ColliderProxy& a, const ColliderProxy& b) const {
  // Two colliders without a body compare equal here, so scenery does not interact with scenery.
  return a.body != b.body && !IgnoresLayers(a.layer, b.layer) && !IgnoresPair(*a.collider, *b.collider);
}

// Tells whether the ray crosses the box within `reach`. Unlike `CastRay`, it accepts a start
// inside, as `enter` begins at 0. For x from 4 to 6, origin 0 and inverse direction 2, the ray is
// inside from 8 to 12: reach 10 meets it, reach 7 does not.
bool World::RayMeets(Vec3 origin, Vec3 inverseDirection, float reach, const btDbvtVolume& box) {
  float enter = 0;
  float leave = reach;
  for (int axis = 0; axis < 3; ++axis) {
    const float low = box.Mins()[axis] - origin[axis];
    const float high = box.Maxs()[axis] - origin[axis];
    // The ray runs parallel to these faces. Multiplying infinity by a distance of 0 would give
    // NaN, so the position alone decides.
    if (std::isinf(inverseDirection[axis])) {
      if (low > 0 || high < 0) return false;
      continue;
    }
    enter = std::max(enter, std::min(low * inverseDirection[axis], high * inverseDirection[axis]));
    leave = std::min(leave, std::max(low * inverseDirection[axis], high * inverseDirection[axis]));
  }
  return enter <= leave;
}

}  // namespace zt::physics
