#pragma once

#include <string>
#include <string_view>

namespace zt::server {

/// What a player may call himself or his clan. Every name that a player gives comes through `Check`, wherever it
/// comes in: his first upload, a change of name, a clan's creation and renaming.
///
/// A name is shown literally wherever players meet, so it holds what the game's fonts draw and nothing that could
/// pass for another name or for markup: letters of the Latin, Greek and Cyrillic alphabets (never two of these in one
/// name), Chinese, Japanese and Korean characters, digits, single spaces between words and plain punctuation. No
/// control or invisible characters, no direction marks, no "<", ">", "{", "}", "|", "\", quotes or back quotes.
/// Names stored before the rule stay as they are.
struct NameRule {
  int longest = 15;  ///< Characters after trimming, each one unit of UTF-16 as every allowed one is.

  enum class Fault { None, Empty, TooLong, Malformed };
  struct Verdict {
    std::string name;  ///< Trimmed of blanks at both ends.
    Fault fault = Fault::None;
    bool Holds() const { return fault == Fault::None; }
  };

  Verdict Check(std::string_view wanted) const;

  /// The look of a name: names that read alike on the screen have the same look, whatever their capitals, so that a
  /// name is taken by any other of its look. Letters of the Greek and Cyrillic alphabets that are drawn as Latin ones
  /// count as those, as do "I", "i", "1" and "l", and "0" and "o".
  static std::string Look(std::string_view name);
};

inline constexpr NameRule kUsernameRule{.longest = 15};
inline constexpr NameRule kClanNameRule{.longest = 20};

}  // namespace zt::server
