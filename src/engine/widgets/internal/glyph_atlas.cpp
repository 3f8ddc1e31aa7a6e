/*
 * Resolves fonts to FreeType faces through fontconfig and packs their rendered glyphs into one
 * coverage buffer that backs a texture. A text asks Face for its style, FaceFor for the face of a
 * character, Advance to measure and Glyph to draw; Upload then passes the changed rows on. Faces,
 * advances and glyphs are cached, including failed lookups. A full atlas drops all its glyphs and
 * raises the generation, after which texture coordinates and glyph references obtained earlier are
 * stale. Faces and advances survive that.
 */
#include "engine/widgets/internal/glyph_atlas.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/widgets/font.h"
#include "engine/widgets/internal/render_bridge.h"

namespace zt::widgets {

namespace {

constexpr int kAtlasSize = 2048;
// Empty texels between glyphs and along the edge, so that filtering does not pick up a neighbour.
constexpr int kPadding = 1;

struct FaceEntry {
  FT_Face face = nullptr;
  bool syntheticBold = false;
  bool bold = false;  ///< Drawn bold, by its own design or thickened.
  int pixelSize = 0;  ///< The size it is set to now.
};

// Packs the face from bit 48 up, the size into bits 32 to 47, the thickening into bit 31 and the
// character below it. Unicode ends at 0x10FFFF, so a character cannot reach bit 31. Face 2 at size
// 24 with 'A' gives 0x0002001800000041.
uint64_t GlyphKey(FaceId face, int pixelSize, char32_t character, bool embolden) {
  return static_cast<uint64_t>(face) << 48 | static_cast<uint64_t>(pixelSize & 0xffff) << 32 |
         static_cast<uint64_t>(embolden) << 31 | character;
}

}  // namespace

struct GlyphAtlas::Impl {
  FT_Library library = nullptr;
  std::vector<FaceEntry> faces{FaceEntry{}};  // FaceId 0 is none.
  // Holds two kinds of key: "family|bold|italic" from Face, and "file#index#syntheticBold" from
  // Open. Several styles can therefore lead to one opened face.
  std::unordered_map<std::string, FaceId> byKey;
  std::unordered_map<uint64_t, AtlasGlyph> glyphs;
  // Apart from the glyphs, so that text can be measured without rendering, and kept when the atlas
  // restarts because a width does not depend on a place.
  std::unordered_map<uint64_t, float> advances;
  /// Shared with the texture, which fills itself from it.
  std::shared_ptr<std::vector<uint8_t>> coverage =
      std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(kAtlasSize) * kAtlasSize);
  Asset<Texture> texture;
  bool textureMade = false;
  int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
  // The rows changed since the last upload, from the first up to but not including the last. A
  // start beyond the end means none.
  int changedFrom = kAtlasSize, changedTo = 0;
  uint32_t generation = 1;
  // -1 means not looked up yet; 0 means looked up and not found, which is not tried again.
  FaceId icons = -1, cjk = -1, cjkBold = -1;

  FaceEntry& Entry(FaceId face, int pixelSize) {
    // The reference holds only until Open adds a face, since the vector may then move its entries.
    FaceEntry& entry = faces.at(face);
    // A FreeType face has one current size, shared by all who use it, so it is set again whenever
    // the wanted size differs.
    if (entry.pixelSize != pixelSize) {
      FT_Set_Pixel_Sizes(entry.face, 0, static_cast<FT_UInt>(std::max(pixelSize, 1)));
      entry.pixelSize = pixelSize;
    }
    return entry;
  }

  FaceId Open(const std::string& file, int index, bool syntheticBold, bool bold) {
    const std::string key = fmt::format("{}#{}#{}", file, index, syntheticBold);
    if (const auto found = byKey.find(key); found != byKey.end()) return found->second;
    FT_Face face = nullptr;
    FaceId id = 0;
    if (!file.empty() && FT_New_Face(library, file.c_str(), index, &face) == 0) {
      faces.push_back({face, syntheticBold, bold || syntheticBold, 0});
      id = static_cast<FaceId>(faces.size() - 1);
    } else {
      Log::Warning("No font face could be read from '{}'", file);
    }
    // A file that failed is remembered as 0, so it is neither opened nor warned about again under
    // this key.
    byKey[key] = id;
    return id;
  }

  void Restart() {
    glyphs.clear();
    std::fill(coverage->begin(), coverage->end(), 0);
    shelfX = shelfY = kPadding;
    shelfHeight = 0;
    // The whole buffer was cleared, so all rows count as changed, not just those that get new
    // glyphs.
    changedFrom = 0;
    changedTo = kAtlasSize;
    ++generation;
  }

  /// A place for a bitmap of this size, restarting the atlas when it is full.
  glm::ivec2 Place(int width, int height) {
    // Starts a new shelf above the tallest glyph of this one. At x 2030 a glyph 30 wide would need
    // 2061 of 2048 texels, so it moves to x 1 on the next shelf.
    if (shelfX + width + kPadding > kAtlasSize) {
      shelfX = kPadding;
      shelfY += shelfHeight + kPadding;
      shelfHeight = 0;
    }
    if (shelfY + height + kPadding > kAtlasSize) Restart();
    // Read after a possible restart, which moves the shelf back to the first corner.
    const glm::ivec2 at{shelfX, shelfY};
    shelfX += width + kPadding;
    shelfHeight = std::max(shelfHeight, height);
    return at;
  }
};

/// Looks a family and style up through fontconfig: the file, its face index, and whether it matched the family.
struct FontMatch {
  std::string file;
  int index = 0;
  bool bold = false;
};

namespace {

std::optional<FontMatch> MatchFont(std::string_view family, bool bold, bool italic) {
  FcPattern* pattern = FcPatternCreate();
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;
  std::optional<FontMatch> found;
  FcChar8* file = nullptr;
  FcChar8* matchedFamily = nullptr;
  int index = 0, weight = FC_WEIGHT_REGULAR;
  // Fontconfig answers with a substitute when the family is not installed, so only an equal family
  // name, ignoring case, counts as found.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
      ToLower(reinterpret_cast<const char*>(matchedFamily)) == ToLower(family)) {
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    // Fontconfig answers a bold request for a face without one with the bold weight and a request to thicken it.
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    // The file name belongs to the pattern, so it is copied into the result before the pattern is
    // destroyed.
    found = FontMatch{reinterpret_cast<const char*>(file), index, weight >= FC_WEIGHT_DEMIBOLD && !embolden};
  }
  FcPatternDestroy(match);
  return found;
}

}  // namespace

std::string FindFontFile(std::string_view family) {
  const std::optional<FontMatch> match = MatchFont(family, false, false);
  return match ? match->file : std::string();
}

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()) {
  if (FT_Init_FreeType(&impl_->library) != 0) Log::Error("FreeType could not start; texts will be empty");
}

GlyphAtlas::~GlyphAtlas() {
  // The faces go first, because closing the library frees the faces still open in it and leaves
  // their pointers dangling.
  for (FaceEntry& entry : impl_->faces) {
    if (entry.face) FT_Done_Face(entry.face);
  }
  if (impl_->library) FT_Done_FreeType(impl_->library);
}

GlyphAtlas& GlyphAtlas::Get() {
  static GlyphAtlas atlas;
  return atlas;
}

FaceId GlyphAtlas::Face(const Font& font, bool bold, bool italic) {
  if (!impl_->library) return 0;
  const std::string key = fmt::format("{}|{}|{}", font.Family(), bold, italic);
  if (const auto found = impl_->byKey.find(key); found != impl_->byKey.end()) return found->second;
  std::optional<FontMatch> match = MatchFont(font.Family(), bold, italic);
  // An installed family without this style falls back to its regular face. If bold was wanted, the
  // regular match is not bold, and Open below marks the face for thickening.
  if (!match && (bold || italic)) match = MatchFont(font.Family(), false, false);
  FaceId id = 0;
  if (match) {
    id = impl_->Open(match->file, match->index, bold && !match->bold, match->bold);
  } else if (font.Family() != Font::Default()->Family()) {
    // Ends after one step, since the default family fails the comparison above and then stays 0.
    id = Face(*Font::Default(), bold, italic);
  }
  impl_->byKey[key] = id;
  return id;
}

FaceId GlyphAtlas::FaceFor(FaceId face, char32_t character) {
  if (face == 0) return 0;
  if (FT_Get_Char_Index(impl_->faces.at(face).face, character) != 0) return face;
  if (impl_->icons < 0) impl_->icons = Face(*Font::Icons(), false, false);
  // A bold text's CJK characters are bold too, thickened where the CJK font has no bold of its own.
  const bool bold = impl_->faces.at(face).bold;
  FaceId& cjk = bold ? impl_->cjkBold : impl_->cjk;
  if (cjk < 0) cjk = Face(*Font::Cjk(), bold, false);
  for (const FaceId fallback : {impl_->icons, cjk}) {
    // Ids of 0 are skipped, as that entry has no FreeType face to ask.
    if (fallback > 0 && FT_Get_Char_Index(impl_->faces.at(fallback).face, character) != 0) return fallback;
  }
  // No face has the character, so the original one draws its own missing-glyph shape.
  return face;
}

FaceMetrics GlyphAtlas::Metrics(FaceId face, int pixelSize) {
  // Without a face the lines still need a height: size 20 gives 16 above the baseline, 4 below and
  // 24 per line.
  if (face == 0) return {pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * 1.2f};
  const FT_Size_Metrics& metrics = impl_->Entry(face, pixelSize).face->size->metrics;
  // FreeType counts in 64ths of a pixel and gives the descender as negative, hence the division
  // and the changed sign.
  return {metrics.ascender / 64.0f, -metrics.descender / 64.0f, metrics.height / 64.0f};
}

float GlyphAtlas::Advance(FaceId face, int pixelSize, char32_t character) {
  if (face == 0) return 0;
  // The caller's thickening is left out of the key, so it does not change the advance; only a
  // synthetic bold face widens it.
  const uint64_t key = GlyphKey(face, pixelSize, character, false);
  if (const auto found = impl_->advances.find(key); found != impl_->advances.end()) return found->second;
  FaceEntry& entry = impl_->Entry(face, pixelSize);
  float advance = 0;
  // The load flags match those in Glyph, so the measured width comes from the same hinting as the
  // drawn shape.
  if (FT_Load_Char(entry.face, character, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
    advance = entry.face->glyph->advance.x / 64.0f;
    // Thickening widens a glyph by about a 24th of its size.
    if (entry.syntheticBold) advance += std::round(pixelSize / 24.0f);
  }
  impl_->advances[key] = advance;
  return advance;
}

const AtlasGlyph& GlyphAtlas::Glyph(FaceId face, int pixelSize, char32_t character, bool embolden) {
  const uint64_t key = GlyphKey(face, pixelSize, character, embolden);
  if (const auto found = impl_->glyphs.find(key); found != impl_->glyphs.end()) return found->second;
  AtlasGlyph glyph;
  if (face != 0) {
    FaceEntry& entry = impl_->Entry(face, pixelSize);
    FT_GlyphSlot slot = entry.face->glyph;
    if (FT_Load_Char(entry.face, character, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
      if (embolden || entry.syntheticBold) FT_GlyphSlot_Embolden(slot);
      if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
        const FT_Bitmap& bitmap = slot->bitmap;
        const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
        glyph.advance = Advance(face, pixelSize, character);
        glyph.offset = {slot->bitmap_left, slot->bitmap_top - height};
        glyph.size = {width, height};
        // Blank glyphs such as a space, and those of half the atlas or more in either direction,
        // take no place; their size becomes zero and they keep their advance.
        if (width > 0 && height > 0 && width < kAtlasSize / 2 && height < kAtlasSize / 2) {
          // Place may clear the atlas, and a different generation afterwards is how that shows
          // here.
          const uint32_t generation = impl_->generation;
          const glm::ivec2 at = impl_->Place(width, height);
          if (impl_->generation != generation) return Glyph(face, pixelSize, character, embolden);
          for (int row = 0; row < height; ++row) {
            // Rows lie `pitch` bytes apart, which can be more than the width, so each is copied on
            // its own.
            const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            // With a height of 10 placed at y 100, the first row goes to 109 and the last to 100.
            const int y = at.y + height - 1 - row;  // FreeType gives the top row first.
            std::copy(source, source + width, impl_->coverage->begin() + static_cast<ptrdiff_t>(y) * kAtlasSize + at.x);
          }
          impl_->changedFrom = std::min(impl_->changedFrom, at.y);
          impl_->changedTo = std::max(impl_->changedTo, at.y + height);
          constexpr float kScale = 1.0f / kAtlasSize;
          glyph.uv = {at.x * kScale, at.y * kScale, width * kScale, height * kScale};
        } else {
          glyph.size = {0, 0};
        }
      }
    }
  }
  // Blank and failed glyphs are stored too, so they are not rendered again before a restart.
  // Further insertions leave the returned reference intact; a restart does not.
  return impl_->glyphs[key] = glyph;
}

const Asset<Texture>& GlyphAtlas::AtlasTexture() {
  if (!impl_->textureMade) {
    impl_->texture = MakeAtlasTexture(impl_->coverage, kAtlasSize);
    // Set even if no texture came back, so creating it is attempted once.
    impl_->textureMade = true;
    impl_->changedFrom = 0;
    impl_->changedTo = kAtlasSize;
  }
  return impl_->texture;
}

uint32_t GlyphAtlas::Generation() const { return impl_->generation; }

void GlyphAtlas::Upload() {
  // Without a texture the range is kept, not reset.
  if (!impl_->texture || impl_->changedTo <= impl_->changedFrom) return;
  // Takes the first row and a count: changes in rows 100 up to 110 pass 100 and 10.
  impl_->texture->Refill(impl_->changedFrom, impl_->changedTo - impl_->changedFrom);
  // An empty range that the next glyph's minimum and maximum replace with its own rows.
  impl_->changedFrom = kAtlasSize;
  impl_->changedTo = 0;
}

}  // namespace zt::widgets
