/*
 * Adds tinted copies of a widget's triangles to its mesh: four at the diagonal offsets for an
 * outline, one for a shadow. `AddCopiesBelow` rebuilds the vertex and index lists in place, so a
 * second effect run on the same mesh copies the first one's copies too.
 */
#include "engine/widgets/outline.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/vertex_2d.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/widget_mesh.h"

namespace zt {

namespace {

/// Puts copies of the mesh, moved by each offset and recoloured, beneath the original.
void AddCopiesBelow(WidgetMesh& mesh, std::span<const Vec2> offsets, Color color) {
  const std::vector<Vertex2D> original = mesh.vertices;
  const std::vector<uint32_t> originalIndices = mesh.indices;
  const auto count = static_cast<uint32_t>(original.size());
  mesh.vertices.clear();
  mesh.indices.clear();
  // The extra last turn appends the original unchanged; being last, it is drawn on top. A quad
  // with an outline ends with 5 x 4 = 20 vertices, the original's starting at 16.
  for (size_t copy = 0; copy <= offsets.size(); ++copy) {
    const auto base = static_cast<uint32_t>(copy) * count;
    for (Vertex2D vertex : original) {
      if (copy < offsets.size()) {
        vertex.position += offsets[copy];
        // Keeps the vertex's own transparency: half-transparent text under an effect alpha of 0.5
        // gets copies of about 0.25.
        const float alpha = static_cast<float>(vertex.color >> 24) / 255.0f;
        vertex.color = color.WithAlpha(color.a * alpha).Packed();
      }
      mesh.vertices.push_back(vertex);
    }
    for (const uint32_t index : originalIndices) mesh.indices.push_back(base + index);
  }
}

/// Whole screen pixels, so that a sharp text stays sharp.
Vec2 Snapped(Vec2 distance, const WidgetMesh& mesh) {
  if (!mesh.snapToPixels || mesh.pixelScale <= 0) return distance;
  // At 2 pixels per unit, 0.7 is 1.4 pixels, rounds to 1 and returns as 0.5 units.
  return glm::round(distance * mesh.pixelScale) / mesh.pixelScale;
}

}  // namespace

void Outline::Modify(WidgetMesh& mesh) const {
  if (mesh.vertices.empty()) return;
  const Vec2 d = Snapped(effectDistance, mesh);
  const Vec2 offsets[] = {{d.x, d.y}, {-d.x, d.y}, {d.x, -d.y}, {-d.x, -d.y}};
  AddCopiesBelow(mesh, offsets, effectColor);
}

void Shadow::Modify(WidgetMesh& mesh) const {
  if (mesh.vertices.empty()) return;
  const Vec2 offsets[] = {Snapped(effectDistance, mesh)};
  AddCopiesBelow(mesh, offsets, effectColor);
}

void Outline::CopyTo(SceneObject& target) const { target.Add<Outline>(*this); }

void Shadow::CopyTo(SceneObject& target) const { target.Add<Shadow>(*this); }

}  // namespace zt
