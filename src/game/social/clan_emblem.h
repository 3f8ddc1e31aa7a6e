#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Image;
class Routine;
struct Sprite;
class Template;
class Text;

/// One emblem button of the emblem editor.
class ClanEmblemItem : public Component {
 public:
  Ref<Image> clanIcon;
  Ref<SceneObject> selected;  ///< The highlight frame.
  int index = 0;              ///< Its emblem number.

  void Initialize(Asset<Sprite> iconSprite, int iconIndex);
  void OpenSelected();
  void CloseSelected();
};

/// The emblem editor: one of the clan emblems, tinted with the colour picker's colour, bought for 300 gold.
class ClanEmblemManager : public Component {
 public:
  std::string iconPath = "Sprites/ClanIconSprites";
  Asset<Template> iconPrefab;  ///< One emblem button, with a `ClanEmblemItem`.
  Ref<SceneObject> parent;
  std::vector<Ref<SceneObject>> iconUIObject;
  Ref<SceneObject> selectIconObject;
  Ref<Image> clanIcon;  ///< The preview.
  Ref<SceneObject> clanNameValidationPopup;
  Ref<Text> result;
  std::vector<Asset<Sprite>> icons;  ///< By emblem number.
  int selectedIndex = 0;

  void OpenClanEmblemChange();
  void ShowIcon(const std::string& iconname, Ref<SceneObject> icon);
  void SaveAndExit();
  void ClearChangesExit();

 protected:
  void OnEnable() override { OpenClanEmblemChange(); }
  /// The preview wears the colour being picked.
  void OnUpdate() override;

 private:
  Routine Listing();
  void Unhighlight();
};

}  // namespace zt
