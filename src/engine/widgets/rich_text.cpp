/*
 * Turns marked-up text into runs of one style each, walking it once with a stack of styles. A
 * known opening tag pushes a changed copy of the top style, and a closing tag cuts the stack back
 * past the style it names. Characters gather in a buffer that is flushed before the stack changes,
 * so they keep the style they were read under. Whatever does not work as a tag stays in the text.
 */
#include "engine/widgets/rich_text.h"

#include <charconv>

#include "engine/base/color.h"
#include "engine/widgets/text.h"

namespace zt {

namespace {

struct Style {
  Color color;
  bool bold;
  bool italic;
  int size;
  std::string_view tag;  ///< The tag that opened it.
};

/// The value of "name=value", with quotes taken off.
std::optional<std::string_view> TagValue(std::string_view tag, std::string_view name) {
  if (!tag.starts_with(name) || tag.size() <= name.size() || tag[name.size()] != '=') return std::nullopt;
  std::string_view value = tag.substr(name.size() + 1);
  // A lone quote or an unmatched pair stays part of the value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

/// Applies an opening tag to the style; false when it is not one we know.
bool Open(std::string_view tag, Style& style) {
  if (tag == "b") return style.bold = true;
  if (tag == "i") return style.italic = true;
  if (auto value = TagValue(tag, "color")) {
    const std::optional<Color> color = Color::Parse(*value);
    if (!color) return false;
    style.color = *color;
    return true;
  }
  if (auto value = TagValue(tag, "size")) {
    int size = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), size);
    // The whole value must be a positive number that fits an int: "12px" stops at the p and is
    // refused, and 0 is kept for text without a size tag.
    if (error != std::errc() || end != value->data() + value->size() || size <= 0) return false;
    style.size = size;
    return true;
  }
  return false;
}

std::string_view TagName(std::string_view tag) { return tag.substr(0, tag.find('=')); }

constexpr std::string_view kNoParse = "noparse";
constexpr std::string_view kNoParseEnd = "</noparse>";

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base, bool bold, bool italic) {
  std::vector<TextRun> runs;
  // The bottom style is the caller's and is never removed, so styles.back() is valid throughout.
  std::vector<Style> styles{{base, bold, italic, 0, {}}};
  std::string pending;
  // Joins text to the last run when the style is the same, so "a<b></b>c" gives one run, "ac".
  const auto flush = [&] {
    if (pending.empty()) return;
    const Style& style = styles.back();
    if (!runs.empty() && runs.back().color == style.color && runs.back().bold == style.bold &&
        runs.back().italic == style.italic && runs.back().size == style.size) {
      runs.back().text += pending;
    } else {
      runs.push_back({pending, style.color, style.bold, style.italic, style.size});
    }
    pending.clear();
  };
  size_t at = 0;
  while (at < text.size()) {
    const size_t close = text[at] == '<' ? text.find('>', at) : std::string_view::npos;
    if (close == std::string_view::npos) {
      pending += text[at++];
      continue;
    }
    const std::string_view tag = text.substr(at + 1, close - at - 1);
    if (tag == kNoParse) {
      // Everything up to the closing tag is text, tags and all.
      const size_t end = text.find(kNoParseEnd, close + 1);
      if (end != std::string_view::npos) {
        pending += text.substr(close + 1, end - close - 1);
        at = end + kNoParseEnd.size();
        continue;
      }
    } else if (tag.starts_with('/')) {
      // A closing tag ends the latest style it names; a stray one is text.
      const std::string_view name = tag.substr(1);
      // The search stops short of the bottom style, whose empty tag would otherwise match "</>".
      auto open =
          std::find_if(styles.rbegin(), styles.rend() - 1, [&](const Style& s) { return TagName(s.tag) == name; });
      if (open != styles.rend() - 1) {
        flush();
        // next(open).base() points at the found style itself. Styles opened inside it go too, so
        // in "<b><i>x</b>y" the y gets neither.
        styles.erase(std::next(open).base(), styles.end());
        at = close + 1;
        continue;
      }
    } else {
      Style style = styles.back();
      if (Open(tag, style)) {
        flush();
        style.tag = tag;
        styles.push_back(style);
        at = close + 1;
        continue;
      }
    }
    // Only this '<' becomes text and reading resumes right after it, so in "<<b>" the second one
    // still opens bold, and tags after an unclosed noparse still work.
    pending += text[at++];
  }
  flush();
  return runs;
}

std::string EscapeRichText(std::string_view text) {
  std::string literal;
  literal.reserve(text.size());
  // Only a '<' can begin a tag; alone inside its own literal stretch it can never close that stretch.
  for (const char c : text) {
    if (c == '<') {
      literal += "<noparse><</noparse>";
    } else {
      literal += c;
    }
  }
  return literal;
}

std::string StripRichText(std::string_view text) {
  std::string plain;
  for (const TextRun& run : ParseRichText(text, colors::kWhite)) plain += run.text;
  return plain;
}

}  // namespace zt
