#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/vertex_2d.h"

namespace zt {

class Material;
class Texture;

/// The blended triangles that are laid over the cameras' picture, in the order they were added.
class DrawList {
 public:
  /// A run of triangles that are drawn alike.
  struct Batch {
    Asset<Texture> texture;
    std::optional<Rect> clip;
    Asset<Material> material;
    uint32_t firstIndex = 0;
  };

  /// Applies to the triangles added from now on; repeating the current state is free. Without a texture they are plain,
  /// which is much cheaper to fill. A material may bring an `ShaderEffect` (its first pass) or additive blending.
  void SetState(const Asset<Texture>& texture, const std::optional<Rect>& clip = {},
                const Asset<Material>& material = {});
  void AddQuad(const Rect& rect, const Rect& uv, Color color);
  void Clear();

  /// Moves each batch back into the last earlier one drawn alike, where no batch between them covers any of its
  /// pixels, so that the picture stays the same with fewer draws: a row of buttons then takes two, their panels and
  /// their labels, rather than two for each. Batches with a material stay where they are.
  void MergeBatches();

  /// Append to these directly; indices count from the start of `vertices`. Either winding shows.
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;

  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  /// A batch as merged, with the box around its triangles.
  struct Merged {
    Batch batch;
    Vec2 low, high;
  };
  /// A batch's triangles as added, and the merged batch that takes them.
  struct Run {
    size_t target;
    uint32_t from, end;
  };

  std::vector<Batch> batches_;
  std::vector<Merged> merged_;
  std::vector<Run> runs_;
  std::vector<uint32_t> scratch_;
};

}  // namespace zt
