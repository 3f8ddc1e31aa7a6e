#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/core/collections.h"
#include "game/core/singleton.h"

namespace zt {

class Text;

/// The older localizer, kept beside `LanguageHandler` for scenes that still carry one: it rewrites every text by
/// replacing the first English phrase of its own table found in it (longest phrases first), and scales the font by
/// the table's "font_size" row, in percent.
class Dil : public SingletonBehaviour<Dil> {
 public:
  std::string csvFile;  ///< Its table: rows of "@"-separated cells, English first.
  int langId = 0;       ///< The language column in use.
  std::vector<std::vector<std::string>> diction;
  /// English to the language in use.
  static inline std::map<std::string, std::string, std::less<>> dictionary;
  float fontsize = 1;  ///< The font factor.
  bool translated = false;
  std::vector<SafeText> texts;
  int totalCount = 0;
  int translatedCount = 0;

  void SetLang(int id);
  void UpdateTexts();
  void UpdateTextsBack();
  /// The row whose English is exactly the text; null when there is none.
  const std::vector<std::string>* FindTranslations(std::string_view en_Text) const;
  /// Reads the table; throws when a row's cell count differs from the first row's.
  void ProcessCSV();
  void UpdateDictionary();
  void Process(Text& txt);

 protected:
  void OnStart() override;
};

}  // namespace zt
