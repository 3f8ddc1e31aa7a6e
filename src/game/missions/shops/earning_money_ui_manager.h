#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class CarPurchasePanelInfo;
class EarningMoneyNPCTriggerController;
class Renderer;
class SceneObject;
class Text;

/// The shop panels of the online city: buying a shop, collecting what the owned shops earned, and the corner panel
/// with the total waiting.
class EarningMoneyUIManager : public Component {
 public:
  static inline Ref<EarningMoneyUIManager> instance;
  static Ref<EarningMoneyUIManager> Instance() { return instance; }

  Ref<EarningMoneyNPCTriggerController> currentShop;  ///< The area whose buy panel is open.
  Ref<SceneObject> earningMoneyCanvas;
  Ref<SceneObject> earningMoneyBuyShopPanel;
  Ref<SceneObject> earningMoneyBuyConfirmShopPanel;
  Ref<SceneObject> notEnoughMoneyPanel;
  Color cashColor;
  Color goldColor;
  Ref<Text> priceText;
  Ref<SceneObject> goldIcon;
  Ref<SceneObject> cashIcon;
  Ref<Text> buyShopEarningMoneyText;
  Ref<SceneObject> buyShopEarningMoneyGoldIcon;
  Ref<SceneObject> buyShopEarningMoneyCashIcon;
  Ref<CarPurchasePanelInfo> panelInfo;
  Ref<SceneObject> takeEarningMoneyPanel;
  Ref<Text> earningMoneyPriceText;
  Ref<SceneObject> goldIconEarningPanel;
  Ref<SceneObject> cashIconEarningPanel;
  Ref<Button> earningMoneyButton;
  Ref<SceneObject> totalEarningMoneyPanel;
  Ref<Text> totalEarningMoneyPriceText;

  /// "{0:0,0}", and "0" below 1.
  static std::string Amount(long long value);

  void ShowBuyShop(EarningMoneyNPCTriggerController& trigger);
  void CloseBuyShop();
  void ConfirmBuyShopButton();
  void BuyShopButton();
  void NoConfirmButton();
  void SuccessBuyShop(const std::string& id);
  void ShopEarningMoneyPanel(EarningMoneyNPCTriggerController& trigger);
  void EarningMoneyButton();
  void CloseEarningMoneyPanel();
  /// The total of the owned shops in the corner panel, capped; at the cap the shops stop earning.
  void UpdateTotalEarningMoney();
  void NotEnoughMoneyPanel();
  /// Whether the corner panel may show: not while photo mode is on.
  bool EarningMoneyPanelActiveControl() const;

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// A shop's trigger area: stopping in it opens the buy panel, or the collect panel for an owned shop. Reacts to the
/// local player's car only.
class EarningMoneyNPCTriggerController : public Component {
 public:
  std::string shopID;
  Ref<Renderer> mesh;
  bool isShopPurchased = false;
  bool isTrigger = true;  ///< Armed: fires once until the local car leaves.

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};

/// One shop of a city scene: its building, its area's look and its area.
struct EarningMoneySceneReference {
  std::string shopID;
  Ref<SceneObject> shopObject;
  Ref<Renderer> NPCArea;
  Ref<EarningMoneyNPCTriggerController> triggerController;
};

/// The shops of one city scene: hidden outside a room, without an area where the backend took them out of service,
/// and marked once owned.
class EarningMoneySceneReferenceController : public Component {
 public:
  static Ref<EarningMoneySceneReferenceController> Instance() { return instance_; }

  std::vector<EarningMoneySceneReference> earningMoneyReferenceList;

  /// Marks the owned shops.
  void ShopControl();

 protected:
  void OnWake() override;
  void OnStart() override { ShopControl(); }
  void OnDestroy() override;

 private:
  static inline Ref<EarningMoneySceneReferenceController> instance_;
};

}  // namespace zt
