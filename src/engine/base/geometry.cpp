/*
 * Grows, tests and transforms boxes along the axes. An empty box has min at +infinity and max at
 * -infinity, so the first point included becomes both corners.
 */
#include "engine/base/geometry.h"

namespace zt {

void Bounds::Include(Vec3 point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

void Bounds::Include(const Bounds& other) {
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

bool Bounds::Contains(Vec3 point) const { return Overlaps({point, point}); }

// Boxes that only touch overlap, so `Contains` accepts points on the surface.
bool Bounds::Overlaps(const Bounds& other) const {
  return glm::all(glm::lessThanEqual(min, other.max)) && glm::all(glm::lessThanEqual(other.min, max));
}

Bounds Bounds::Transformed(const Mat4& matrix) const {
  // The infinite corners of an empty box would give a NaN center.
  if (IsEmpty()) return {};
  const Vec3 center = matrix * Vec4(Center(), 1);
  const Vec3 half = Extents();
  // Absolute columns give the largest reach along each axis: a quarter turn about y swaps half.x
  // and half.z.
  const Vec3 reach = glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z;
  return {center - reach, center + reach};
}

}  // namespace zt
