#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/language_table.h"
#include "game/core/singleton.h"

namespace zt {

class Text;
class WorldText;

/// A key met in a scene that the language table lacks, with the text that showed it.
struct LanguageCrushItem {
  std::string mainWord;
  std::vector<std::string> parentList;
  Ref<Text> txtObj;
  Ref<WorldText> txtMeshObj;
};

/// Collects the keys a language write found without a row, until it is reset.
class LanguageCrushList : public SingletonScriptableObject<LanguageCrushList> {
 public:
  std::vector<LanguageCrushItem> LangCrushs;

  void Reset() { LangCrushs.clear(); }
};

/// Shows the interface in the player's language. Every text is authored in English, which keys the shared language
/// table (assets/languages.csv); on start the handler finds the scene's texts that are keys and rewrites them.
/// Texts made later translate themselves through their own localized-text component.
class LanguageHandler : public SingletonBehaviour<LanguageHandler> {
 public:
  /// The table's text; the embedded language table when empty.
  std::string LanguageDataText;
  /// Receives the keys that a write finds without a row.
  Asset<LanguageCrushList> CrushLangs;
  /// Raised after every language write, with the new language.
  Event<Language> OnLanguageChanged;
  /// The options screen's language panel, while it is open, asks for a confirmation instead of a write: it returns
  /// true when it took the request.
  static inline std::function<bool(Language)> confirmWhileOptionsOpen;

  static Language CurrentLanguage();
  /// Every language, English to Italian.
  static std::vector<Language> AvailableLanguages();
  static void SetCurrentLanguage(Language language);
  /// The rows of the shared table, read by every translated text.
  static LanguageTable& SortedData() { return LanguageTable::Shared(); }
  /// Loads the embedded table into the shared one, unless it is filled already.
  static void EnsureLoaded();

  void ChangeLanguage(Language lang, bool reFindTexts = false);
  void ChangeLanguage(int lang) { ChangeLanguage(static_cast<Language>(lang), false); }
  void ChangeLanguageWithFindd() { ChangeLanguage(CurrentLanguage(), true); }
  void ChangeLanguageWithFind(int lang) { ChangeLanguage(static_cast<Language>(lang), true); }
  void ChangeOnCLick(int lang) { ChangeLanguage(static_cast<Language>(lang), true); }
  void Changeee(Language langg) { ChangeLanguage(langg, true); }
  /// Rewrites the texts of the last search in `lang` and makes it current.
  void WriteData(Language lang);
  /// Registers the texts whose content is a key.
  void FindSceneTextComponents();
  /// The key in the current language.
  static std::string GetString(std::string_view key);
  /// A whole percentage as the current language writes it: "10%" in English, "%10" in Turkish.
  static std::string PercentText(int percent);
  /// A player's level as the current language writes it: "7 lvl" in English, "Stufe 7" in German.
  static std::string LevelText(std::string_view level);
  static std::string LevelText(int level) { return LevelText(std::to_string(level)); }
  /// Logs the rows whose cell count differs from the first row's.
  void CheckDataFile() const;

  int TextComponentcount() const { return static_cast<int>(allTexts_.size()); }
  static int DataStringCount() { return static_cast<int>(SortedData().RowCount()); }

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  struct Registered {
    Ref<Text> text;
    std::string key;
  };
  std::vector<Registered> allTexts_;
};

/// Gives every text under its object its own translation, so that each translates itself whenever it is shown, and
/// translates them all again on request.
class ForceCleanToMemory : public Component {
 public:
  std::vector<Ref<Text>> texts;  ///< What the last search found.

  void ChangeLanguage();
  void ChangeLanguage(int) { ChangeLanguage(); }
  void FindSceneTextComponents();
  void UpdateAllTexts();

 protected:
  void OnEnable() override;
};

/// Picks the game language from the device's language on the first start, before the player has chosen one.
class LanguageDetection : public Component {
 public:
  void DetectChangeLanguage();

 protected:
  void OnWake() override;
};

}  // namespace zt
