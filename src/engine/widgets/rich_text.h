#pragma once

#include <string>
#include <string_view>

namespace zt {

/// `text` made to read literally inside rich text: whatever tags it holds are drawn as written. It relies on the
/// parser's `<noparse>…</noparse>`, whose content is text whatever it holds.
std::string EscapeRichText(std::string_view text);

}  // namespace zt
