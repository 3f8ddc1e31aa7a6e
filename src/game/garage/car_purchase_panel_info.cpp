#include "game/garage/car_purchase_panel_info.h"

#include <string>

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"

namespace zt {
namespace {

void Show(const Ref<SceneObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void Write(const Ref<Text>& text, const std::string& value) {
  if (text) text->text = value;
}

}  // namespace

void CarPurchasePanelInfo::PriceInfo(int price, bool isGold, PurchaseConfirmYes confirm, PurchaseConfirmNo confirmN) {
  confirmYes = std::move(confirm);
  confirmNo = std::move(confirmN);
  Write(priceGoldText, isGold ? "- " + std::to_string(price) : "");
  Write(priceCashText, isGold ? "" : "- " + std::to_string(price));
  Show(goldPanel, price > 0 && isGold);
  Show(cashPanel, price > 0 && !isGold);
  Show(panel ? panel : Ref<SceneObject>(Object()), true);
}

void CarPurchasePanelInfo::PriceInfo(int g, int c, PurchaseConfirmYes confirm, PurchaseConfirmNo confirmN) {
  confirmYes = std::move(confirm);
  confirmNo = std::move(confirmN);
  Write(priceGoldText, "- " + std::to_string(g));
  Write(priceCashText, "- " + std::to_string(c));
  Show(goldPanel, g > 0);
  Show(cashPanel, c > 0);
  Show(panel ? panel : Ref<SceneObject>(Object()), true);
}

void CarPurchasePanelInfo::PurchaseConfirmYesButton() {
  // Taken out first: a second tap before the panel closes finds nothing to run, so a purchase runs once.
  PurchaseConfirmYes action = std::exchange(confirmYes, nullptr);
  confirmNo = nullptr;
  Hide();
  if (action) action();
}

void CarPurchasePanelInfo::PurchaseConfirmNoButton() {
  PurchaseConfirmNo action = std::exchange(confirmNo, nullptr);
  confirmYes = nullptr;
  Hide();
  if (action) action();
}

void CarPurchasePanelInfo::Hide() { Show(panel ? panel : Ref<SceneObject>(Object()), false); }

}  // namespace zt
