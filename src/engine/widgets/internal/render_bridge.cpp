#include "engine/widgets/internal/render_bridge.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace zt::widgets {

void SetDrawState(DrawList& list, const Asset<Texture>& texture, const std::optional<Rect>& clip,
                  const Asset<Material>& material) {
  list.SetState(texture, clip, material);
}

Asset<Texture> MakeAtlasTexture(std::shared_ptr<const std::vector<uint8_t>> coverage, int size) {
  // White everywhere, so that the vertex colour tints a glyph and only its coverage shows in the alpha. The card
  // alone keeps the picture; the coverage is its source.
  return Texture::Filled(
      size, size,
      [coverage = std::move(coverage), size](Bitmap& rows, int firstRow) {
        for (int y = 0; y < rows.height && firstRow + y < size; ++y) {
          const size_t from = static_cast<size_t>(firstRow + y) * size, to = static_cast<size_t>(y) * size;
          for (int x = 0; x < size; ++x) rows.pixels[to + x] = 0x00ffffffu | uint32_t{(*coverage)[from + x]} << 24;
        }
      },
      TextureOptions{.name = "Glyph Atlas", .filter = TextureFilter::Linear});
}

}  // namespace zt::widgets
