#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {
class Image;
class Routine;
class SceneObject;
struct Sprite;
class Text;

/// The language choice of the options: a button per language, a confirmation panel with the flag, and a reload of
/// the menu in the chosen language.
class OptionsLanguageController : public SingletonBehaviour<OptionsLanguageController> {
 public:
  Ref<Image> img;
  Ref<Text> langText;
  Ref<SceneObject> panel;
  /// Language index to its flag.
  std::vector<std::pair<int, Asset<Sprite>>> sps;
  /// Language index to its button; the button's first child is its selected-state marker.
  std::vector<std::pair<int, Ref<SceneObject>>> langsDict;
  int selectedLang = 0;
  bool OptionsOpened = false;
  bool IsAmerica = false;
  bool IsBrazil = false;
  Asset<Sprite> America;
  Asset<Sprite> Brazil;

  /// Asks for confirmation of a language.
  void OnClick_LanguageButton(int lang);
  /// Stores the language and reloads the menu, which then shows it.
  void OnClick_Yes();

 protected:
  void OnStart() override;

 private:
  Routine Wit(int lang);
};

}  // namespace zt
