#pragma once

#include <array>

#include "engine/base/geometry.h"

namespace zt {

/// The six planes of a view, facing inwards, from a projection times view matrix with depth in -1..1.
struct Frustum {
  std::array<Vec4, 6> planes;

  explicit Frustum(const Mat4& m) {
    const glm::mat4 t = glm::transpose(m);
    planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1], t[3] - t[1], t[3] + t[2], t[3] - t[2]};
  }

  bool Sees(const Bounds& box) const {
    if (box.IsEmpty()) return false;
    for (const Vec4& plane : planes) {
      // The corner that lies furthest along the plane's normal.
      const Vec3 corner{plane.x >= 0 ? box.max.x : box.min.x, plane.y >= 0 ? box.max.y : box.min.y,
                        plane.z >= 0 ? box.max.z : box.min.z};
      if (plane.x * corner.x + plane.y * corner.y + plane.z * corner.z + plane.w < 0) return false;
    }
    return true;
  }
};

}  // namespace zt
