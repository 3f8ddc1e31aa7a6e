/*
 * Holds the data of the menu's themes and the component that applies them. Waking, received user
 * data and the Activate methods all end in ChangeMenu, which compares the wanted type with
 * `currentMenu` before it looks for a record.
 */
#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/data/external_database.h"

namespace zt {
struct Sprite;
class Image;
class RectTransform;
class SceneObject;
class Text;

/// One theme's look of the main menu's dressed elements.
struct MenuTypeInfo {
  Asset<Sprite> onlineBg;
  Vec2 onlineBgSize{};
  Asset<Sprite> regionPanelBg;
  Asset<Sprite> profileBackground;
  // Goes to the first entry of `bottomSides`; all later entries get `bottomSidesSecond`.
  Asset<Sprite> bottomSidesFirst;
  Asset<Sprite> bottomSidesSecond;
  Asset<Sprite> careerImage;
  Asset<Sprite> storeButtonSp;
  // Tints the store's icon and its label alike.
  Color storeColor = colors::kWhite;
  Asset<Sprite> passMenuButton;
  Vec3 passprogresBarPosition{};
  Vec3 passprogresBarScale{1};
  Color passMenuColor = colors::kWhite;
  Vec3 passDayCountPosition{};
  Vec3 passHourCountPosition{};
};

/// The main menu's themes: the normal look, the anniversary look and the Halloween look, chosen by the server.
class MultiMenuUISystem : public Component {
 public:
  Ref<Image> onlineBg, regionPanelBg, profileBackground, careerImage, storeButton, storeIcon, passMenuButton;
  // The order matters, since the first element is dressed differently from the rest.
  std::vector<Ref<Image>> bottomSides;
  Ref<Text> storeText, DayCount, HourCount;
  Ref<RectTransform> passProgresbar;
  Ref<SceneObject> HalloweenSpecialObjects;
  std::vector<std::pair<MenuTypeEnum, MenuTypeInfo>> menuInfos;
  // The theme last asked for. Asking for it again does nothing, so a first request for the normal
  // look leaves the widgets as they stand.
  MenuTypeEnum currentMenu = MenuTypeEnum::normal;

  void ChangeMenu(MenuTypeEnum menuType);
  // Can run again whenever data arrives: an unchanged type returns early in ChangeMenu.
  void OnUserDataReceived() { ChangeMenu(ExternalDatabase::Instance().menuType()); }
  void ActivateNormalMenu() { ChangeMenu(MenuTypeEnum::normal); }
  void Activate100yearsMenu() { ChangeMenu(MenuTypeEnum::hunderedyears); }
  void ActivateHalloweenMenu() { ChangeMenu(MenuTypeEnum::hallowen); }

 protected:
  // Uses the type that the database holds at this moment; a different one received later comes in
  // through OnUserDataReceived.
  void OnWake() override { ChangeMenu(ExternalDatabase::Instance().menuType()); }
};

}  // namespace zt
