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

Asset<Texture> MakeAtlasTexture(int size) {
  // White everywhere, so that the vertex colour tints a glyph and only its coverage shows in the alpha.
  return MakeAsset<Texture>(Bitmap(size, size, colors::kWhite.WithAlpha(0)),
                            TextureOptions{.name = "Glyph Atlas", .filter = TextureFilter::Linear});
}

void CopyAtlasRows(const Asset<Texture>& texture, const std::vector<uint8_t>& coverage, int size, int firstRow,
                   int rowCount) {
  Bitmap& pixels = texture->EditRows(firstRow, rowCount);
  for (int y = firstRow; y < firstRow + rowCount && y < size; ++y) {
    const size_t row = static_cast<size_t>(y) * size;
    for (int x = 0; x < size; ++x) pixels.pixels[row + x] = 0x00ffffffu | uint32_t{coverage[row + x]} << 24;
  }
}

}  // namespace zt::widgets
