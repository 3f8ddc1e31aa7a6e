/*
 * Hands out one shared font per requested family name, kept in a static map for the rest of the
 * program; the presets use the same lookup.
 */
#include "engine/widgets/font.h"

#include <map>

#include "engine/base/ref.h"
#include "engine/widgets/internal/glyph_atlas.h"

namespace zt {

// The file lookup reads the member, not the moved-from parameter, so `family_` must stay declared
// before `file_`.
Font::Font(std::string family) : family_(std::move(family)), file_(widgets::FindFontFile(family_)) {}

Asset<Font> Font::Named(std::string_view family) {
  static std::map<std::string, Asset<Font>, std::less<>> fonts;
  if (const auto found = fonts.find(family); found != fonts.end()) return found->second;
  Asset<Font> font = MakeAsset<Font>(std::string(family));
  fonts.emplace(std::string(family), font);
  return font;
}

Asset<Font> Font::Default() { return Named("Inter"); }
Asset<Font> Font::Icons() { return Named("Material Icons"); }
Asset<Font> Font::Cjk() { return Named("WenQuanYi Micro Hei"); }

}  // namespace zt
