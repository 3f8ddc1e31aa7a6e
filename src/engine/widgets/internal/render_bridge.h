#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/math.h"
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
/// A white texture of `size` x `size` pixels whose alpha the glyph atlas fills.
Asset<Texture> MakeAtlasTexture(int size);
/// Copies rows of coverage, bottom row first, into the texture's alpha.
void CopyAtlasRows(const Asset<Texture>& texture, const std::vector<uint8_t>& coverage, int size, int firstRow,
                   int rowCount);

}  // namespace zt::widgets
