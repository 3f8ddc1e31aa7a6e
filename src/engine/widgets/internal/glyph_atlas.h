#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {
class Font;
class Texture;
}  // namespace zt

namespace zt::widgets {

/// A face at one pixel size, as the layout needs it.
struct FaceMetrics {
  float ascender = 0;   ///< Pixels above the baseline.
  float descender = 0;  ///< Pixels below it, positive.
  float lineHeight = 0;
};

/// A glyph placed in the atlas. Offsets and sizes are whole pixels.
struct AtlasGlyph {
  Rect uv{};
  Vec2 offset{};  ///< Of its bitmap's bottom-left corner from the pen on the baseline.
  Vec2 size{};
  float advance = 0;
};

/// One face file of a font with a style, resolved through fontconfig; 0 means none.
using FaceId = int;

/// The file of an installed family's regular face; empty when there is none.
std::string FindFontFile(std::string_view family);

/// Renders glyphs with FreeType into one shared coverage texture, packed in shelves. When it is full it starts again,
/// and `Generation` rises so that texts lay themselves out anew.
class GlyphAtlas {
 public:
  static GlyphAtlas& Get();

  /// The face for a font and style, falling back to the regular face when the style is missing.
  FaceId Face(const Font& font, bool bold, bool italic);
  /// The face that has this character: `face` itself, else the icon font, else the CJK font in the weight of `face`,
  /// else `face`.
  FaceId FaceFor(FaceId face, char32_t character);
  FaceMetrics Metrics(FaceId face, int pixelSize);
  float Advance(FaceId face, int pixelSize, char32_t character);
  /// Renders it on first use. Faces without a true bold are thickened.
  const AtlasGlyph& Glyph(FaceId face, int pixelSize, char32_t character, bool embolden);

  /// Empty without a renderer.
  const Asset<Texture>& AtlasTexture();
  uint32_t Generation() const;
  /// Sends the rows rendered since the last call to the texture.
  void Upload();

  GlyphAtlas();
  ~GlyphAtlas();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zt::widgets
