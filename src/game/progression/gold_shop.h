#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/core/game_event.h"

namespace zt {
class IAPCashProccess;
class Image;
class InAppParticleController;
class Routine;
class SceneObject;
class ScrollView;
struct Sprite;
class Text;

enum class PackType { Gold, Cash, Particle, CarPack };

/// One pack of the shop as the dialog shows it; the amounts it charges and pays are the sellers'.
struct PackDetails {
  std::string id;
  std::string name;
  std::string price;  ///< As displayed, dots grouping thousands.
  std::string spriteName;
  std::string rewardPrice;
  PackType type = PackType::Cash;
};

/// The confirmation of one pack: its name, picture, price and reward; its buy button sends the sale to the seller.
class InAppDialogBox : public Component {
 public:
  Ref<Text> titleText, priceText, rewardText;
  Ref<Image> priceIcon, itemIcon, rewardIcon, bottom;
  Color goldPrice = Color::Hex(0xF7C948);
  Color CashPrice = Color::Hex(0x46D36B);
  Asset<Sprite> goldIcon, cashIcon;
  Ref<IAPCashProccess> iappCashPro;
  Ref<InAppParticleController> iappPariclePro;
  std::string selectedPack;
  PackType selectedtype = PackType::Cash;
  std::string resource = "Sprites/InApp/";
  std::string goldbottom = "goldbutton";

  /// The nine packs, in shop order.
  static const std::vector<PackDetails>& packs();
  static const PackDetails* Find(const std::string& id);

  void SetDatas(const std::string& packName);
  void Buy();
  void ShowDialogBox(const std::string& iconNumber, bool isGold, float price);
};

/// Sells the cash packs for gold, and keeps the shop panel on the menu's panel stack.
class IAPCashProccess : public Component {
 public:
  Asset<GameEvent> waitingPanelOn, waitingPaneOff, notEnoughMoney;
  int gold1 = 500, gold2 = 1250, gold3 = 2500, gold4 = 5000;
  int cash1 = 150000, cash2 = 375000, cash3 = 650000, cash4 = 1000000;
  /// The message shown after a sale, by pack id.
  std::map<std::string, Ref<SceneObject>> purchaseMessages;
  Ref<Text> purchaseMessageText;

  /// One sale at a time: a press while one runs is ignored.
  void CashPack(const std::string& processItem);
  void BackButton();
  bool Busy() const { return busy_; }

  void OnEnable() override;

 private:
  Routine Sell(std::string id);
  Routine Pay(int pack, int gold, int cash, std::string id);
  bool busy_ = false;
};

/// Sells the upgrade particles for gold.
class InAppParticleController : public Component {
 public:
  Asset<GameEvent> waitingPanelOn, waitingPanelOff, notEnoughMoney;
  int brakePrice = 250, gripPrice = 280, powerPrice = 300, nitroPrice = 280, allParticlePrice = 700;

  void BuyBrakeParticle();
  void BuyGripParticle();
  void BuyPowerParticle();
  void BuyNitroParticle();
  void BuyAllParticle();
  bool Busy() const { return busy_; }

 private:
  void Sell(int price, int brake, int grip, int power, int nitro);
  bool busy_ = false;
};

/// The shop's tab strip: follows the section in view and scrolls to a tab's section.
class InAppSliderController : public Component {
 public:
  Ref<ScrollView> scrollRect;
  float normalizedPosition = 0;
  int scrollIndex = 0;
  int textIndex = 0;  ///< The child of a tab button that holds its label.
  Color selectTextColor = Color::Hex(0x1B1408);
  Color notSelectedColor = Color::Hex(0xF4F6FA);
  OrderedMap<int, Ref<SceneObject>> iapSlider;
  std::vector<float> sliderEps;  ///< Where each section begins, ascending.

  void ChangeSliderButton(int value);
  /// The section a horizontal position falls in; -1 when it changes nothing.
  int SectionAt(float position) const;
  void Highlight(int value);

  void OnStart() override;
  void OnEnable() override;

 private:
  void OnScrolled(Vec2 position);
  bool listening_ = false;
};

}  // namespace zt
