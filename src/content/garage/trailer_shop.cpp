/*
 * Builds the trailer shop: a side panel with one row per slot, a buy button and a confirm dialog,
 * all driven by a TrailerBuySystem added to `logic`. The function fills that object's lists and
 * references, and the widgets call back into it: a row click picks a trailer, BUY TRAILER goes to
 * PriceControl, and YES goes to TrailerAl. Opening and closing swap this screen with the garage
 * panels, which may be null.
 */
#include "content/garage/trailer_shop.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/garage/trailer_buy_system.h"

namespace zt {
namespace {

using namespace kit::parts;

/// What each slot sells: none, then the trailers 0, 1 and 2.
struct Slot {
  const char* label;
  int price;
  // True when the price is in gold, false for cash.
  bool gold;
};
// The order matters: a slot's position minus one is the trailer number passed to TrailerDegis.
constexpr Slot kSlots[] = {{"NO TRAILER", 0, false},
                           {"BOX TRAILER", 15000, false},
                           {"LONG TRAILER", 30000, false},
                           {"GOLD TRAILER", 250, true}};

}  // namespace

void AddTrailerShop(MainMenu& menu, SceneObject& logic, SceneObject& opener, Ref<SceneObject> garagePanels,
                    Ref<SceneObject> notEnoughMoney) {
  TrailerBuySystem& shop = logic.Add<TrailerBuySystem>();
  shop.opener = opener;
  shop.NoBuy = notEnoughMoney;
  kit::Node screen = kit::Screen(menu.screens, "TrailerShop");
  // Under the not-enough-money notice, which must show over it.
  if (notEnoughMoney) screen.object.SetSiblingIndex(notEnoughMoney->SiblingIndex());
  kit::Node panel = kit::Panel(screen, "Panel", kit::Flow::Column, {560, 760});
  // Sets the panel 48 in from the screen's lower left corner.
  panel.Place({0, 0}, {48, 48});
  kit::Node title = kit::Group(panel, "Title", kit::Flow::Row, 12);
  title.Height(72);
  kit::Label(title, "TRAILERS", kit::metrics::kHeadingSize, kit::palette::kText).Grow();
  kit::ButtonNode close = kit::IconButton(title, "Close", kit::icons::kClose, kit::Secondary, 72);

  for (size_t k = 0; k < std::size(kSlots); ++k) {
    const Slot& slot = kSlots[k];
    kit::ButtonNode row = kit::Button(panel, "", kit::Secondary);
    row.object.SetName("Slot_" + std::to_string(k));
    row.Height(kit::metrics::kRowHeight);
    // Lays the button's own children out in a row, so the name and price sit inside the click
    // area. The padding below needs the layout this adds.
    kit::Stack(row.object, kit::Flow::Row, 12);
    row.object.Require<LinearLayout>().padding = {24, 24, 0, 0};
    kit::Label(row, slot.label, kit::metrics::kBodySize, kit::palette::kText).Grow();
    kit::PriceNode price =
        kit::PriceTag(row, "Price", slot.price, slot.gold ? kit::Currency::Gold : kit::Currency::Cash, 30);
    price.Width(170);
    kit::Node frame = kit::SelectionFrame(row);
    // Keeps the frame stretched over the whole row. Otherwise the row would give it a place beside
    // the name and the price.
    frame.object.GetOrAdd<LayoutElement>().ignoreLayout = true;
    // The frame marks the chosen trailer; the tag shows while the trailer is not owned.
    shop.sL.push_back(frame.object);
    shop.pL.push_back(price.object);
    // These lists run parallel to sL and pL: entry k of all four belongs to slot k, so they must
    // be filled together.
    shop.sPB.push_back(slot.gold);
    shop.pricaT.push_back(slot.price);
    // Row 0 passes -1 for no trailer, and row 3 passes 2. The cast comes before the subtraction
    // because k is unsigned and 0 - 1 would wrap.
    row.OnClick(shop, &TrailerBuySystem::TrailerDegis, static_cast<int>(k) - 1);
  }
  kit::Spacer(panel).Grow();
  kit::ButtonNode buy = kit::Button(panel, "BUY TRAILER", kit::Primary, kit::icons::kCart);
  buy.object.SetName("BuyTrailer");
  buy.Height(kit::metrics::kButtonHeight);
  buy.OnClick(shop, &TrailerBuySystem::PriceControl);
  shop.BuyButton = buy.object;

  kit::ModalNode confirm = kit::Modal(menu.screens, "TrailerBuyPanel", "BUY TRAILER", {700, 420});
  kit::Label(confirm, "Buy this trailer for", kit::metrics::kBodySize, kit::palette::kTextMuted).Height(56);
  kit::Node amount = kit::Value(confirm, "Amount", "", kit::metrics::kTitleSize, kit::palette::kAccent);
  amount.Height(80);
  // The amount is created blank, and the shop keeps its Text to write the price into.
  shop.pricePanelText = amount.object.Get<Text>();
  kit::Spacer(confirm).Grow();
  kit::Node answers = kit::Group(confirm, "Answers", kit::Flow::Row, 20);
  answers.Height(kit::metrics::kButtonHeight);
  Ref<SceneObject> confirmRoot = confirm.root;
  kit::ButtonNode no = kit::Button(answers, "NO", kit::Secondary);
  no.object.SetName("No");
  no.Grow();
  no.OnClick([confirmRoot] { confirmRoot->SetActive(false); });
  kit::ButtonNode yes = kit::Button(answers, "YES", kit::Primary);
  yes.object.SetName("Yes");
  yes.Grow();
  yes.OnClick(shop, &TrailerBuySystem::TrailerAl);
  confirm.root.SetActive(false);
  shop.BuyPanel = confirm.root;

  Ref<SceneObject> root = screen.object;
  Ref<TrailerBuySystem> shopRef = shop;
  // The handlers hold Refs by value, because `screen` and the other locals are gone when a click
  // comes.
  opener.Require<Button>().onClick.Bind([root, garagePanels, shopRef] {
    if (garagePanels) garagePanels->SetActive(false);
    root->SetActive(true);
    // Runs after the screen is active, so it works on visible rows.
    if (shopRef) shopRef->ManEnable();
  });
  close.OnClick([root, garagePanels, shopRef] {
    // Closing goes the other way round: the preview is dropped first, then the screen hides and
    // the garage panels return.
    if (shopRef) shopRef->DropPreview();
    root->SetActive(false);
    if (garagePanels) garagePanels->SetActive(true);
  });
  screen.object.SetActive(false);
}

}  // namespace zt
