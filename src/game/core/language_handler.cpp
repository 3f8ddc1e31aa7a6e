#include "game/core/language_handler.h"

#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"

namespace zt {

namespace {

constexpr std::string_view kTableFile = "languages.csv";

bool HasLetter(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) || c >= 0x80; });
}

bool IsCandidate(std::string_view content) { return Utf8Length(content) >= 2 && HasLetter(content); }

}  // namespace

Language LanguageHandler::CurrentLanguage() { return static_cast<Language>(Database::Instance().Lang()); }
void LanguageHandler::SetCurrentLanguage(Language language) {
  Database::Instance().SetLang(static_cast<int>(language));
}

void LanguageHandler::EnsureLoaded() {
  if (SortedData().RowCount() == 0) SortedData().Load(EmbeddedFile(kTableFile));
}

void LanguageHandler::OnWake() {
  SingletonBehaviour::OnWake();
  SortedData().Load(LanguageDataText.empty() ? EmbeddedFile(kTableFile) : std::string_view(LanguageDataText));
}

void LanguageHandler::OnStart() {
  if (!IsDuplicate()) ChangeLanguage(CurrentLanguage(), true);
}

void LanguageHandler::ChangeLanguage(Language lang, bool reFindTexts) {
  if (confirmWhileOptionsOpen && confirmWhileOptionsOpen(lang)) return;
  try {
    if (reFindTexts) FindSceneTextComponents();
    WriteData(lang);
  } catch (const std::exception& error) {
    Log::Error("[LANG] {}", error.what());
  }
}

void LanguageHandler::FindSceneTextComponents() {
  allTexts_.clear();
  for (const Ref<Text>& text : FindComponents<Text>(Inactive::Include)) {
    if (text && IsCandidate(text->text) && SortedData().Find(text->text)) allTexts_.push_back({text, text->text});
  }
  Log::Info("[LANG]  Found Texts :{}", allTexts_.size());
}

void LanguageHandler::WriteData(Language lang) {
  for (const Registered& entry : allTexts_) {
    if (!entry.text) continue;
    if (!SortedData().Find(entry.key)) {
      Log::Error("[LANG]  Translation Not Found: {}", entry.key);
      missing_.push_back(entry.key);
      continue;
    }
    entry.text->text = SortedData().Translate(entry.key, lang);
  }
  SetCurrentLanguage(lang);
  Log::Info("[LANG]  Language Changed: {}", kLanguageNames.at(static_cast<size_t>(lang)));
  OnLanguageChanged.Raise(lang);
}

std::string LanguageHandler::GetString(std::string_view key) {
  EnsureLoaded();
  return SortedData().Translate(key, CurrentLanguage());
}

void LanguageHandler::CheckDataFile() const {
  const std::string_view text = LanguageDataText.empty() ? EmbeddedFile(kTableFile) : LanguageDataText;
  for (const auto& [line, cells] : LanguageTable::CheckCellCounts(text)) {
    Log::Error("[LANG] Dil Verisinde {}. satır, {} sütunlu !!!", line, cells);
  }
  Log::Info("[LANG]  Checked: {}", SortedData().RowCount());
}

// At wake, before the handler's first write stores a language: the first start is the one before any language was
// stored, and later the player's choice stands.
void LanguageDetection::OnWake() {
  if (!Prefs::HasKey("Lang")) DetectChangeLanguage();
}

void LanguageDetection::DetectChangeLanguage() {
  const std::string code = LanguageTable::DeviceCode();
  Log::Error("LANG: {}", code);
  const Language language = LanguageTable::FromDeviceCode(code);
  if (language == Language::English) return;
  Log::Error("Device language detected {} index: {}", code, static_cast<int>(language));
  if (const Ref<LanguageHandler> handler = LanguageHandler::Instance()) {
    handler->ChangeLanguage(language, false);
  } else {
    LanguageHandler::SetCurrentLanguage(language);
  }
}

}  // namespace zt
