/*
 * Fills and switches the shop panels of the online city and runs the areas that open them. An area
 * waits for the local player's car and passes itself to the panel manager, which looks up the
 * prices by shop id and shows either the buy or the collect panel. Buying leads from the buy panel
 * through a confirmation to EarningMoneySystem; SuccessBuyShop closes the panel and refreshes the
 * total. Both panels share one canvas, so opening one hides the other. ShopControl marks the
 * stored shops as purchased, which decides the panel their areas open.
 */
#include "game/missions/shops/earning_money_ui_manager.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/physics/collider.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/garage/car_purchase_panel_info.h"
#include "game/missions/shops/earning_money_system.h"
#include "game/online/net/local_car.h"
#include "game/ui/photo/photo_mode.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

namespace {

// Scene references may be empty; an empty one is skipped here, so callers need no check of their
// own.
void SetActive(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void Write(const Ref<Text>& label, std::string text, Color color) {
  if (!label) return;
  label->text = std::move(text);
  label->color = color;
}

// Returns a pointer into the system's own dictionary, and null for an unknown id, which callers
// must test for.
const EarningMoneyInfo* ShopOf(const std::string& id) {
  const auto& table = EarningMoneySystem::EarningMoneyInfoDictionary();
  const auto shop = table.find(id);
  return shop == table.end() ? nullptr : &shop->second;
}

/// The collect panel and the total show at most the cap.
int CappedTotal() {
  const Ref<EarningMoneySystem> system = EarningMoneySystem::Instance();
  return system ? std::min(system->TotalAmount(), EarningMoneySystem::maxEarningMoney) : 0;
}

}  // namespace

std::string EarningMoneyUIManager::Amount(long long value) {
  // Zero and negative sums both read "0"; 1 is the first value that reaches the grouping.
  return value < 1 ? "0" : FormatGrouped(static_cast<double>(value));
}

void EarningMoneyUIManager::OnWake() {
  // A second manager leaves before it registers or subscribes, so the first one stays in charge.
  if (instance && instance.Get() != this) {
    Object().Destroy();
    return;
  }
  instance = this;
  UpdateTotalEarningMoney();
  EarningMoneySystem::updateEarningMoneyAmount.Add(this, &EarningMoneyUIManager::UpdateTotalEarningMoney);
}

void EarningMoneyUIManager::OnDestroy() {
  // A duplicate that destroyed itself must not clear the reference to the manager in use.
  if (instance.Get() == this) instance = {};
}

void EarningMoneyUIManager::ShowBuyShop(EarningMoneyNPCTriggerController& trigger) {
  // ConfirmBuyShopButton and BuyShopButton take no shop of their own and work from this field, so
  // it has to be set before the panel opens.
  currentShop = Ref<EarningMoneyNPCTriggerController>(&trigger);
  const EarningMoneyInfo* shop = ShopOf(trigger.shopID);
  if (!shop) {
    Log::Error("[EARNINGMONEY] no shop {}", trigger.shopID);
    return;
  }
  Write(priceText, Amount(shop->shopPurchasePrice), shop->shopPriceIsGold ? goldColor : cashColor);
  SetActive(goldIcon, shop->shopPriceIsGold);
  SetActive(cashIcon, !shop->shopPriceIsGold);
  // 3LL makes the product 64 bits wide, so a large price cannot overflow int. A price of 500 is
  // passed on as 1500.
  Write(buyShopEarningMoneyText, Amount(3LL * shop->earningMoneyPrice),
        shop->earningMoneyIsGold ? goldColor : cashColor);
  SetActive(buyShopEarningMoneyGoldIcon, shop->earningMoneyIsGold);
  SetActive(buyShopEarningMoneyCashIcon, !shop->earningMoneyIsGold);
  // One shop's panel at a time: a player who drove on from another shop has left that one.
  SetActive(takeEarningMoneyPanel, false);
  SetActive(earningMoneyBuyShopPanel, true);
  SetActive(earningMoneyCanvas, true);
}

void EarningMoneyUIManager::CloseBuyShop() {
  SetActive(earningMoneyBuyShopPanel, false);
  // The collect panel uses this canvas too and would vanish with it if it were open.
  SetActive(earningMoneyCanvas, false);
}

void EarningMoneyUIManager::ConfirmBuyShopButton() {
  if (!currentShop || !panelInfo) return;
  const EarningMoneyInfo* shop = ShopOf(currentShop->shopID);
  if (!shop) return;
  // Nothing is bought yet; the purchase starts when the first callback runs. Each callback tests
  // its reference at that moment, because the answer may come long after this method has returned.
  panelInfo->PriceInfo(
      shop->shopPurchasePrice, shop->shopPriceIsGold,
      [self = Ref<EarningMoneyUIManager>(this)] {
        if (self) self->BuyShopButton();
      },
      [self = Ref<EarningMoneyUIManager>(this)] {
        if (self) self->NoConfirmButton();
      });
}

void EarningMoneyUIManager::BuyShopButton() {
  const Ref<EarningMoneySystem> system = EarningMoneySystem::Instance();
  if (!currentShop || !system) {
    Log::Error("Current Shop Trigger NULL!");
    return;
  }
  // The confirmation closes whatever the outcome, while the buy panel stays open until
  // CloseBuyShop runs.
  system->BuyShop(*currentShop);
  SetActive(earningMoneyBuyConfirmShopPanel, false);
}

void EarningMoneyUIManager::NoConfirmButton() { SetActive(earningMoneyBuyConfirmShopPanel, false); }

void EarningMoneyUIManager::NotEnoughMoneyPanel() { SetActive(notEnoughMoneyPanel, true); }

void EarningMoneyUIManager::SuccessBuyShop(const std::string& /*id*/) {
  Log::Error("Shop successfully purchased");
  CloseBuyShop();
  UpdateTotalEarningMoney();
}

void EarningMoneyUIManager::ShopEarningMoneyPanel(EarningMoneyNPCTriggerController& trigger) {
  // The sum covers all owned shops, not just the one entered. The trigger's shop only chooses the
  // icon, and an unknown shop gets the cash icon.
  const int total = CappedTotal();
  Write(earningMoneyPriceText, Amount(total), cashColor);
  const EarningMoneyInfo* shop = ShopOf(trigger.shopID);
  const bool gold = shop && shop->earningMoneyIsGold;
  SetActive(goldIconEarningPanel, gold);
  SetActive(cashIconEarningPanel, !gold);
  // With nothing to collect the panel still opens, showing "0" and a disabled button.
  if (earningMoneyButton) earningMoneyButton->interactable = total > 0;
  SetActive(earningMoneyBuyShopPanel, false);
  SetActive(takeEarningMoneyPanel, true);
  SetActive(earningMoneyCanvas, true);
}

void EarningMoneyUIManager::EarningMoneyButton() {
  if (const Ref<EarningMoneySystem> system = EarningMoneySystem::Instance()) system->TakeAllEarningMoney();
}

void EarningMoneyUIManager::CloseEarningMoneyPanel() {
  SetActive(takeEarningMoneyPanel, false);
  SetActive(earningMoneyCanvas, false);
}

void EarningMoneyUIManager::UpdateTotalEarningMoney() {
  const Ref<EarningMoneySystem> system = EarningMoneySystem::Instance();
  // Without a shop scene, the system or a running timer there is no total to show. The
  // isMaxEarningMoney flag keeps its last value on this path.
  if (!EarningMoneySystem::IsShopScene(Scenes::Active().Name()) || !system || system->earningMoneyTimers.empty()) {
    SetActive(totalEarningMoneyPanel, false);
    return;
  }
  int total = system->TotalAmount();
  // If the cap were 1000, a total of 1200 would set the flag and be shown as 1000.
  system->isMaxEarningMoney = total >= EarningMoneySystem::maxEarningMoney;
  total = std::min(total, EarningMoneySystem::maxEarningMoney);
  if (totalEarningMoneyPriceText) totalEarningMoneyPriceText->text = Amount(total);
  // In photo mode the text is still refreshed but the panel is left as it is, so a refresh cannot
  // bring it back over that screen.
  if (EarningMoneyPanelActiveControl()) SetActive(totalEarningMoneyPanel, true);
}

bool EarningMoneyUIManager::EarningMoneyPanelActiveControl() const {
  // The photo-mode screen hides the panel while it shows and asks for it back when it closes.
  const Ref<PhotoModeSystem> photo = PhotoModeSystem::Instance();
  if (!photo) {
    Log::Error("PhotoModeInstance null!");
    return true;
  }
  return !photo->isPhotoMode;
}

// --- The shop areas ----------------------------------------------------------------------------------------------

void EarningMoneyNPCTriggerController::OnTriggerStay(Collider& other) {
  // The flag limits a visit to one opening; without it, the next stay call would reopen a panel
  // the player had just closed.
  if (!isTrigger || !local_car::IsLocalPlayer(other)) return;
  const Ref<EarningMoneyUIManager> panels = EarningMoneyUIManager::Instance();
  if (!panels) return;
  // An owned shop's collect panel opens at any speed; buying asks the car to stop.
  if (isShopPurchased) {
    isTrigger = false;
    panels->ShopEarningMoneyPanel(*this);
    return;
  }
  const Ref<KVD_CarControllerV3> car = local_car::Controller();
  // Returning here leaves the area armed, so the test repeats while the car is inside: at speed 30
  // nothing happens, at 0.8 the panel opens.
  if (!car || car->speed > 1) return;
  isTrigger = false;
  panels->ShowBuyShop(*this);
}

void EarningMoneyNPCTriggerController::OnTriggerEnter(Collider& other) {
  if (other.Object().HasTag("Player") && !local_car::IsLocalPlayer(other)) {
    Log::Info("Another player's car entered {}'s area; only its owner's car opens its panels", shopID);
  }
}

void EarningMoneyNPCTriggerController::OnTriggerExit(Collider& other) {
  // Another player's car must not re-arm the area, or the panel would open again for a local car
  // still parked in it.
  if (local_car::IsLocalPlayer(other)) isTrigger = true;
}

// --- The scene references ----------------------------------------------------------------------------------------

void EarningMoneySceneReferenceController::OnWake() {
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
  if (!local_car::InRoom()) {
    for (const EarningMoneySceneReference& shop : earningMoneyReferenceList) SetActive(shop.shopObject, false);
  }
  const std::string& scene = Scenes::Active().Name();
  for (const EarningMoneySceneReference& shop : earningMoneyReferenceList) {
    // Only the area is switched off; the building stays as the loop above left it.
    if (shop.NPCArea && EarningMoneySystem::IsErrorStore(scene, shop.shopID)) shop.NPCArea->Object().SetActive(false);
  }
}

void EarningMoneySceneReferenceController::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

void EarningMoneySceneReferenceController::ShopControl() {
  const OrderedMap<std::string, int> stored = Database::Instance().EarningMoneyInfo();
  const Ref<EarningMoneySystem> system = EarningMoneySystem::Instance();
  for (const EarningMoneySceneReference& shop : earningMoneyReferenceList) {
    // Only the presence of the id counts; the stored number is not read. Shops that are not stored
    // stay untouched, so this marks shops but never unmarks them.
    if (!stored.contains(shop.shopID)) continue;
    Log::Info("Mağaza satın alınmış. {}", shop.shopID);
    if (shop.NPCArea && system && system->activeMaterial) shop.NPCArea->SetMaterial(system->activeMaterial);
    // From here on OnTriggerStay takes the collect branch for this shop and no longer looks at the
    // car's speed.
    if (shop.triggerController) shop.triggerController->isShopPurchased = true;
  }
}

}  // namespace zt
