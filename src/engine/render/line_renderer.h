#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace zt {

/// Draws a band through points. The texture's u runs along it.
class LineRenderer : public Renderer {
 public:
  LineRenderer();
  LineRenderer(const LineRenderer& other);

  const std::vector<Vec3>& Points() const { return points_; }
  void SetPoints(std::vector<Vec3> points);

  Bounds MeshBounds() override;
  const Mesh* MeshToDraw(const Viewpoint& viewpoint) override;
  bool InWorldSpace() const override { return worldSpace; }
  void CopyTo(SceneObject& target) const override;

  float width = 1;
  Color startColor = colors::kWhite;
  Color endColor = colors::kWhite;
  bool worldSpace = true;
  bool flat = false;       ///< Lies level, as on a road, instead of facing the camera.
  float repeatLength = 0;  ///< Metres for each repeat of the texture; 0 stretches it over the whole line.

 private:
  std::vector<Vec3> points_;
  Bounds pointBounds_;
  Mesh band_;
};

}  // namespace zt
