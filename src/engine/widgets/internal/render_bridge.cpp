#include "engine/widgets/internal/render_bridge.h"
#include "engine/base/geometry.h"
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
  // keeps a byte a pixel; the coverage is its source.
  return Texture::Coverage(size, size, std::move(coverage),
                           TextureOptions{.name = "Glyph Atlas", .filter = TextureFilter::Linear});
}

}  // namespace zt::widgets
