#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Text;

/// Shows the text of its object in the player's language, looking the exact English text up in the language table
/// each time it is enabled. Code that puts new English into the text calls `Test()` right after.
class LangText : public Component {
 public:
  /// Translates nothing: for texts that code fills with numbers.
  bool ignore = false;
  /// Keeps the first English text seen and translates from it every time.
  bool checkForCache = true;

  /// The translation step.
  void Test() { Translate(); }
  void Translate();
  const std::string& CachedEnglish() const { return cachedEng_; }
  /// Notes, as a lookup does, every shown translated text that is neither a key nor a text of the player's language:
  /// English put into it after it translated, which stays English in every language. In another language than
  /// English, also notes every shown text that is still the English of a row.
  static void CheckShownTexts();

 protected:
  void OnEnable() override { Translate(); }

 private:
  std::string cachedEng_;
  Ref<Text> text_;
};

/// Turns best-fit sizing off for the languages that read badly when shrunk.
class BestFitControl : public Component {
 public:
  std::vector<int> languageIndex;

 protected:
  void OnEnable() override;
};

}  // namespace zt
