/*
 * Lays out text in screen pixels, keeps the result, and turns it into textured quads from the
 * glyph atlas. Measuring and drawing both go through `TextLayout::Of`, which compares the inputs
 * with those of the kept layout and calls `LayOut` only when one differs. `LayOut` breaks the runs
 * into lines first and places the baselines afterwards, since a line's height depends on
 * everything that ended up on it. `Fill` then aligns the lines in the box and divides by the pixel
 * scale to return to canvas units.
 */
#include "engine/widgets/text.h"

#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/base/text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/font.h"
#include "engine/widgets/internal/glyph_atlas.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/widget_mesh.h"

namespace zt {

using widgets::FaceId;
using widgets::GlyphAtlas;

/// A text laid out in screen pixels, with its origin at the top left of its box and y running up.
struct TextLayoutCache {
  struct Glyph {
    char32_t character;
    FaceId face;
    int pixelSize;
    Vec2 pen;     ///< On the baseline.
    Color color;  ///< Negative red: the widget's own colour.
  };

  // What it was made from.
  std::string text;
  std::string family;
  FontStyle style{};
  bool richText = true;
  bool wrap = true;
  bool bestFit = false;
  int fontSize = 0, minSize = 0, maxSize = 0;
  float lineSpacing = 1;
  float pixelScale = 1;
  Vec2 box{};
  uint32_t generation = 0;

  // What came out.
  int shownSize = 0;
  std::vector<Glyph> glyphs;
  std::vector<float> lineWidths;  ///< Per line, for alignment.
  std::vector<int> lineOf;        ///< Per glyph.
  Vec2 size{};                    ///< Pixels.
};

namespace {

// Marks runs without a colour of their own. `Fill` puts in the widget's colour when drawing, so
// colour and tint are not among the cache's inputs and changing them costs no new layout.
constexpr Color kOwnColor{-1, -1, -1, -1};

bool IsWide(char32_t c) { return c >= 0x2E80; }

/// Japanese and Chinese lines may break between any two wide characters, but never so that a line starts with a
/// small kana, the prolonged sound mark or closing punctuation.
bool NoLineStart(char32_t c) {
  static constexpr std::u32string_view kNotFirst =
      U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿー、。，．・：；？！）」』】〕〉》〙〗｝";
  return kNotFirst.find(c) != std::u32string_view::npos;
}

struct Laid {
  std::vector<TextLayoutCache::Glyph> glyphs;
  std::vector<float> lineWidths;
  std::vector<int> lineOf;
  Vec2 size{};
  bool brokeWord = false;
};

/// Lays the runs out at `pixelSize`, wrapping at `width` pixels when that is positive.
Laid LayOut(const std::vector<TextRun>& runs, const Font& font, FontStyle style, int pixelSize, float fontSize,
            float width, float lineSpacing) {
  GlyphAtlas& atlas = GlyphAtlas::Get();
  struct Item {
    char32_t character;
    FaceId face;
    int pixelSize;
    float advance;
    Color color;
  };
  std::vector<std::vector<Item>> lines(1);
  const bool baseBold = style == FontStyle::Bold || style == FontStyle::BoldItalic;
  const bool baseItalic = style == FontStyle::Italic || style == FontStyle::BoldItalic;
  Laid laid;
  float x = 0;
  int breakAt = -1;  ///< Index in the line after which it may break.
  for (const TextRun& run : runs) {
    // A run's own size is in the units of `fontSize` and is scaled by the same ratio: with 32 laid
    // out at 64 pixels, size 20 becomes 40. Best fit passes its trial size as `fontSize`, so such
    // runs do not shrink along with the rest.
    const int size = run.size > 0 ? std::max(1, RoundToInt(run.size * (pixelSize / fontSize))) : pixelSize;
    const FaceId face = atlas.Face(font, run.bold || baseBold, run.italic || baseItalic);
    for (const char32_t character : DecodeUtf8(run.text)) {
      if (character == '\n') {
        lines.emplace_back();
        x = 0;
        breakAt = -1;
        continue;
      }
      if (character == '\r') continue;
      const FaceId used = atlas.FaceFor(face, character);
      const float advance = atlas.Advance(used, size, character);
      std::vector<Item>& line = lines.back();
      // A space never triggers a break; it may hang over the edge. An empty line takes its first
      // character however narrow the box is, so a glyph wider than the box does not leave blank
      // lines behind.
      if (width > 0 && x + advance > width + 0.5f && !line.empty() && character != ' ') {
        std::vector<Item> carried;
        // When あいう fills the line and ー follows, `breakAt` moves back from う to い, so the next
        // line starts with うー.
        if (breakAt == static_cast<int>(line.size()) - 1 && NoLineStart(character)) {
          // The character before goes along to the next line, when a break may come before it.
          breakAt = breakAt > 0 && IsWide(line[breakAt - 1].character) ? breakAt - 1 : -1;
        }
        if (breakAt >= 0) {
          carried.assign(line.begin() + breakAt + 1, line.end());
          line.resize(breakAt + 1);
        } else {
          // With no place to break, the character itself starts the next line, even inside a word.
          // Best fit takes this as not fitting.
          laid.brokeWord = true;
        }
        lines.push_back(std::move(carried));
        x = 0;
        for (const Item& item : lines.back()) x += item.advance;
        breakAt = -1;
      }
      lines.back().push_back({character, used, size, advance, run.color});
      x += advance;
      if (character == ' ' || IsWide(character)) breakAt = static_cast<int>(lines.back().size()) - 1;
    }
  }
  const widgets::FaceMetrics base = atlas.Metrics(atlas.Face(font, baseBold, baseItalic), pixelSize);
  float baseline = 0;
  float bottom = 0;
  for (size_t index = 0; index < lines.size(); ++index) {
    const std::vector<Item>& line = lines[index];
    // An empty line has no glyphs to take its height from, so the widget's own face and size give
    // it. A blank line therefore still takes up room.
    widgets::FaceMetrics metrics = line.empty() ? base : widgets::FaceMetrics{};
    for (const Item& item : line) {
      const widgets::FaceMetrics own = atlas.Metrics(item.face, item.pixelSize);
      metrics.ascender = std::max(metrics.ascender, own.ascender);
      metrics.descender = std::max(metrics.descender, own.descender);
      metrics.lineHeight = std::max(metrics.lineHeight, own.lineHeight);
    }
    // y runs up, so baselines are negative. With ascender 30, descender 8, line height 40 and
    // spacing 1, two lines sit at -30 and -70 and the text is 78 high.
    baseline = index == 0 ? -metrics.ascender : baseline - metrics.lineHeight * lineSpacing;
    bottom = baseline - metrics.descender;
    float pen = 0, used = 0;
    for (const Item& item : line) {
      laid.glyphs.push_back({item.character, item.face, item.pixelSize, {pen, baseline}, item.color});
      laid.lineOf.push_back(static_cast<int>(index));
      pen += item.advance;
      // The width ends at the last character that is not a space, so trailing spaces do not shift
      // centred or right-aligned lines.
      if (item.character != ' ') used = pen;
    }
    laid.lineWidths.push_back(used);
    laid.size.x = std::max(laid.size.x, used);
  }
  laid.size.y = -bottom;
  return laid;
}

// Screen pixels per canvas unit, taken from the length of the first vector of the object's world
// matrix. Outside a screen-space canvas it is 1, and a length of zero also gives 1, since callers
// divide by the result.
float PixelScaleOf(const Text& text) {
  const Ref<Canvas> canvas = text.OwningCanvas();
  if (!canvas || !canvas->RootCanvas().IsScreenSpace()) return 1;
  const float scale = Length(Vec2(text.Object().LocalToWorld()[0]));
  return scale > 0 ? scale : 1;
}

}  // namespace

/// Lays a text out, or reuses the last layout when nothing it depends on has changed.
class TextLayout {
 public:
  /// Best fit applies only in the text's own box, never to the sizes it asks of a layout group.
  static const TextLayoutCache& Of(const Text& text, float pixelScale, Vec2 box, bool measuring = false) {
    const Asset<Font> font = text.font ? text.font : Font::Default();
    // Measuring may use another box, so it has a slot of its own; with a single slot, measuring
    // and drawing in turn could force a new layout each time.
    std::shared_ptr<const TextLayoutCache>& slot = measuring ? text.measured_ : text.cache_;
    const bool bestFit = text.bestFit && !measuring;
    const TextLayoutCache* last = slot.get();
    // The atlas's generation counts as an input, so a new one discards the layout even if the text
    // is the same. Any input added to the layout must be both compared and stored here, or a stale
    // layout would be reused.
    const uint32_t generation = GlyphAtlas::Get().Generation();
    if (last && last->text == text.text && last->family == font->Family() && last->style == text.fontStyle &&
        last->richText == text.richText && last->wrap == text.wrap && last->bestFit == bestFit &&
        last->fontSize == text.fontSize && last->minSize == text.minSize && last->maxSize == text.maxSize &&
        last->lineSpacing == text.lineSpacing && last->pixelScale == pixelScale && last->box == box &&
        last->generation == generation) {
      return *last;
    }
    auto made = std::make_shared<TextLayoutCache>();
    made->text = text.text;
    made->family = font->Family();
    made->style = text.fontStyle;
    made->richText = text.richText;
    made->wrap = text.wrap;
    made->bestFit = bestFit;
    made->fontSize = text.fontSize;
    made->minSize = text.minSize;
    made->maxSize = text.maxSize;
    made->lineSpacing = text.lineSpacing;
    made->pixelScale = pixelScale;
    made->box = box;
    made->generation = generation;

    const std::vector<TextRun> runs =
        text.richText ? ParseRichText(text.text, kOwnColor) : std::vector<TextRun>{{text.text, kOwnColor}};
    const float width = text.wrap ? box.x * pixelScale : 0;
    const auto layOut = [&](int size) {
      const int pixels = std::max(1, RoundToInt(size * pixelScale));
      return LayOut(runs, *font, text.fontStyle, pixels, static_cast<float>(size), width, text.lineSpacing);
    };
    int size = std::max(1, text.fontSize);
    Laid laid;
    if (bestFit && box.x > 0 && box.y > 0) {
      // The largest size at which it fits: no line too wide, no word broken, not too tall.
      const auto fits = [&](const Laid& candidate) {
        return !candidate.brokeWord && candidate.size.y <= box.y * pixelScale + 0.5f &&
               candidate.size.x <= box.x * pixelScale + 0.5f;
      };
      // A binary search, which relies on a text that fits at one size also fitting at smaller
      // ones. For 10..40 it tries 25, then 33 if that fits or 17 if not. `middle` rounds up, so
      // `low = middle` always moves on and the loop ends. The smallest size is laid out untested
      // and stands when nothing larger fits.
      int low = std::max(1, std::min(text.minSize, text.maxSize)), high = std::max(low, text.maxSize);
      size = low;
      laid = layOut(low);
      while (low < high) {
        const int middle = (low + high + 1) / 2;
        Laid candidate = layOut(middle);
        if (fits(candidate)) {
          low = middle;
          size = middle;
          laid = std::move(candidate);
        } else {
          high = middle - 1;
        }
      }
      if (size != low) laid = layOut(size);
    } else {
      laid = layOut(size);
    }
    made->shownSize = size;
    made->glyphs = std::move(laid.glyphs);
    made->lineWidths = std::move(laid.lineWidths);
    made->lineOf = std::move(laid.lineOf);
    made->size = laid.size;
    // The slot owns the layout, so the returned reference holds only until a later call with other
    // inputs replaces it.
    slot = made;
    return *made;
  }
};

int Text::ShownFontSize() const {
  if (!bestFit) return fontSize;
  return TextLayout::Of(*this, PixelScaleOf(*this), Rectangle().Size()).shownSize;
}

Vec2 Text::TextSize() const {
  const float scale = PixelScaleOf(*this);
  return TextLayout::Of(*this, scale, Rectangle().Size()).size / scale;
}

Vec2 Text::PreferredSize() const {
  const float scale = PixelScaleOf(*this);
  // The height is left at 0 because wrapping does not depend on it, so a change of height alone
  // reuses the measurement. Without wrapping, the width drops out as well.
  const Vec2 box = wrap ? Vec2{Rectangle().Size().x, 0} : Vec2{0};
  const Vec2 size = TextLayout::Of(*this, scale, box, true).size / scale;
  return {std::ceil(size.x), std::ceil(size.y)};
}

void Text::Fill(WidgetMesh& mesh) const {
  if (text.empty()) return;
  const RectTransform& rect = Rectangle();
  const Rect box = rect.LocalRect();
  const float scale = mesh.pixelScale > 0 ? mesh.pixelScale : 1;
  const TextLayoutCache& laid = TextLayout::Of(*this, scale, box.Size());
  GlyphAtlas& atlas = GlyphAtlas::Get();
  mesh.texture = atlas.AtlasTexture();
  mesh.snapToPixels = true;
  // `TextAnchor` runs row by row, three to a row: `MiddleRight` is 5, which gives column 2 and row
  // 1. The order of the enum must stay as it is.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const Vec2 boxPixels = box.Size() * scale;
  const float top = (box.y + box.height) * scale;
  const float shiftY = row == 0 ? 0 : row == 1 ? (boxPixels.y - laid.size.y) / 2 : boxPixels.y - laid.size.y;
  const float originY = std::round(top - shiftY);
  const Color own = color * tint;
  const float bottomLimit = box.y * scale - 0.5f;
  for (size_t i = 0; i < laid.glyphs.size(); ++i) {
    const TextLayoutCache::Glyph& glyph = laid.glyphs[i];
    if (glyph.character == ' ') continue;
    const float lineWidth = laid.lineWidths.at(laid.lineOf[i]);
    const float shiftX = column == 0 ? 0 : column == 1 ? (boxPixels.x - lineWidth) / 2 : boxPixels.x - lineWidth;
    const float originX = std::round(box.x * scale + shiftX);
    if (clipVertically && originY + glyph.pen.y - atlas.Metrics(glyph.face, glyph.pixelSize).descender < bottomLimit) {
      continue;
    }
    const widgets::AtlasGlyph& shape = atlas.Glyph(glyph.face, glyph.pixelSize, glyph.character, false);
    if (shape.size.x <= 0) continue;
    const Vec2 corner{originX + std::round(glyph.pen.x) + shape.offset.x, originY + glyph.pen.y + shape.offset.y};
    // A run's own colour takes only the alpha of the widget, so fading the widget fades coloured
    // runs too.
    Color shown = glyph.color.r < 0 ? own : glyph.color.WithAlpha(glyph.color.a * own.a);
    mesh.AddQuad(Rect{corner.x / scale, corner.y / scale, shape.size.x / scale, shape.size.y / scale}, shape.uv, shown);
  }
  atlas.Upload();
}

void Text::CopyTo(SceneObject& target) const { target.Add<Text>(*this); }

}  // namespace zt
