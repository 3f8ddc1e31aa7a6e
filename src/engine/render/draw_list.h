#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace zt {

struct Vertex2D {
  Vec2 position{};  ///< Pixels from the bottom left of the screen.
  Vec2 uv{};
  uint32_t color = 0xffffffff;
};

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

  /// Append to these directly; indices count from the start of `vertices`. Either winding shows.
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;

  const std::vector<Batch>& Batches() const { return batches_; }

 private:
  std::vector<Batch> batches_;
};

}  // namespace zt
