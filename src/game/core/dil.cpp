/*
 * Translates the texts of the loaded scenes in place from an "@"-separated table and can put the
 * originals back. OnStart takes the language from the database, parses the table and rewrites the
 * texts; SetLang undoes the rewriting first and then repeats it for the new language. The saved
 * originals and the font factor link the two directions, so both must still belong to the last
 * rewriting when it is undone.
 */
#include "game/core/dil.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"

namespace zt {

void Dil::OnStart() {
  Log::Info("### Dil Sistemi ###");
  langId = Database::Instance().Lang();
  ProcessCSV();
  UpdateTexts();
  Log::Info("### Dil Sistemi Istatistik ###");
  Log::Info("Kutuphane Boyutu : {}", diction.size());
  if (diction.empty()) return;
  Log::Info("Dil Sayisi : {}", diction.front().size());
  Log::Info("Toplam : {}", totalCount);
  Log::Info("Cevirilen : {}", translatedCount);
  Log::Info("Cevirilemeyen : {}", totalCount - translatedCount);
  Log::Info("### -SON- Dil Sistemi ###");
}

void Dil::ProcessCSV() {
  diction.clear();
  std::string line;
  const auto endLine = [&] {
    // Both '\n' and '\r' end a line, so "\r\n" gives an empty second line, which is skipped here.
    if (line.empty()) return;
    std::vector<std::string> row = Split(line, '@');
    line.clear();
    if (!diction.empty() && row.size() != diction.front().size()) {
      const std::string message = fmt::format("şu satırın sutun sayısı farklı :{} standart:{} osatır:{}",
                                              diction.size() + 1, diction.front().size(), row.size());
      // The table is emptied before the throw, so that no half-read table stays in use.
      diction.clear();
      throw std::runtime_error(message);
    }
    diction.push_back(std::move(row));
  };
  for (const char c : csvFile) {
    if (c == '\n' || c == '\r') {
      endLine();
    } else {
      line += c;
    }
  }
  endLine();
  // Longest phrases first, so that a phrase is replaced before a word inside it.
  std::stable_sort(diction.begin(), diction.end(),
                   [](const auto& a, const auto& b) { return a.front().size() > b.front().size(); });
}

void Dil::UpdateDictionary() {
  dictionary.clear();
  for (const std::vector<std::string>& row : diction) dictionary[row.front()] = row.at(static_cast<size_t>(langId));
}

void Dil::UpdateTexts() {
  // Column 0 is the English source, so there is nothing to replace.
  if (langId == 0) return;
  UpdateDictionary();
  texts.clear();
  const auto percent = dictionary.find("font_size");
  const std::optional<int> size = percent == dictionary.end() ? std::nullopt : ParseInt(percent->second);
  if (size) {
    // A "font_size" cell of 80 gives the factor 0.8, which turns a size of 24 into 19 because the
    // fraction is cut off.
    fontsize = static_cast<float>(*size) / 100;
  } else {
    Log::Error("HATA:{}", percent == dictionary.end() ? "no font_size row" : "font_size is not a number");
  }
  for (const Ref<Text>& text : FindComponents<Text>(Inactive::Include)) {
    if (text) Process(*text);
  }
  translated = true;
}

void Dil::Process(Text& txt) {
  ++totalCount;
  for (const std::vector<std::string>& row : diction) {
    const std::string& english = row.front();
    if (english.empty() || txt.text.find(english) == std::string::npos) continue;
    ++translatedCount;
    // The original is saved before the replacement, as UpdateTextsBack has no other source for it.
    texts.push_back({txt, txt.text});
    txt.text = ReplaceAll(txt.text, english, row.at(static_cast<size_t>(langId)));
    txt.fontSize = static_cast<int>(fontsize * static_cast<float>(txt.fontSize));
    return;
  }
}

void Dil::UpdateTextsBack() {
  if (!translated) return;
  for (const SafeText& safe : texts) {
    if (!safe.text) continue;
    safe.text->text = safe.first;
    safe.text->fontSize = static_cast<int>(static_cast<float>(safe.text->fontSize) / fontsize);
  }
  translated = false;
}

void Dil::SetLang(int id) {
  // This must come before the new language is applied: Process searches for English phrases, and
  // the sizes must be divided by the factor they were multiplied with.
  UpdateTextsBack();
  langId = id;
  Database::Instance().SetLang(id);
  UpdateTexts();
}

const std::vector<std::string>* Dil::FindTranslations(std::string_view en_Text) const {
  for (const std::vector<std::string>& row : diction) {
    // The pointer leads into the table and becomes invalid when ProcessCSV runs again.
    if (row.front() == en_Text) return &row;
  }
  return nullptr;
}

}  // namespace zt
