#include "server/backend/name_rule.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "engine/base/text.h"

namespace zt::server {

namespace {

enum class Script { None, Latin, Greek, Cyrillic, Han };

/// The script of an allowed letter; `None` for digits, the space and punctuation; nothing for what a name may not
/// hold.
std::optional<Script> ScriptOf(char32_t c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return Script::Latin;
  if (c >= '0' && c <= '9') return Script::None;
  if (c < 0x80) {
    static constexpr std::string_view kPunctuation = " !#$%&'()*+,-./:;=?@[]^_~";
    return kPunctuation.find(static_cast<char>(c)) != std::string_view::npos ? std::optional(Script::None)
                                                                             : std::nullopt;
  }
  if (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) return Script::Latin;
  if (c >= 0x386 && c <= 0x3CE && c != 0x387 && c != 0x38B && c != 0x38D && c != 0x3A2) return Script::Greek;
  if ((c >= 0x400 && c <= 0x45F) || (c >= 0x48A && c <= 0x4FF)) return Script::Cyrillic;
  // Kana with the prolonged sound mark, the unified ideographs and the Hangul syllables.
  if ((c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x4E00 && c <= 0x9FFF) ||
      (c >= 0xAC00 && c <= 0xD7A3)) {
    return Script::Han;
  }
  return std::nullopt;
}

/// The lower-case letter of a capital of the allowed alphabets, or the letter itself.
char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
  if (c == 0x130) return 'i';
  if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c | 1;
  if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c & 1) ? c + 1 : c;
  if (c == 0x178) return 0xFF;
  if (c >= 0x391 && c <= 0x3A9) return c + 32;
  if (c == 0x386) return 0x3AC;
  if (c >= 0x388 && c <= 0x38A) return c + 37;
  if (c == 0x38C) return 0x3CC;
  if (c == 0x38E || c == 0x38F) return c + 63;
  if (c == 0x3C2) return 0x3C3;  // the final sigma
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  if ((c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x4FF)) return c | 1;
  if (c >= 0x4C1 && c <= 0x4CE) return (c & 1) ? c + 1 : c;
  if (c == 0x4C0) return 0x4CF;
  return c;
}

/// Greek and Cyrillic letters that the game's font draws as Latin ones, capitals first, as they look before their
/// case is folded.
constexpr std::pair<char32_t, char> kLookAlikes[] = {
    {0x391, 'A'}, {0x392, 'B'}, {0x395, 'E'}, {0x396, 'Z'}, {0x397, 'H'}, {0x399, 'I'}, {0x39A, 'K'}, {0x39C, 'M'},
    {0x39D, 'N'}, {0x39F, 'O'}, {0x3A1, 'P'}, {0x3A4, 'T'}, {0x3A5, 'Y'}, {0x3A7, 'X'}, {0x3BF, 'o'}, {0x3BD, 'v'},
    {0x3C1, 'p'}, {0x3B9, 'i'}, {0x3BA, 'k'}, {0x3C5, 'u'}, {0x410, 'A'}, {0x412, 'B'}, {0x415, 'E'}, {0x405, 'S'},
    {0x406, 'I'}, {0x408, 'J'}, {0x41A, 'K'}, {0x41C, 'M'}, {0x41D, 'H'}, {0x41E, 'O'}, {0x420, 'P'}, {0x421, 'C'},
    {0x422, 'T'}, {0x423, 'Y'}, {0x425, 'X'}, {0x4AE, 'Y'}, {0x4BA, 'H'}, {0x4C0, 'I'}, {0x430, 'a'}, {0x435, 'e'},
    {0x455, 's'}, {0x456, 'i'}, {0x458, 'j'}, {0x43E, 'o'}, {0x440, 'p'}, {0x441, 'c'}, {0x443, 'y'}, {0x445, 'x'},
    {0x4BB, 'h'}, {0x4CF, 'l'}, {0x4AF, 'y'}, {0x501, 'd'},
};

char32_t Latin(char32_t c) {
  const auto found =
      std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes), [c](const auto& pair) { return pair.first == c; });
  return found == std::end(kLookAlikes) ? c : static_cast<char32_t>(found->second);
}

}  // namespace

NameRule::Verdict NameRule::Check(std::string_view wanted) const {
  Verdict verdict{.name = std::string(Trim(wanted))};
  const std::u32string letters = DecodeUtf8(verdict.name);
  if (letters.empty()) {
    verdict.fault = Fault::Empty;
  } else if (static_cast<int>(letters.size()) > longest) {
    verdict.fault = Fault::TooLong;
  } else {
    // A name of the allowed characters, of one of the three alphabets at most, with single spaces between words.
    Script alphabet = Script::None;
    for (size_t i = 0; i < letters.size() && verdict.fault == Fault::None; ++i) {
      const std::optional<Script> script = ScriptOf(letters[i]);
      const bool doubleSpace = letters[i] == ' ' && i > 0 && letters[i - 1] == ' ';
      const bool mixed = script && *script != Script::None && *script != Script::Han && alphabet != Script::None &&
                         *script != alphabet;
      if (!script || doubleSpace || mixed) verdict.fault = Fault::Malformed;
      if (script && *script != Script::None && *script != Script::Han) alphabet = *script;
    }
  }
  return verdict;
}

std::string NameRule::Look(std::string_view name) {
  std::u32string look;
  for (const char32_t c : DecodeUtf8(Trim(name))) {
    char32_t folded = Latin(Lower(Latin(c)));
    if (folded == 'i' || folded == '1' || folded == '|') folded = 'l';
    if (folded == '0') folded = 'o';
    // Spaces in a row read as one.
    if (folded == ' ' && !look.empty() && look.back() == ' ') continue;
    look.push_back(folded);
  }
  return EncodeUtf8(look);
}

}  // namespace zt::server
