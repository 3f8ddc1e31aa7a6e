/*
 * Translates the game's texts by looking up their original wording in one shared table. The
 * handler loads the table at wake; at start it collects the scene's texts that have an entry and
 * writes them in the current language. Later changes go through ChangeLanguage, which rewrites the
 * collected texts, stores the choice and raises OnLanguageChanged. Beside it, one helper adds a
 * LangText to the texts below its object, and another picks a language from the device when none
 * is stored yet.
 */
#include "game/core/language_handler.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/prefs/prefs.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

constexpr std::string_view kTableFile = "languages.csv";

}  // namespace

Language LanguageHandler::CurrentLanguage() { return static_cast<Language>(Database::Instance().Lang()); }
void LanguageHandler::SetCurrentLanguage(Language language) {
  Database::Instance().SetLang(static_cast<int>(language));
}

// Relies on the Language values being the indexes of kLanguageNames, from 0 without gaps.
std::vector<Language> LanguageHandler::AvailableLanguages() {
  std::vector<Language> all;
  for (size_t i = 0; i < kLanguageNames.size(); ++i) all.push_back(static_cast<Language>(i));
  return all;
}

// A table without rows counts as not loaded, so GetString can work before a handler has woken.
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
  // A hook that returns true stops the change here, with nothing searched, written or stored.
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
    // The wording found now is kept as the key. WriteData overwrites the shown text, so a later
    // change must look up this copy and not what is on screen.
    if (text && LanguageTable::WorthTranslating(text->text) && SortedData().Find(text->text))
      allTexts_.push_back({text, text->text});
  }
  Log::Info("[LANG]  Found Texts :{}", allTexts_.size());
}

void LanguageHandler::WriteData(Language lang) {
  for (const Registered& entry : allTexts_) {
    if (!entry.text) continue;
    if (!SortedData().Find(entry.key)) {
      Log::Error("[LANG]  Translation Not Found: {}", entry.key);
      if (CrushLangs) CrushLangs->LangCrushs.push_back({.mainWord = entry.key, .txtObj = entry.text});
      continue;
    }
    entry.text->text = SortedData().Translate(entry.key, lang);
  }
  // Stored before the event, so a listener that asks for the current language gets the new one.
  SetCurrentLanguage(lang);
  Log::Info("[LANG]  Language Changed: {}", kLanguageNames.at(static_cast<size_t>(lang)));
  OnLanguageChanged.Raise(lang);
}

std::string LanguageHandler::GetString(std::string_view key) {
  EnsureLoaded();
  return SortedData().Translate(key, CurrentLanguage());
}

// The translation decides where the sign goes: "%{percent}" with 50 becomes "%50". Only the first
// placeholder is filled, and a text without one falls back to "50%".
std::string LanguageHandler::PercentText(int percent) {
  constexpr std::string_view kPlaceholder = "{percent}";
  std::string text = GetString("{percent}%");
  const size_t at = text.find(kPlaceholder);
  if (at == std::string::npos) return std::to_string(percent) + "%";
  return text.replace(at, kPlaceholder.size(), std::to_string(percent));
}

std::string LanguageHandler::LevelText(std::string_view level) {
  return ReplaceAll(GetString("{0} lvl"), "{0}", level);
}

void LanguageHandler::CheckDataFile() const {
  const std::string_view text = LanguageDataText.empty() ? EmbeddedFile(kTableFile) : LanguageDataText;
  // This checks the raw file text, while the count logged below is that of the rows loaded.
  for (const auto& [line, cells] : LanguageTable::CheckCellCounts(text)) {
    Log::Error("[LANG] Dil Verisinde {}. satır, {} sütunlu !!!", line, cells);
  }
  Log::Info("[LANG]  Checked: {}", SortedData().RowCount());
}

void ForceCleanToMemory::OnEnable() { ChangeLanguage(); }

void ForceCleanToMemory::ChangeLanguage() {
  try {
    FindSceneTextComponents();
  } catch (const std::exception& error) {
    Log::Error("[LANG] {}", error.what());
  }
}

void ForceCleanToMemory::FindSceneTextComponents() {
  texts = Object().GetAllInChildren<Text>(Inactive::Include);
  // A translation added to a shown text translates it at once.
  for (const Ref<Text>& text : texts) {
    if (text) text->Object().GetOrAdd<LangText>();
  }
}

// Works on the list from the last search, so texts added under the object since then are not
// reached.
void ForceCleanToMemory::UpdateAllTexts() {
  for (const Ref<Text>& text : texts) {
    if (const Ref<LangText> translation = text ? text->Object().Get<LangText>() : Ref<LangText>()) {
      translation->Translate();
    }
  }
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
  // English returns before anything is stored or rewritten.
  if (language == Language::English) return;
  Log::Error("Device language detected {} index: {}", code, static_cast<int>(language));
  if (const Ref<LanguageHandler> handler = LanguageHandler::Instance()) {
    // False skips the search, so only texts already collected are rewritten; the handler's own
    // start does a full search. Without a handler just the choice is stored.
    handler->ChangeLanguage(language, false);
  } else {
    LanguageHandler::SetCurrentLanguage(language);
  }
}

}  // namespace zt
