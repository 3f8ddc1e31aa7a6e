/*
 * Builds one widget's triangle list, storing shared corners once and pointing at them by index.
 */
#include "engine/widgets/widget_mesh.h"

namespace zt {

// Leaves `pixelScale` alone, so whoever reuses a mesh sets it anew for each widget.
void WidgetMesh::Clear() {
  texture.reset();
  vertices.clear();
  indices.clear();
  snapToPixels = false;
}

void WidgetMesh::AddQuad(const Rect& rect, const Rect& uv, Color color) {
  AddQuad({Vec2{rect.x, rect.y}, Vec2{rect.x, rect.y + rect.height}, Vec2{rect.x + rect.width, rect.y + rect.height},
           Vec2{rect.x + rect.width, rect.y}},
          {Vec2{uv.x, uv.y}, Vec2{uv.x, uv.y + uv.height}, Vec2{uv.x + uv.width, uv.y + uv.height},
           Vec2{uv.x + uv.width, uv.y}},
          color);
}

void WidgetMesh::AddQuad(const std::array<Vec2, 4>& corners, const std::array<Vec2, 4>& uvs, Color color) {
  const auto first = static_cast<uint32_t>(vertices.size());
  const uint32_t packed = color.Packed();
  for (int i = 0; i < 4; ++i) vertices.push_back({corners[i], uvs[i], packed});
  // Two triangles share the diagonal from bottom left to top right. With 4 vertices already
  // stored, `first` is 4 and the indices are 4, 5, 6 and 4, 6, 7.
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void WidgetMesh::AddTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {a, b, c});
  indices.insert(indices.end(), {first, first + 1, first + 2});
}

}  // namespace zt
