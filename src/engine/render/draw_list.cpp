#include "engine/render/draw_list.h"

namespace zt {

void DrawList::SetState(const Asset<Texture>& texture, const std::optional<Rect>& clip,
                        const Asset<Material>& material) {
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    if (last.texture == texture && last.clip == clip && last.material == material) return;
    // A batch that holds no triangles yet simply changes its state.
    if (last.firstIndex == indices.size()) {
      last.texture = texture;
      last.clip = clip;
      last.material = material;
      return;
    }
  }
  batches_.push_back({texture, clip, material, static_cast<uint32_t>(indices.size())});
}

void DrawList::AddQuad(const Rect& rect, const Rect& uv, Color color) {
  if (batches_.empty()) batches_.push_back({});
  const uint32_t first = static_cast<uint32_t>(vertices.size());
  const uint32_t packed = color.Packed();
  vertices.push_back({rect.Min(), uv.Min(), packed});
  vertices.push_back({{rect.x, rect.y + rect.height}, {uv.x, uv.y + uv.height}, packed});
  vertices.push_back({rect.Max(), uv.Max(), packed});
  vertices.push_back({{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y}, packed});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches_.clear();
}

}  // namespace zt
