#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Button;
class Image;
class SceneObject;
class Sprite;
class SteeringWheelManager;
class Text;

/// Price of a steering-wheel skin: a cash skin when its cash price is not 0, else a gold skin.
struct SteeringPrice {
  int amount = 0;
  bool isGold = false;
};
/// The price of skin `id`; an id outside the shop's table costs nothing (the starting skin "0").
SteeringPrice SteeringPriceOf(const std::string& id);
/// A price as the shop shows it, thousands grouped with dots: 35000 is "35.000".
std::string SteeringPriceText(int amount);

/// One skin of the shop: its wheel and pedal pictures, its price, and buy, select or selected.
class SteeringUIitem : public Component {
 public:
  std::string id = "0";
  std::string gassFrenPath = "Sprites/SteeringUI/GassFrenUI/";
  std::string wheelPath = "Sprites/SteeringUI/WheelsUI/";
  Ref<SteeringWheelManager> manager;
  Ref<Image> steering;
  Ref<Image> gass;
  Ref<Image> brake;
  Ref<Image> selectedBg;
  Ref<Button> buy;
  Ref<Button> select;
  Ref<Button> selected;
  Ref<Text> priceText;
  Ref<Image> cash;
  Ref<Image> gold;

  void Refresh();
  void Buy();
  void Select();
  void FillUIinfos();

 protected:
  void OnEnable() override;
};

/// The confirmation of a skin purchase: the skin's pictures and its price.
class SteeringBuyDialogBox : public Component {
 public:
  Ref<Text> priceText;
  Ref<Image> wheel;
  Ref<Image> gass;
  Ref<Image> brake;
  Ref<Image> priceIcon;
  Asset<Sprite> goldIcon;
  Asset<Sprite> cashIcon;
  std::string gassFrenPath = "Sprites/SteeringUI/GassFrenUI/";
  std::string wheelPath = "Sprites/SteeringUI/WheelsUI/wheel";

  void ShowDialogBox(const std::string& id, bool isGold, int price);
  void FillUIinfos(const std::string& id);
  void Hide();
};

/// Puts the player's current skin on the driving controls' steering wheel each time it shows.
class SteeringSkinView : public Component {
 public:
  Ref<Image> wheel;
  /// The plain rim drawn when no skin picture is found.
  Ref<SceneObject> plainRim;

 protected:
  void OnEnable() override;
};

/// The skin shop of the on-screen steering wheel and its pedals. Buying selects the skin; both count for the
/// daily quests.
class SteeringWheelManager : public Component {
 public:
  Ref<SteeringBuyDialogBox> dialogBox;
  Ref<SceneObject> notEnoughMoneyPanel;
  std::vector<Ref<SteeringUIitem>> steerings;
  /// The skin the dialog is about.
  std::string currentId = "1";

  void ShowDialogBox(const std::string& id);
  /// The dialog's confirm button.
  void BuySteering();
  void SelectSteering(const std::string& id);
  void RefreshAll();
};

}  // namespace zt
