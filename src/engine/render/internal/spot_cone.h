#pragma once

#include <algorithm>
#include <cmath>

#include "engine/base/math.h"

namespace zt::render {

/// Whether a spot light's cone can reach into the box: `axis` is the unit direction it shines in, `cosHalfAngle` the
/// cosine of half its opening. Outside the cone a spot adds nothing to a pixel (the surface program fades it to 0 at the
/// edge), so a draw that lies wholly outside it is drawn as if the light were not there. Tested against the sphere
/// round the box, so it errs only towards lighting.
inline bool ConeReaches(Vec3 apex, Vec3 axis, float cosHalfAngle, const Bounds& box) {
  if (box.IsEmpty()) return false;
  const Vec3 toCentre = box.Center() - apex;
  const float distance = Length(toCentre);
  const float radius = Length(box.Extents());
  if (distance <= radius) return true;
  // The sphere reaches into the cone where the angle between the axis and its centre, less the angle that its radius
  // spans seen from the apex, is within the half angle: cos(axis angle - span) >= cos(half angle).
  const float cosAxis = glm::dot(toCentre, axis) / distance;
  const float sinSpan = radius / distance;
  const float cosSpan = std::sqrt(1 - sinSpan * sinSpan);
  if (cosAxis >= cosSpan) return true;  // the axis itself passes through the sphere
  const float sinAxis = std::sqrt(std::max(0.0f, 1 - cosAxis * cosAxis));
  return cosAxis * cosSpan + sinAxis * sinSpan >= cosHalfAngle;
}

}  // namespace zt::render
