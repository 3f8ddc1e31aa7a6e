#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "game/core/language_table.h"
#include "game/core/singleton.h"

namespace zt {

class Text;

/// Shows the interface in the player's language. Every text is authored in English, which keys the shared language
/// table (assets/languages.csv); on start the handler finds the scene's texts that are keys and rewrites them.
/// Texts made later translate themselves through their own localized-text component.
class LanguageHandler : public SingletonBehaviour<LanguageHandler> {
 public:
  /// The table's text; the embedded language table when empty.
  std::string LanguageDataText;
  /// Raised after every language write, with the new language.
  Event<Language> OnLanguageChanged;
  /// The options screen's language panel, while it is open, asks for a confirmation instead of a write: it returns
  /// true when it took the request.
  static inline std::function<bool(Language)> confirmWhileOptionsOpen;

  static Language CurrentLanguage();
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
  /// Rewrites the texts of the last search in `lang` and makes it current.
  void WriteData(Language lang);
  /// Registers the texts whose content is a key.
  void FindSceneTextComponents();
  /// The key in the current language.
  static std::string GetString(std::string_view key);
  /// Logs the rows whose cell count differs from the first row's.
  void CheckDataFile() const;

  int TextComponentcount() const { return static_cast<int>(allTexts_.size()); }
  /// Keys met in a scene that the table lacks.
  const std::vector<std::string>& CrushLangs() const { return missing_; }

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  struct Registered {
    Ref<Text> text;
    std::string key;
  };
  std::vector<Registered> allTexts_;
  std::vector<std::string> missing_;
};

/// Picks the game language from the device's language on the first start, before the player has chosen one.
class LanguageDetection : public Component {
 public:
  void DetectChangeLanguage();

 protected:
  void OnWake() override;
};

}  // namespace zt
