#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

/// Solid boxes, in world space, that hide what stands behind them from cameras that cull by occlusion: the walls of a
/// city's buildings. They should lie inside what is drawn of them, never beyond it, and they must not move.
class Occluder : public Component {
 public:
  static const std::vector<Occluder*>& Active();

  std::vector<Bounds> boxes;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

/// A small picture of the distance to the nearest occluder, drawn on the processor, against which a box is tested
/// before it is drawn. It errs only towards drawing: a box is hidden only where every pixel it could touch is covered
/// nearer.
class OcclusionBuffer {
 public:
  static constexpr int kWidth = 96;
  static constexpr int kHeight = 54;
  /// Occluders beyond this many metres from the eye are left out: they cover little and cost as much as near ones.
  static constexpr float kReach = 450;

  /// Draws the occluders of `Occluder::Active()` that the perspective view sees. Depth is the view's w, metres ahead.
  /// False when nothing was drawn, so that nothing can be hidden.
  bool Build(const Mat4& viewProjection, Vec3 eye, float nearClip);
  /// Draws the given boxes; for tests and for views with their own occluders.
  bool Build(const Mat4& viewProjection, Vec3 eye, float nearClip, const std::vector<const std::vector<Bounds>*>& sets);
  /// Whether the box lies wholly behind what was drawn. Always false before a successful `Build`.
  bool Hides(const Bounds& box) const;

  /// Metres to the nearest occluder at a pixel; infinity where none covers it.
  float DepthAt(int x, int y) const { return depth_.at(y * kWidth + x); }

 private:
  struct Corner {
    float x, y, w;  ///< Pixels, and metres ahead.
  };
  bool Project(const Bounds& box, Corner (&corners)[8]) const;
  void DrawBox(const Bounds& box);
  void DrawQuad(const Corner& a, const Corner& b, const Corner& c, const Corner& d);

  std::vector<float> depth_ = std::vector<float>(kWidth * kHeight, kInfinity);
  Mat4 viewProjection_{1};
  Vec3 eye_{};
  float near_ = 0.3f;
  bool ready_ = false;
};

}  // namespace zt
