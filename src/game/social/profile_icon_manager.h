#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "game/core/singleton.h"

namespace zt {

class Button;
class Image;
class Routine;
struct Sprite;
class Template;
class Text;

/// The confirmation before an icon is bought: the icon, its price and the currency's picture.
class ProfilleDialogBox : public Component {
 public:
  Ref<Image> priceIcon;
  Ref<Text> priceText;
  Ref<Image> profileIcon;
  Asset<Sprite> goldIcon;
  Asset<Sprite> cashIcon;

  void ShowDialogBox(const std::string& iconNumber, bool isGold, float price);
};

/// The profile icon shop, and the two pictures of the player's current icon (the top panel's and the own profile's).
///
/// Icon ids are "0" to "25", the entries' names; an entry holds, by name, the images "cerceve" (the frame of the
/// previewed entry), "icon" (the picture), "cashGoldIcon" (the price badge, with its amount as a text child) and
/// "closed" (the lock), and its child at `selectIconIndex` is the selection marker. Free icons are listed under
/// `DefaultIconsParentUI`, priced ones under `iconParentUI`.
class ProfileIconManager : public SingletonBehaviour<ProfileIconManager> {
 public:
  std::string iconPath;  ///< The shop's sprite folder: one picture per icon id, named by the id.
  Asset<Template> iconPrefab;
  Ref<SceneObject> iconParentUI;
  Ref<SceneObject> DefaultIconsParentUI;
  std::vector<Asset<Sprite>> icons;  ///< By the numeric value of their names.
  std::vector<Ref<SceneObject>> iconUIObject;
  std::string currentIcon = "0";
  std::string selectedIcon;
  Ref<SceneObject> selectIconObject;
  bool iconBuyed = false;
  bool ztClubIcon = false;
  int selectIconIndex = 0;
  Ref<SceneObject> buyButton;
  Ref<SceneObject> selectButton;
  Ref<SceneObject> selectedButton;
  Ref<SceneObject> ztClubButton;
  std::vector<Ref<SceneObject>> buttons;  ///< Shown one at a time.
  Ref<Image> topPanelIconImage;
  Ref<Image> myProfileIconImage;
  Ref<Image> topPanelIcon;  ///< The panel's preview.
  Ref<Text> topPanelText;
  Color ownedColor = colors::kWhite;
  Color notOwnedColor{0.55f, 0.55f, 0.55f, 1};
  Ref<Text> priceText;
  Ref<SceneObject> goldImage;
  Ref<SceneObject> cashImage;
  Color goldColor = colors::kWhite;
  Color cashColor = colors::kWhite;
  bool isGold = false;
  float price = 0;  ///< Of the last priced icon; the shared cost label reads it with `isGold`.
  std::string cashSPname = "cashicon";
  std::string goldSPname = "goldicon";
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> changeProfilePanel;
  Ref<SceneObject> notEnoughMoneyPanel;
  std::map<int, Vec2> possIcons;  ///< Entry index -> position of a picture that needs an offset.
  Ref<ProfilleDialogBox> DialogBox;
  /// Raised after each purchase, once `isGold` and `price` are the bought icon's.
  Event<> iconBought;

  /// Both current-icon pictures show the player's current icon.
  void CurrentIconControl();
  void Load();
  void ShowIcon(const std::string& iconName, Ref<SceneObject> iconObject);
  void AreUSure();
  void BuyButton();
  void SelectButton();
  void IconControl();
  void ZTClubIconControl(bool isZtClub);
  /// Removes every entry, free and priced, so that the next `Load` lists them afresh.
  void DestroyProfileIcon();
  void SelectedButton() {}
  void ZTClubButton() {}
  void LunarPackButton() {}

  /// The price shown for an icon: its cash price when it has one, else its gold price (0 for a free icon).
  static int ShownPrice(int index);
  /// An icon's gold price is not 0.
  static bool IsGoldIcon(int index);

 protected:
  void OnStart() override { CurrentIconControl(); }

 private:
  Routine Building();
  void MakeEntry(int index);
  void SwitchButtons(const Ref<SceneObject>& chosen);
  void DrawOwned(SceneObject& entry, bool owned);
  void Highlight(const Ref<SceneObject>& entry, bool on);
  void RedrawProfile();
};

}  // namespace zt
