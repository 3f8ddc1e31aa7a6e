#pragma once

#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/layer_mask.h"

namespace zt {

class Collider;
class SceneObject;

inline constexpr Vec3 kGravity{0, -9.81f, 0};

struct RaycastHit {
  Ref<Collider> collider{};
  Vec3 point{};
  Vec3 normal{};
  float distance = 0;
};

/// Which colliders a query sees. A bare layer mask converts to one.
struct QueryFilter {
  LayerMask layers = kDefaultRaycastLayers;
  bool triggers = true;
  const SceneObject* ignoredTree = nullptr;  ///< Colliders at or below it are passed through.

  QueryFilter() = default;
  QueryFilter(LayerMask mask) : layers(mask) {}
  /// No triggers, and nothing within `ignoredTree`.
  static QueryFilter Solids(LayerMask mask = kDefaultRaycastLayers, const SceneObject* ignoredTree = nullptr);
};

/// Queries and filters of the one physical world. Queries see the objects where they are now.
///
///     if (auto hit = Physics::Raycast(position, kDown, 1, MaskOf(layer::kRoad))) Use(hit->point);
class Physics {
 public:
  /// The nearest hit. A ray passes through the colliders that it starts inside, and through wheels.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                           const QueryFilter& filter = {});
  static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity,
                                           const QueryFilter& filter = {});
  static std::optional<RaycastHit> Linecast(Vec3 from, Vec3 to, const QueryFilter& filter = {});
  /// Nearest first.
  static std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                            const QueryFilter& filter = {});

  static std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, const QueryFilter& filter = kAllLayers);
  static std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = {},
                                               const QueryFilter& filter = kAllLayers);

  /// Ignored pairs neither collide nor report each other as triggers.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool IgnoresLayerCollision(int layerA, int layerB);
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool IgnoresCollision(const Collider& a, const Collider& b);
};

}  // namespace zt
