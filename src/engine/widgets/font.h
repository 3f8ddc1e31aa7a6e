#pragma once

#include <string>
#include <string_view>

#include "engine/base/ref.h"

namespace zt {

/// A typeface found through fontconfig. Glyphs that it lacks come from the icon font, and then from the CJK font.
class Font {
 public:
  /// The game's text face, Inter.
  static Asset<Font> Default();
  /// Material icons; their code points lie at U+E000 and above.
  static Asset<Font> Icons();
  /// WenQuanYi Micro Hei, for Chinese, Japanese and Korean.
  static Asset<Font> Cjk();
  /// Any installed family, such as "Inter Display"; the default when it is missing.
  static Asset<Font> Named(std::string_view family);

  const std::string& Family() const { return family_; }
  /// The file it was loaded from; empty when no such face is installed, and then it draws nothing.
  const std::string& File() const { return file_; }

  explicit Font(std::string family);

 private:
  std::string family_;
  std::string file_;
};

}  // namespace zt
