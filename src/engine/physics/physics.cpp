/*
 * Answers the game's ray and overlap queries and drives the physics world through a frame. A query
 * first syncs the world, so that it sees changes made since the last step, and then searches the
 * solids and, if the filter wants them, the triggers. Bounds are compared first, then the filter,
 * and the exact shape last, as it costs the most.
 */
#include "engine/base/math.h"
#include "engine/physics/physics.h"

#include "engine/physics/internal/world.h"
#include "engine/physics/physics_system.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

using physics::ColliderProxy;
using physics::World;

bool Passes(const QueryFilter& filter, const ColliderProxy& proxy) {
  return (filter.layers & MaskOf(proxy.layer)) &&
         !(filter.ignoredTree && proxy.collider->Object().IsWithin(*filter.ignoredTree));
}

/// `take` is given each hit, and may shorten `reach`.
template <class Take>
void ForEachHit(Vec3 origin, Vec3 direction, const float& reach, const QueryFilter& filter, Take take) {
  const Ray ray{origin, Normalized(direction)};
  // Without a direction there is no ray to follow, and a non-finite origin would make the
  // comparisons with bounds meaningless; both give no hits.
  if (ray.direction == Vec3{} || !IsFinite(origin)) return;
  World& world = World::Current();
  world.Sync();
  const auto test = [&](const ColliderProxy& proxy) {
    if (!Passes(filter, proxy)) return;
    if (const auto hit = physics::CastRay(proxy, ray, reach)) take(*hit);
  };
  world.Search(false, ray, reach, test);
  // Starts with whatever `reach` the solids have left, so triggers whose bounds lie behind a
  // nearer solid are not tested.
  if (filter.triggers) world.Search(true, ray, reach, test);
}

std::vector<Ref<Collider>> Overlap(const btCollisionShape& shape, const Pose& pose, const QueryFilter& filter) {
  const btTransform where = physics::ToBullet(pose);
  btVector3 min, max;
  shape.getAabb(where, min, max);
  std::vector<Ref<Collider>> found;
  const auto test = [&](const ColliderProxy& proxy) {
    if (Passes(filter, proxy) && physics::ShapesOverlap(shape, where, *proxy.shape, proxy.transform)) {
      found.push_back(proxy.collider);
    }
  };
  World& world = World::Current();
  world.Sync();
  world.Search(false, btDbvtVolume::FromMM(min, max), test);
  if (filter.triggers) world.Search(true, btDbvtVolume::FromMM(min, max), test);
  return found;
}

}  // namespace

QueryFilter QueryFilter::Solids(LayerMask mask, const SceneObject* ignoredTree) {
  QueryFilter filter(mask);
  filter.triggers = false;
  filter.ignoredTree = ignoredTree;
  return filter;
}

std::optional<RaycastHit> Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) {
  std::optional<RaycastHit> nearest;
  ForEachHit(origin, direction, maxDistance, filter, [&](const RaycastHit& hit) {
    nearest = hit;
    // This is the `reach` that the search reads by reference: after a hit at 12 m out of 100,
    // bounds farther than 12 m are passed over.
    maxDistance = hit.distance;
  });
  return nearest;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, const QueryFilter& filter) {
  return Raycast(ray.origin, ray.direction, maxDistance, filter);
}

// The direction is normalized later, so the length goes along as the limit. Two equal points give
// no direction and thus no hit.
std::optional<RaycastHit> Physics::Linecast(Vec3 from, Vec3 to, const QueryFilter& filter) {
  return Raycast(from, to - from, Distance(from, to), filter);
}

std::vector<RaycastHit> Physics::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) {
  std::vector<RaycastHit> hits;
  // The reach stays as it was, so nearer hits hide nothing. They arrive in the order of the trees
  // and need the sort below.
  ForEachHit(origin, direction, maxDistance, filter, [&](const RaycastHit& hit) { hits.push_back(hit); });
  std::ranges::stable_sort(hits, {}, &RaycastHit::distance);
  return hits;
}

std::vector<Ref<Collider>> Physics::OverlapSphere(Vec3 center, float radius, const QueryFilter& filter) {
  return Overlap(btSphereShape(radius), {center, {}}, filter);
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation, const QueryFilter& filter) {
  // Negative extents are taken as their size: (-1, 2, 3) asks for the same box as (1, 2, 3).
  return Overlap(btBoxShape(physics::ToBullet(glm::abs(halfExtents))), {center, rotation}, filter);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  World::Current().IgnoreLayers(layerA, layerB, ignore);
}

bool Physics::IgnoresLayerCollision(int layerA, int layerB) { return World::Current().IgnoresLayers(layerA, layerB); }
void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { World::IgnorePair(a, b, ignore); }
bool Physics::IgnoresCollision(const Collider& a, const Collider& b) { return World::IgnoresPair(a, b); }

PhysicsSystem::PhysicsSystem() : world_(std::make_unique<World>()) {}
PhysicsSystem::~PhysicsSystem() = default;

// Fixed steps must come between these two calls: they start from simulated poses, and blended ones
// are shown only afterwards.
void PhysicsSystem::BeginFrame() { world_->ShowSimulatedPoses(); }
void PhysicsSystem::FixedStep() { world_->Step(); }
void PhysicsSystem::BeforeUpdate() { world_->ShowInterpolatedPoses(); }

}  // namespace zt
