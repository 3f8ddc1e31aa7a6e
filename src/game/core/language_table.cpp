/*
 * Turns '@'-separated translation text into two views of the same cells: rows keyed by their first
 * cell, and one set of texts per language column. Translate asks the sets whether a text is
 * already in the wanted language, then finds the row and takes the cell of that column, falling
 * back to the key. Lookup, on that path, also notes texts that have no row. Load has to run first,
 * or every lookup misses. The device code helpers choose a starting language and don't touch the
 * table.
 */
#include "game/core/language_table.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/base/text.h"

namespace zt {

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n' || c == '\r') {
      lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

// Device codes of the languages after English, in the order of `Language`.
constexpr std::array<std::string_view, 11> kDeviceCodes = {"tr", "fr", "de", "es", "ru", "zh",
                                                           "pt", "ja", "id", "ko", "it"};

}  // namespace

LanguageTable& LanguageTable::Shared() {
  static LanguageTable table;
  return table;
}

void LanguageTable::Load(std::string_view text) {
  rows_.clear();
  // The sets must be emptied with the rows; otherwise IsCellOf would still recognise texts of the
  // previous table.
  for (auto& cells : cells_) cells.clear();
  for (const std::string& line : Lines(text)) {
    Row row = Split(line, '@');
    // Cells past the last language stay in the row but enter no set.
    for (size_t i = 0; i < row.size() && i < cells_.size(); ++i) cells_[i].insert(row[i]);
    rows_.try_emplace(row.at(0), row);
  }
}

bool LanguageTable::IsCellOf(std::string_view text, Language language) const {
  return cells_.at(static_cast<size_t>(language)).contains(text);
}

const LanguageTable::Row* LanguageTable::Find(std::string_view key) const {
  const auto found = rows_.find(key);
  return found == rows_.end() ? nullptr : &found->second;
}

const LanguageTable::Row* LanguageTable::Lookup(std::string_view text) const {
  const Row* row = Find(text);
  // The set makes the repeat check quick, while the vector keeps the order in which the texts were
  // met.
  if (!row && WorthTranslating(text) && !missingKeys_.contains(text)) {
    missingKeys_.emplace(text);
    missing_.emplace_back(text);
  }
  return row;
}

void LanguageTable::ClearMissing() {
  missing_.clear();
  missingKeys_.clear();
  untranslated_.clear();
}

void LanguageTable::NoteUntranslated(std::string_view text) {
  if (std::find(untranslated_.begin(), untranslated_.end(), text) == untranslated_.end())
    untranslated_.emplace_back(text);
}

bool LanguageTable::WorthTranslating(std::string_view text) {
  // Bytes from 0x80 up count as letters, so UTF-8 text outside ASCII passes. "75%" fails for want
  // of a letter, "A" for its length.
  const bool letter =
      std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
  return letter && Utf8Length(text) >= 2;
}

std::string LanguageTable::Translate(std::string_view key, Language language) const {
  // A text in the language already, such as one copied from a translated label, stays as it is.
  if (language != Language::English && IsCellOf(key, language)) return std::string(key);
  // Looked up before the test for English, so that unknown keys are noted in English too.
  const Row* row = Lookup(key);
  const auto column = static_cast<size_t>(language);
  if (language == Language::English || !row || column >= row->size()) return std::string(key);
  return row->at(column);
}

std::vector<std::pair<int, int>> LanguageTable::CheckCellCounts(std::string_view text) {
  std::vector<std::pair<int, int>> odd;
  const std::vector<std::string> lines = Lines(text);
  const size_t norm = Split(lines.at(0), '@').size();
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t cells = Split(lines[i], '@').size();
    if (cells != norm) odd.emplace_back(static_cast<int>(i + 1), static_cast<int>(cells));
  }
  return odd;
}

Language LanguageTable::FromDeviceCode(std::string_view code) {
  for (size_t i = 0; i < kDeviceCodes.size(); ++i) {
    // English has no entry in the list, so positions are one behind the enum: "tr" at 0 becomes 1,
    // Turkish.
    if (kDeviceCodes[i] == code) return static_cast<Language>(i + 1);
  }
  return Language::English;
}

std::string LanguageTable::DeviceCode() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // An unset or empty variable passes the question on to the next one, whereas "C" or "POSIX"
    // ends the search with no code.
    if (!value || !*value) continue;
    const std::string_view locale(value);
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return {};
    // "de_DE.UTF-8" becomes "de".
    return ToLower(locale.substr(0, std::min<size_t>(2, locale.size())));
  }
  return {};
}

}  // namespace zt
