#include "engine/render/occlusion.h"

#include <algorithm>
#include <cmath>

#include "engine/base/math.h"
#include "engine/render/internal/active_list.h"

namespace zt {
namespace {

ActiveList<Occluder> occluders;

float DistanceToBox(Vec3 point, const Bounds& box) {
  const Vec3 outside = glm::max(glm::max(box.min - point, point - box.max), Vec3(0));
  return glm::length(outside);
}

/// Each face's corners in turn, by the corner numbering of `Project` (bit 0: x at max, bit 1: y, bit 2: z).
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

}  // namespace

const std::vector<Occluder*>& Occluder::Active() { return occluders.Items(); }
void Occluder::OnEnable() { occluders.Add(this); }
void Occluder::OnDisable() { occluders.Remove(this); }

bool OcclusionBuffer::Build(const Mat4& viewProjection, Vec3 eye, float nearClip) {
  std::vector<const std::vector<Bounds>*> sets;
  for (const Occluder* occluder : Occluder::Active()) sets.push_back(&occluder->boxes);
  return Build(viewProjection, eye, nearClip, sets);
}

bool OcclusionBuffer::Build(const Mat4& viewProjection, Vec3 eye, float nearClip,
                            const std::vector<const std::vector<Bounds>*>& sets) {
  ready_ = false;
  if (sets.empty()) return false;
  viewProjection_ = viewProjection;
  eye_ = eye;
  near_ = nearClip;
  std::fill(depth_.begin(), depth_.end(), kInfinity);
  for (const std::vector<Bounds>* boxes : sets) {
    for (const Bounds& box : *boxes) {
      if (!box.IsEmpty() && DistanceToBox(eye, box) <= kReach) DrawBox(box);
    }
  }
  return ready_;
}

bool OcclusionBuffer::Project(const Bounds& box, Corner (&corners)[8]) const {
  for (int i = 0; i < 8; ++i) {
    const Vec3 p{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z};
    const Vec4 clip = viewProjection_ * Vec4(p, 1);
    // Behind or across the near plane the picture folds over, so such a box is neither drawn nor hidden.
    if (clip.w < near_) return false;
    corners[i] = {(clip.x / clip.w * 0.5f + 0.5f) * kWidth, (clip.y / clip.w * 0.5f + 0.5f) * kHeight, clip.w};
  }
  return true;
}

void OcclusionBuffer::DrawBox(const Bounds& box) {
  Corner c[8];
  if (!Project(box, c)) return;
  // Only the faces turned to the eye: together they cover the box's outline, each no further than its far corner.
  const bool facing[6] = {eye_.x<box.min.x, eye_.x> box.max.x, eye_.y<box.min.y, eye_.y> box.max.y,
                          eye_.z<box.min.z, eye_.z> box.max.z};
  for (int face = 0; face < 6; ++face) {
    if (facing[face]) DrawQuad(c[kFaces[face][0]], c[kFaces[face][1]], c[kFaces[face][2]], c[kFaces[face][3]]);
  }
}

void OcclusionBuffer::DrawQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
  const Corner* points[4] = {&a, &b, &c, &d};
  float area = 0;
  for (int i = 0; i < 4; ++i) {
    const Corner& p = *points[i];
    const Corner& q = *points[(i + 1) % 4];
    area += p.x * q.y - q.x * p.y;
  }
  if (std::abs(area) < 1e-3f) return;
  const float sign = area > 0 ? 1.0f : -1.0f;
  // Edge functions that are positive inside, each lowered by its largest change across half a pixel, so that only
  // pixels lying wholly inside are covered: a gap between two buildings never closes.
  struct Edge {
    float a, b, c;
  } edges[4];
  float minX = kInfinity, maxX = -kInfinity, minY = kInfinity, maxY = -kInfinity, far = 0;
  for (int i = 0; i < 4; ++i) {
    const Corner& p = *points[i];
    const Corner& q = *points[(i + 1) % 4];
    Edge& e = edges[i];
    e.a = -(q.y - p.y) * sign;
    e.b = (q.x - p.x) * sign;
    e.c = -(e.a * p.x + e.b * p.y) - 0.5f * (std::abs(e.a) + std::abs(e.b));
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    far = std::max(far, p.w);
  }
  const int x0 = std::max(0, int(std::ceil(minX - 0.5f))), x1 = std::min(kWidth - 1, int(std::floor(maxX - 0.5f)));
  const int y0 = std::max(0, int(std::ceil(minY - 0.5f))), y1 = std::min(kHeight - 1, int(std::floor(maxY - 0.5f)));
  for (int y = y0; y <= y1; ++y) {
    const float py = y + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      const float px = x + 0.5f;
      bool inside = true;
      for (const Edge& e : edges) inside = inside && e.a * px + e.b * py + e.c >= 0;
      if (!inside) continue;
      float& held = depth_[y * kWidth + x];
      if (far < held) {
        held = far;
        ready_ = true;
      }
    }
  }
}

bool OcclusionBuffer::Hides(const Bounds& box) const {
  if (!ready_ || box.IsEmpty()) return false;
  Corner c[8];
  if (!Project(box, c)) return false;
  float minX = kInfinity, maxX = -kInfinity, minY = kInfinity, maxY = -kInfinity, near = kInfinity;
  for (const Corner& corner : c) {
    minX = std::min(minX, corner.x);
    maxX = std::max(maxX, corner.x);
    minY = std::min(minY, corner.y);
    maxY = std::max(maxY, corner.y);
    near = std::min(near, corner.w);
  }
  // Every pixel that the box's outline touches must be covered by something nearer than the box's nearest point.
  const int x0 = std::max(0, int(std::floor(minX))), x1 = std::min(kWidth - 1, int(std::floor(maxX)));
  const int y0 = std::max(0, int(std::floor(minY))), y1 = std::min(kHeight - 1, int(std::floor(maxY)));
  if (x0 > x1 || y0 > y1) return false;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      if (depth_[y * kWidth + x] >= near) return false;
    }
  }
  return true;
}

}  // namespace zt
