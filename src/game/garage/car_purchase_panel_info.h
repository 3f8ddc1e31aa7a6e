#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "game/core/singleton.h"

namespace zt {

class SceneObject;
class Text;

using PurchaseConfirmYes = std::function<void()>;
using PurchaseConfirmNo = std::function<void()>;

/// The purchase confirmation shared by the car store, the workshop and the shops: what a purchase costs in gold,
/// cash or both, and the Yes and No actions of whoever opened it last.
class CarPurchasePanelInfo : public Component {
 public:
  static inline PurchaseConfirmYes confirmYes;
  static inline PurchaseConfirmNo confirmNo;

  /// The panel shown and hidden; its own object when unset.
  Ref<SceneObject> panel;
  Ref<SceneObject> goldPanel;
  Ref<SceneObject> cashPanel;
  Ref<Text> priceGoldText;
  Ref<Text> priceCashText;

  /// One price in one currency.
  void PriceInfo(int price, bool isGold, PurchaseConfirmYes confirm, PurchaseConfirmNo confirmN);
  /// A total that may hold both currencies.
  void PriceInfo(int g, int c, PurchaseConfirmYes confirm, PurchaseConfirmNo confirmN);
  /// Run the stored action, which stays until the next `PriceInfo`; either closes the panel first.
  void PurchaseConfirmYesButton();
  void PurchaseConfirmNoButton();
  void Hide();
};

using DelegateFunc = std::function<void()>;

/// A plain confirmation that runs one stored action when its button is pressed.
class PurchasingConfirmationManager : public SingletonBehaviour<PurchasingConfirmationManager> {
 public:
  DelegateFunc func;
  Ref<SceneObject> purchasingConfirmPanel;

  /// Stores the garage store's purchase of the car on the stand and asks.
  void BuyCar();
  /// The confirming button: runs the stored action, if any.
  void BtnClick();
  /// Runs `action` at once.
  void PurchasingConfirm(const DelegateFunc& action);
};

}  // namespace zt
