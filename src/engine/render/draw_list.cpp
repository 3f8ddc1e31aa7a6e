/*
 * Collects triangles in one vertex and one index list and cuts the indices into batches of equal
 * state. A batch stores just its first index and runs to the next batch's start, or to the end of
 * the list. `SetState` therefore comes before the triangles it is for, and `MergeBatches` after
 * the last of them, since it reorders the indices.
 */
#include "engine/render/draw_list.h"
#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <algorithm>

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
  // Quads added before any `SetState` get a plain batch that starts at index 0.
  if (batches_.empty()) batches_.push_back({});
  const uint32_t first = static_cast<uint32_t>(vertices.size());
  const uint32_t packed = color.Packed();
  vertices.push_back({rect.Min(), uv.Min(), packed});
  vertices.push_back({{rect.x, rect.y + rect.height}, {uv.x, uv.y + uv.height}, packed});
  vertices.push_back({rect.Max(), uv.Max(), packed});
  vertices.push_back({{rect.x + rect.width, rect.y}, {uv.x + uv.width, uv.y}, packed});
  indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void DrawList::MergeBatches() {
  if (batches_.empty()) return;
  // First where each run of triangles goes, then the indices in that order; the scratch lists keep their room.
  merged_.clear();
  runs_.clear();
  for (size_t i = 0; i < batches_.size(); ++i) {
    const Batch& batch = batches_[i];
    const uint32_t last = static_cast<uint32_t>(indices.size());
    const uint32_t from = std::min(batch.firstIndex, last);
    const uint32_t end = i + 1 < batches_.size() ? std::min(batches_[i + 1].firstIndex, last) : last;
    // Starts inside out, so that a batch without triangles overlaps nothing.
    Vec2 low{kInfinity}, high{-kInfinity};
    for (uint32_t k = from; k < end; ++k) {
      const Vec2 p = vertices.at(indices[k]).position;
      low = glm::min(low, p);
      high = glm::max(high, p);
    }
    // Parts that the clip hides must not stand in the way of a merge.
    if (batch.clip) {
      low = glm::max(low, batch.clip->Min());
      high = glm::min(high, batch.clip->Max());
    }
    // The nearest earlier batch drawn alike, if nothing drawn since then lies under this one.
    size_t target = merged_.size();
    if (!batch.material) {
      // Say panel A, label A, panel B, label B, with B clear of A. Panel B passes label A and
      // joins panel A; label B then joins label A, leaving two batches. Likeness is tested before
      // overlap, since a batch may cover its own target: it is still drawn after it.
      for (size_t m = merged_.size(); m-- > 0;) {
        const Merged& earlier = merged_[m];
        if (!earlier.batch.material && earlier.batch.texture == batch.texture && earlier.batch.clip == batch.clip) {
          target = m;
          break;
        }
        if (low.x < earlier.high.x && earlier.low.x < high.x && low.y < earlier.high.y && earlier.low.y < high.y) break;
      }
    }
    if (target == merged_.size()) merged_.push_back({batch, low, high});
    merged_[target].low = glm::min(merged_[target].low, low);
    merged_[target].high = glm::max(merged_[target].high, high);
    runs_.push_back({target, from, end});
  }
  scratch_.clear();
  batches_.clear();
  for (size_t m = 0; m < merged_.size(); ++m) {
    batches_.push_back(merged_[m].batch);
    batches_.back().firstIndex = static_cast<uint32_t>(scratch_.size());
    // Runs stand in the order added, so overlapping triangles within a merged batch keep theirs.
    for (const Run& run : runs_) {
      if (run.target == m) scratch_.insert(scratch_.end(), indices.begin() + run.from, indices.begin() + run.end);
    }
  }
  indices.swap(scratch_);
}

// The state goes too, so set it again before the next triangles.
void DrawList::Clear() {
  vertices.clear();
  indices.clear();
  batches_.clear();
}

}  // namespace zt
