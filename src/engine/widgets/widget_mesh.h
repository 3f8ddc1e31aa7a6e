#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/vertex_2d.h"

namespace zt {

class Texture;

/// The triangles of one widget, in its object's own space around the pivot; `texture` is shared by all of them.
struct WidgetMesh {
  Asset<Texture> texture;
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  /// Screen pixels per unit of the widget's space, for widgets that draw at the screen's resolution.
  float pixelScale = 1;
  /// Moves the whole mesh onto whole screen pixels, as text needs to stay sharp.
  bool snapToPixels = false;

  void Clear();
  /// `uv` is in texture coordinates 0..1.
  void AddQuad(const Rect& rect, const Rect& uv, Color color);
  /// Corners run bottom left, top left, top right, bottom right.
  void AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color);
  void AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c);
};

}  // namespace zt
