#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/render/draw_list.h"

namespace zt {
class Material;
class Texture;
}  // namespace zt

namespace zt::widgets {

/// The few calls into the renderer that widgets make, kept together.
void SetDrawState(DrawList& list, const Asset<Texture>& texture, const std::optional<Rect>& clip,
                  const Asset<Material>& material);
/// A white texture of `size` x `size` pixels whose alpha is the glyph atlas's coverage, bottom row first; `Refill`
/// it with the rows that changed.
Asset<Texture> MakeAtlasTexture(std::shared_ptr<const std::vector<uint8_t>> coverage, int size);

}  // namespace zt::widgets
