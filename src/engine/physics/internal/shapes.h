#pragma once

#include <optional>

#include "engine/base/geometry.h"
#include "engine/physics/internal/proxies.h"
#include "engine/physics/physics.h"

namespace zt::physics {

/// The proxy's shape at its present scale; null for a wheel or an empty mesh.
std::unique_ptr<btCollisionShape> MakeShape(ColliderProxy& proxy);

bool ShapesOverlap(const btCollisionShape& a, const btTransform& whereA, const btCollisionShape& b,
                   const btTransform& whereB);

std::optional<RaycastHit> CastRay(const ColliderProxy& proxy, const Ray& ray, float maxDistance);

}  // namespace zt::physics
