/*
 * Asks the player to confirm a purchase and runs the opener's answer. `PriceInfo` stores both
 * actions, writes the prices and opens the panel; a button then closes it and runs its action. The
 * actions are static, so the latest opener replaces them for every panel. A second, simpler
 * confirmation keeps one action of its own.
 */
#include "game/garage/car_purchase_panel_info.h"

#include <string>

#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/ui/widgets/shown.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

void CarPurchasePanelInfo::PriceInfo(int price, bool isGold, PurchaseConfirmYes confirm, PurchaseConfirmNo confirmN) {
  confirmYes = std::move(confirm);
  confirmNo = std::move(confirmN);
  // With 2500 in gold the cash text is emptied and only the gold panel shows; a price of 0 shows
  // neither panel.
  Write(priceGoldText, isGold ? FormatCost(price) : "");
  Write(priceCashText, isGold ? "" : FormatCost(price));
  Show(goldPanel, price > 0 && isGold);
  Show(cashPanel, price > 0 && !isGold);
  Show(panel ? panel : Ref<SceneObject>(Object()), true);
}

void CarPurchasePanelInfo::PriceInfo(int g, int c, PurchaseConfirmYes confirm, PurchaseConfirmNo confirmN) {
  confirmYes = std::move(confirm);
  confirmNo = std::move(confirmN);
  Write(priceGoldText, FormatCost(g));
  Write(priceCashText, FormatCost(c));
  // Each currency is judged by itself: 50 gold and 0 cash leaves just the gold panel.
  Show(goldPanel, g > 0);
  Show(cashPanel, c > 0);
  Show(panel ? panel : Ref<SceneObject>(Object()), true);
}

void CarPurchasePanelInfo::PurchaseConfirmYesButton() {
  // The panel closes before the action runs: a second tap finds no button, and the store refuses a car it has sold.
  Hide();
  if (confirmYes) confirmYes();
}

void CarPurchasePanelInfo::PurchaseConfirmNoButton() {
  Hide();
  if (confirmNo) confirmNo();
}

void PurchasingConfirmationManager::BuyCar() {
  // The garage is looked up when the action runs, not when it is stored, so nothing holds on to it
  // meanwhile.
  func = [] {
    Ref<GarageManager> garage = GarageManager::Instance();
    if (garage && garage->garageStoreManager) garage->garageStoreManager->BuyCar();
  };
  Show(purchasingConfirmPanel, true);
}

void PurchasingConfirmationManager::BtnClick() {
  if (func) func();
}

void PurchasingConfirmationManager::PurchasingConfirm(const DelegateFunc& action) {
  if (action) action();
}

void CarPurchasePanelInfo::Hide() { Show(panel ? panel : Ref<SceneObject>(Object()), false); }

}  // namespace zt
