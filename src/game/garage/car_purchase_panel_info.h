#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace zt {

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
  void PurchaseConfirmYesButton();
  void PurchaseConfirmNoButton();
  void Hide();
};

}  // namespace zt
