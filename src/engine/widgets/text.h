#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/widgets/text_anchor.h"
#include "engine/widgets/widget.h"

namespace zt {

class Font;
class SceneObject;

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

/// A stretch of text drawn alike. `size` 0 keeps the widget's size.
struct TextRun {
  std::string text;
  Color color = colors::kWhite;
  bool bold = false;
  bool italic = false;
  int size = 0;

  bool operator==(const TextRun&) const = default;
};

/// Splits rich text into runs. Known tags: `<b>`, `<i>`, `<size=N>`, and `<color=…>` with "#RRGGBB", "#RRGGBBAA",
/// a name such as "aqua", quoted or not. Anything that is not a well-formed known tag stays as it is written.
std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool bold = false, bool italic = false);
/// The text without its tags.
std::string StripRichText(std::string_view text);

/// A label. Sizes are in canvas units; glyphs are drawn at the screen's own pixel size, so they stay crisp.
class Text : public Widget {
 public:
  std::string text;
  Asset<Font> font;  ///< Empty: the default face.
  int fontSize = 32;
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  float lineSpacing = 1;  ///< Times the font's line height.
  bool richText = true;
  bool wrap = true;             ///< Otherwise lines run past the rectangle's sides.
  bool clipVertically = false;  ///< Drops whole lines that reach beyond the bottom.
  /// Shrinks (or grows) the size to the largest in minSize..maxSize at which everything fits.
  bool bestFit = false;
  int minSize = 10;
  int maxSize = 40;

  /// The size it is drawn at, after best fit.
  int ShownFontSize() const;
  /// Without wrapping, at `fontSize`; with wrapping, the width it has and the height that needs.
  Vec2 PreferredSize() const override;
  /// The size of the text laid out inside its rectangle, at its shown size.
  Vec2 TextSize() const;

  void Fill(WidgetMesh& mesh) const override;
  void CopyTo(SceneObject& target) const override;

 private:
  friend class TextLayout;
  mutable std::shared_ptr<const struct TextLayoutCache> cache_;
  mutable std::shared_ptr<const TextLayoutCache> measured_;
};

}  // namespace zt
