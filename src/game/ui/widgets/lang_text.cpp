#include "game/ui/widgets/lang_text.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/core/scene_loader.h"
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
  const int language = Database::Instance().Lang();
  const LanguageTable& table = LanguageTable::Shared();
  // Code may have filled the text in the player's language already: that is no English to keep or look up.
  const bool otherLanguage = language > 0 && language < static_cast<int>(kLanguageNames.size());
  if (otherLanguage && (!checkForCache || IsBlank(cachedEng_)) &&
      table.IsCellOf(text_->text, static_cast<Language>(language))) {
    return;
  }
  if (checkForCache) {
    if (IsBlank(cachedEng_)) cachedEng_ = text_->text;
    text_->text = cachedEng_;
  }
  const LanguageTable::Row* row = table.Lookup(text_->text);
  if (!row) return;
  if (language >= 0 && language < static_cast<int>(row->size()) && !(*row)[language].empty()) {
    text_->text = (*row)[language];
  } else {
    // A row without this language keeps the English wording.
    Log::Error("LangText: no cell {} for \"{}\"", language, text_->text);
  }
}

void LangText::CheckShownTexts() {
  const LanguageTable& table = LanguageTable::Shared();
  const auto language = static_cast<Language>(Database::Instance().Lang());
  // While the scene changes, as after a change of language or a sign-out, the leaving screen may still show the old
  // language.
  if (!SceneLoader::nextSceneName().empty() || Scenes::IsLoading()) return;
  for (const Ref<LangText>& translation : FindComponents<LangText>(Inactive::Skip)) {
    if (!translation || translation->ignore || !translation->Enabled()) continue;
    const Ref<Text> text = translation->Get<Text>();
    if (!text || !text->Enabled() || table.IsCellOf(text->text, language)) continue;
    table.Lookup(text->text);
  }
  if (language == Language::English) return;
  for (const Ref<Text>& text : FindComponents<Text>(Inactive::Skip)) {
    if (!text || !text->Enabled() || !LanguageTable::WorthTranslating(text->text)) continue;
    if (const Ref<LangText> translation = text->Get<LangText>(); translation && translation->ignore) continue;
    if (table.Find(text->text) && !table.IsCellOf(text->text, language))
      LanguageTable::Shared().NoteUntranslated(text->text);
  }
}

void BestFitControl::OnEnable() {
  const int language = Database::Instance().Lang();
  Log::Info("[BestFit] Language : {}", language);
  if (std::find(languageIndex.begin(), languageIndex.end(), language) == languageIndex.end()) return;
  if (Ref<Text> text = Get<Text>()) text->bestFit = false;
}

}  // namespace zt
