#include "game/ui/widgets/lang_text.h"

#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"

namespace zt {
namespace {

bool IsBlank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

void LangText::Translate() {
  if (ignore) return;
  if (!text_) text_ = Get<Text>();
  if (!text_ || IsBlank(text_->text)) return;
  if (checkForCache) {
    if (IsBlank(cachedEng_)) cachedEng_ = text_->text;
    text_->text = cachedEng_;
  }
  const LanguageTable::Row* row = LanguageTable::Shared().Lookup(text_->text);
  if (!row) return;
  const int language = Database::Instance().Lang();
  if (language >= 0 && language < static_cast<int>(row->size()) && !(*row)[language].empty()) {
    text_->text = (*row)[language];
  } else {
    // A row without this language keeps the English wording.
    Log::Error("LangText: no cell {} for \"{}\"", language, text_->text);
  }
}

void BestFitControl::OnEnable() {
  const int language = Database::Instance().Lang();
  Log::Info("[BestFit] Language : {}", language);
  if (std::find(languageIndex.begin(), languageIndex.end(), language) == languageIndex.end()) return;
  if (Ref<Text> text = Get<Text>()) text->bestFit = false;
}

}  // namespace zt
