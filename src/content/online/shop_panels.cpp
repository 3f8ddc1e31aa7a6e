/*
 * Builds the widgets of the shop screens and hands references to them to one
 * EarningMoneyUIManager, whose methods the main buttons call. AddShopPanels creates the manager
 * first, because each panel builder writes its roots, texts and icons into the manager's fields
 * while it lays the panel out. The modals sit under a common screen that starts inactive, while
 * the running total hangs directly on the canvas. The income service takes a separate path:
 * AddShopService registers a builder with the main menu, which adds the service to the menu's own
 * scene.
 */
#include "content/online/shop_panels.h"

#include "content/garage/garage.h"
#include "content/kit/kit.h"
#include "content/menu/main_menu.h"
#include "engine/render/material.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/garage/car_purchase_panel_info.h"
#include "game/missions/shops/earning_money_system.h"
#include "game/missions/shops/earning_money_ui_manager.h"

namespace zt {

namespace {

/// An amount with its two currency icons, of which the manager shows one.
struct AmountRow {
  // Amount fills all three, and the caller copies them into the manager's fields for that panel.
  Ref<Text> amount;
  Ref<SceneObject> cash;
  Ref<SceneObject> gold;
};

// Stacks the caption over a row of icons and figure, all scaled from `size`. At size 64 the block
// is 136 high: 44 for the caption, 80 for the row, and 12 over for the spacing.
AmountRow Amount(SceneObject& parent, std::string name, std::string_view caption, int size) {
  kit::Node block = kit::Group(parent, name, kit::Flow::Column, 8);
  block.Height(size + 72.0f);
  kit::Label(block, caption, kit::metrics::kBodySize, kit::palette::kTextMuted).Height(44);
  kit::Node row = kit::Group(block, "Row", kit::Flow::Row, 14);
  row.Height(size + 16.0f);
  // This spacer and the one after the figure both grow, so they share the free width and hold the
  // icons and the figure in the centre.
  kit::Spacer(row).Grow();
  AmountRow result;
  result.cash = kit::Icon(row, kit::icons::kCash, size, kit::palette::kCash).Width(size + 8.0f).object;
  result.gold = kit::Icon(row, kit::icons::kGold, size, kit::palette::kGold).Width(size + 8.0f).object;
  kit::Node amount = kit::Value(row, "Amount", "0", size);
  // A fixed width, 384 at size 64, keeps the icons from shifting as the number of digits changes.
  amount.Width(size * 6.0f);
  result.amount = amount.object.Get<Text>();
  // Beside its icon, the pair kept in the middle of the panel.
  result.amount->alignment = TextAnchor::MiddleLeft;
  kit::Spacer(row).Grow();
  return result;
}

// Creates a modal with its root already inactive, so a caller only fills it in and wires it.
// Showing it later takes an activation of this root as well as of the screen above it.
kit::ModalNode ShopModal(SceneObject& canvas, std::string name, std::string_view title, Vec2 size) {
  kit::ModalNode modal = kit::Modal(canvas, std::move(name), title, size);
  modal.root.SetActive(false);
  return modal;
}

/// The buy panel: price, what the shop earns in three minutes, and BUY.
void AddBuyPanel(SceneObject& canvas, EarningMoneyUIManager& manager) {
  kit::ModalNode panel = ShopModal(canvas, "BuyShopPanel", "BUY THIS SHOP", {900, 700});
  manager.earningMoneyBuyShopPanel = panel.root;
  kit::Label(panel, "Own a shop and it earns money while you drive in the city.", kit::metrics::kBodySize,
             kit::palette::kTextMuted)
      .Height(80);
  AmountRow price = Amount(panel, "Price", "PRICE", 64);
  manager.priceText = price.amount;
  manager.cashIcon = price.cash;
  manager.goldIcon = price.gold;
  AmountRow income = Amount(panel, "Income", "EARNS EVERY 3 MINUTES", 48);
  manager.buyShopEarningMoneyText = income.amount;
  manager.buyShopEarningMoneyCashIcon = income.cash;
  manager.buyShopEarningMoneyGoldIcon = income.gold;
  kit::Spacer(panel).Grow();
  kit::ButtonNode buy = kit::Button(panel, "BUY", kit::Primary, kit::icons::kCart);
  buy.object.SetName("Buy");
  buy.OnClick(manager, &EarningMoneyUIManager::ConfirmBuyShopButton);
  panel.close.OnClick(manager, &EarningMoneyUIManager::CloseBuyShop);
}

/// The shared purchase question, in the city.
void AddConfirmPanel(SceneObject& canvas, EarningMoneyUIManager& manager) {
  CarPurchasePanelInfo& purchase =
      AddPurchaseConfirmation(canvas, "ShopPurchasePanel", "BUY SHOP", "Buy this shop for");
  // The manager keeps both the purchase component and, below, the panel object it belongs to.
  manager.panelInfo = purchase;
  manager.earningMoneyBuyConfirmShopPanel = purchase.panel;
}

/// The collect panel: what all owned shops have earned, and COLLECT.
void AddCollectPanel(SceneObject& canvas, EarningMoneyUIManager& manager) {
  kit::ModalNode panel = ShopModal(canvas, "TakeEarningMoneyPanel", "YOUR SHOPS", {900, 600});
  manager.takeEarningMoneyPanel = panel.root;
  kit::Label(panel, "Your shops have earned money for you.", kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(80);
  AmountRow earned = Amount(panel, "Earned", "READY TO COLLECT", 72);
  manager.earningMoneyPriceText = earned.amount;
  manager.cashIconEarningPanel = earned.cash;
  manager.goldIconEarningPanel = earned.gold;
  kit::Spacer(panel).Grow();
  kit::ButtonNode collect = kit::Button(panel, "COLLECT", kit::Primary, kit::icons::kCash);
  collect.object.SetName("Collect");
  collect.OnClick(manager, &EarningMoneyUIManager::EarningMoneyButton);
  // The button itself is stored too, besides its click handler, so the manager can reach it later.
  manager.earningMoneyButton = collect.button;
  panel.close.OnClick(manager, &EarningMoneyUIManager::CloseEarningMoneyPanel);
}

// Unlike the buy and collect panels, this one closes itself: OK and the close button switch the
// root off without calling the manager.
void AddNotEnoughMoneyPanel(SceneObject& canvas, EarningMoneyUIManager& manager) {
  kit::ModalNode panel = ShopModal(canvas, "NotEnoughMoneyPanel", "NOT ENOUGH MONEY", {800, 420});
  manager.notEnoughMoneyPanel = panel.root;
  kit::Label(panel, "You do not have enough money to buy this shop.", kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Grow();
  // The handler outlives the local `panel`, so it captures its own Ref to the root by value.
  kit::Button(panel, "OK", kit::Primary, kit::icons::kCheck).OnClick([root = Ref<SceneObject>(panel.root)] {
    root->SetActive(false);
  });
  panel.close.OnClick([root = Ref<SceneObject>(panel.root)] { root->SetActive(false); });
}

/// The panel on the right of the driving screen: the total waiting in the shops.
void AddTotalPanel(SceneObject& canvas, EarningMoneyUIManager& manager) {
  kit::Node panel = kit::Panel(canvas, "TotalEarningMoneyPanel", kit::Flow::Row, {330, 76});
  // Left of the emote buttons, under the room's round buttons and the chat's newest line, above the gear lever.
  panel.Place({1, 1}, {-266, -452});
  kit::Icon(panel, kit::icons::kHome, 40, kit::palette::kAccent).Width(48);
  kit::Node total = kit::Value(panel, "Total", "0", 40);
  // Takes what the two 48 wide icons leave of the 330 wide panel, at most 234 before spacing.
  total.Grow();
  if (Ref<Text> text = total.object.Get<Text>()) text->color = kit::palette::kCash;
  kit::Icon(panel, kit::icons::kCash, 40, kit::palette::kCash).Width(48);
  manager.totalEarningMoneyPanel = panel.object;
  manager.totalEarningMoneyPriceText = total.object.Get<Text>();
  panel.object.SetActive(false);
}

/// The service that counts the shops' income, made with the main menu and kept from then on.
void AddEarningMoneyService(MainMenu& menu) {
  SceneObject& holder = menu.scene.Add("EarningMoneySystem");
  EarningMoneySystem& system = holder.Add<EarningMoneySystem>();
  // Alpha 0.5 with alpha blending lets the ground show through the marked area.
  system.activeMaterial = Material::Unlit(Color::Hex(0x46D36B, 0.5f), {}, Blend::Alpha);
  system.activeMaterial->name = "ShopAreaOwned";
}

}  // namespace

void AddShopPanels(SceneObject& canvas) {
  // The manager gets an object of its own beside the shops' screen, so switching that screen off
  // leaves the manager active.
  EarningMoneyUIManager& manager = canvas.AddChild("EarningMoneyUIManager").Add<EarningMoneyUIManager>();
  manager.cashColor = kit::palette::kCash;
  manager.goldColor = kit::palette::kGold;
  AddTotalPanel(canvas, manager);
  kit::Node shops = kit::Screen(canvas, "EarningMoneyCanvas");
  manager.earningMoneyCanvas = shops.object;
  AddBuyPanel(shops.object, manager);
  AddCollectPanel(shops.object, manager);
  AddConfirmPanel(shops.object, manager);
  AddNotEnoughMoneyPanel(shops.object, manager);
  // Switched off last, once every panel is built and wired.
  shops.object.SetActive(false);
}

void AddShopService() { AddMainMenuFeature("Shops", AddEarningMoneyService); }

}  // namespace zt
