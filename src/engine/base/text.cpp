/*
 * Formats, parses, splits and re-encodes text independently of the locale. The number parsers
 * share `ParseNumber`, which must consume the whole trimmed text. Counting and cutting by code
 * point go through `DecodeUtf8`, so malformed input is counted, and written back, as U+FFFD.
 */
#include "engine/base/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/base/math.h"

namespace zt {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
  text = Trim(text);
  // `from_chars` refuses a leading plus, so it is dropped here; "+-5" keeps its plus and fails.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number value{};
  const auto [end, error] = std::from_chars(text.begin(), text.end(), value);
  // Leftover characters, as in "12px", an empty text and a number out of range all give nothing.
  if (error != std::errc() || end != text.end()) return std::nullopt;
  return value;
}

std::string ShiftLetters(std::string_view text, char from, char to) {
  std::string shifted(text);
  for (char& c : shifted) {
    if (c >= from && c < from + 26) c = static_cast<char>(c - from + to);
  }
  return shifted;
}

// The text must not be empty. At least the lead byte is consumed, so decoding always ends; a byte
// that does not continue the sequence is left to start the next one.
char32_t TakeCodePoint(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // 80..BF are stray continuation bytes, C0 and C1 could only begin overlong forms, and leads
  // above F4 exceed U+10FFFF.
  if (lead < 0xC2 || lead > 0xF4) return kReplacement;

  const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The shift binds before the mask: E2 has two following bytes, so 0x3F >> 2 = 0x0F leaves 2.
  // With 82 and AC this grows to 0x82 and then 0x20AC.
  char32_t point = lead & 0x3F >> following;
  for (int i = 0; i < following; ++i) {
    if (text.empty() || (text[0] & 0xC0) != 0x80) return kReplacement;
    point = point << 6 | (text[0] & 0x3F);
    text.remove_prefix(1);
  }
  // The smallest point that needs each number of following bytes; anything lower is an overlong
  // form.
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool isSurrogate = point >= 0xD800 && point <= 0xDFFF;
  return point < kSmallest[following] || point > 0x10FFFF || isSurrogate ? kReplacement : point;
}

}  // namespace

std::string FormatGrouped(double value, char separator, int minDigits) {
  const double whole = std::round(value);
  // The sign is left out of padding and grouping. It comes from the rounded value, so -0.4 gives
  // "00" without a minus.
  std::string text = fmt::format("{:0{}.0f}", std::abs(whole), std::max(minDigits, 1));
  // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and then
  // 1,234,567.
  for (int place = static_cast<int>(text.size()) - 3; place > 0; place -= 3) text.insert(place, 1, separator);
  return whole < 0 ? '-' + text : text;
}

std::string FormatFloat(float value) { return fmt::format("{}", value); }

std::string FormatMinutesSeconds(double seconds) {
  // Fractions are dropped, and negative values and NaN read 00:00. Minutes can pass 99: 6000 gives
  // "100:00".
  const int whole = std::max(TruncateToInt(seconds), 0);
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

std::optional<int> ParseInt(std::string_view text) { return ParseNumber<int>(text); }
std::optional<int64_t> ParseInt64(std::string_view text) { return ParseNumber<int64_t>(text); }

std::optional<float> ParseFloat(std::string_view text) {
  const auto value = ParseNumber<float>(text);
  // `from_chars` also reads "inf" and "nan", which are refused here.
  return value && std::isfinite(*value) ? value : std::nullopt;
}

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
  // For all-blank text the search gives npos, and npos + 1 wraps to 0, an empty result.
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  // The `<=` yields the last empty piece: "a," gives "a" and "", and an empty text gives one empty
  // piece.
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find(separator, start), text.size());
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
  return fmt::to_string(fmt::join(pieces, separator));
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string result;
  // An empty `from` would match forever. Replacements are not searched again: "aaa" with "aa" to
  // "b" gives "ba".
  for (size_t found; !from.empty() && (found = text.find(from)) != text.npos;) {
    result.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  return result.append(text);
}

std::string ToUpper(std::string_view text) { return ShiftLetters(text, 'a', 'A'); }
std::string ToLower(std::string_view text) { return ShiftLetters(text, 'A', 'a'); }

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string points;
  while (!text.empty()) points += TakeCodePoint(text);
  return points;
}

std::string EncodeUtf8(std::u32string_view codePoints) {
  constexpr unsigned kLeads[] = {0, 0xC0, 0xE0, 0xF0};
  std::string text;
  for (const char32_t point : codePoints) {
    const int following = point < 0x80 ? 0 : point < 0x800 ? 1 : point < 0x10000 ? 2 : 3;
    text += static_cast<char>(kLeads[following] | point >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (point >> 6 * i & 0x3F));
  }
  return text;
}

int Utf8Length(std::string_view text) { return static_cast<int>(DecodeUtf8(text).size()); }

std::string Utf8Prefix(std::string_view text, int length) {
  return EncodeUtf8(DecodeUtf8(text).substr(0, std::max(length, 0)));
}

uint32_t StableHash(std::string_view text) {
  uint32_t hash = 2166136261;  // FNV-1a
  // The cast makes bytes above 127 hash alike whether `char` is signed or not.
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619;
  return hash;
}

}  // namespace zt
