#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace zt {

/// The interface languages; the value is the column of the language table and what the profile stores as `Lang`.
enum class Language {
  English,
  Turkish,
  French,
  German,
  Spanish,
  Russian,
  China,
  Portuguese,
  Japanese,
  Endonez,
  Korean,
  Italian
};

inline constexpr std::array<std::string_view, 12> kLanguageNames = {"English",  "Turkish", "French", "German",
                                                                    "Spanish",  "Russian", "China",  "Portuguese",
                                                                    "Japanese", "Endonez", "Korean", "Italian"};

inline const auto& EnumNames(Language) { return kLanguageNames; }

/// The translations: one row per English text, which is the key, cells separated by "@", one cell per language in
/// the order of `Language`. Every line is a row, and a carriage return and a line feed each end one.
class LanguageTable {
 public:
  using Row = std::vector<std::string>;

  /// The shared table that every translated text reads.
  static LanguageTable& Shared();

  /// Replaces the rows; a repeated key keeps its first row.
  void Load(std::string_view text);
  const Row* Find(std::string_view key) const;
  /// The row of a text about to be shown. A text worth translating that has no row is noted in `Missing()`, so that
  /// the tests can find the texts the table still lacks.
  const Row* Lookup(std::string_view text) const;
  /// Whether the text is the cell of some row in `language`: a text already translated.
  bool IsCellOf(std::string_view text, Language language) const;
  /// Texts shown without a row, in the order first met.
  const std::vector<std::string>& Missing() const { return missing_; }
  void ClearMissing();
  /// Texts shown in English although their row has the player's language, in the order first met.
  const std::vector<std::string>& Untranslated() const { return untranslated_; }
  void NoteUntranslated(std::string_view text);
  /// Two characters or more with at least one letter: what a single glyph, a number or a sign is not.
  static bool WorthTranslating(std::string_view text);
  size_t RowCount() const { return rows_.size(); }
  /// The key in `language`; the key itself for English, for an unknown key and for a row without that cell. Notes an
  /// unknown key as `Lookup` does.
  std::string Translate(std::string_view key, Language language) const;
  /// Lines whose cell count differs from the first line's, numbered from 1, with their counts.
  static std::vector<std::pair<int, int>> CheckCellCounts(std::string_view text);

  /// The language of a two-letter device code ("tr"); English for any other.
  static Language FromDeviceCode(std::string_view code);
  /// The two-letter code of the device's language, from the locale settings; empty when there is none.
  static std::string DeviceCode();

 private:
  std::map<std::string, Row, std::less<>> rows_;
  std::array<std::set<std::string, std::less<>>, kLanguageNames.size()> cells_;
  mutable std::vector<std::string> missing_;
  mutable std::set<std::string, std::less<>> missingKeys_;
  std::vector<std::string> untranslated_;
};

}  // namespace zt
