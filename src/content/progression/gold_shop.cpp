/*
 * Builds the shop where packs of cash or particles are bought with gold. A tap on a card passes
 * the pack's id to one shared dialog, whose BUY button leads to the sale; the dialog knows both
 * sellers, one for cash and one for particles. The sellers do not know the waiting panel or the
 * message about missing gold: they share three events, and listeners on the menu's screens layer
 * show or hide those panels. The card pictures are found by path, so they are registered before
 * the screen's builder is handed to the menu.
 */
#include "content/progression/gold_shop.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/text.h"
#include "game/core/game_event.h"
#include "game/progression/gold_shop.h"
#include "game/ui/menu/menu_controller.h"

namespace zt {

namespace {

using namespace kit::parts;

constexpr int kState = static_cast<int>(MenuPanelState::inapp);
// Used for every card in the list, whatever the pack's type.
constexpr Vec2 kCardSize{300, 430};

/// A stack of banknotes, taller for a larger pack.
Asset<Sprite> CashPicture(int stacks, std::string name) {
  // Each note is 30 high but lies only 18 from the last, so neighbours overlap by 12 and a later
  // note covers part of the earlier one. With 4 stacks the notes start at 40, 58, 76 and 94, and
  // the icon is centred at 56 + 72 = 128. At size 44 it reaches 150, inside the 160-unit picture;
  // a sixth stack would push it out.
  return Sprite::Painted(
      160, 160,
      [stacks](Painter& painter) {
        painter.Circle({80, 80}, 76).Fill(Color::Hex(0x1C3A26));
        for (int i = 0; i < stacks; ++i) {
          const float y = 40 + 18.0f * static_cast<float>(i);
          painter.Rectangle({30, y, 100, 30}, 6).FillOutlined(kit::palette::kCash, Color::Hex(0x0F2416), 3);
        }
        painter.Icon(kit::icons::kCash, {80, 56 + 18.0f * static_cast<float>(stacks)}, 44).Fill(colors::kWhite);
      },
      std::move(name));
}

// The number in the name is also the number of stacks, so Inappcash3 shows three notes. A cash
// pack's spriteName has to be one of the registered names to find its picture.
void AddShopPictures() {
  for (int n = 1; n <= 4; ++n) {
    const std::string name = "Inappcash" + std::to_string(n);
    // Captured by value because the factory can run after the loop's n and name are gone.
    Resources::Register<Sprite>("Sprites/InApp/" + name, [n, name] { return CashPicture(n, name); });
  }
  Resources::Register<Sprite>("Sprites/InApp/goldbutton", [] {
    return Sprite::Painted(
        64, 64,
        [](Painter& painter) {
          painter.Rectangle({0, 0, 64, 64}, 16).Fill(kit::palette::kGold);
        },
        "goldbutton");
  });
}

/// A pack's card: picture, name, reward and gold price; a tap opens the dialog.
void AddPackCard(SceneObject& parent, const PackDetails& pack, InAppDialogBox& dialog) {
  // The button's own caption stays empty, since the column added below carries the card's texts
  // and pictures.
  kit::ButtonNode card = kit::Button(parent, "", kit::Secondary);
  card.object.SetName("Pack_" + pack.id);
  card.Size(kCardSize);
  AddFlow(card.object, kit::Flow::Column, 10, {18, 18, 22, 22});
  kit::Group(card, "Above").Grow();
  kit::Picture(card, "Picture", Resources::Load<Sprite>("Sprites/InApp/" + pack.spriteName)).Height(170);
  kit::Label(card, pack.name, kit::metrics::kBodySize).Height(48).object.Require<Text>().alignment =
      TextAnchor::MiddleCenter;
  // Every type other than Cash shows a plain "+1" in the accent colour and ignores rewardPrice. A
  // cash pack puts a plus before its text, so "500" would read "+500".
  const bool cash = pack.type == PackType::Cash;
  kit::Node reward = kit::Value(card, "Reward", cash ? "+" + pack.rewardPrice : "+1", kit::metrics::kHeadingSize,
                                cash ? kit::palette::kCash : kit::palette::kAccent);
  reward.Height(52);
  kit::Node price = kit::Group(card, "Price", kit::Flow::Row, 8);
  price.Height(56);
  kit::Group(price, "Space").Grow();
  kit::Icon(price, kit::icons::kGold, 40, kit::palette::kGold).Width(44);
  kit::Value(price, "Amount", pack.price, kit::metrics::kHeadingSize, kit::palette::kGold).Width(150);
  kit::Group(price, "Space").Grow();
  kit::Group(card, "Below").Grow();
  // The card hands over only the id, so the dialog has to look the pack up itself.
  card.OnClick(dialog, &InAppDialogBox::SetDatas, pack.id);
}

/// The confirmation: what the pack is, what it pays and what it costs.
InAppDialogBox& AddPackDialog(MainMenu& menu) {
  // Title, picture, reward and price start empty. The dialog gets references to these widgets
  // because one modal serves all packs.
  kit::ModalNode modal = kit::Modal(menu.screens, "PackDialog", "", {820, 680});
  InAppDialogBox& dialog = modal.root.Add<InAppDialogBox>();
  dialog.titleText = modal.title;
  dialog.itemIcon = kit::Picture(modal, "Picture", {}).Height(200).object.Get<Image>();
  dialog.itemIcon->preserveAspect = true;
  kit::Node reward = kit::Group(modal, "Reward", kit::Flow::Row, 12);
  reward.Height(64);
  kit::Group(reward, "Space").Grow();
  dialog.rewardIcon = kit::Picture(reward, "Icon", {}).Width(56).object.Get<Image>();
  dialog.rewardText =
      kit::Value(reward, "Amount", "", kit::metrics::kHeadingSize, kit::palette::kCash).Width(300).object.Get<Text>();
  kit::Group(reward, "Space").Grow();
  kit::Node price = kit::Group(modal, "Price", kit::Flow::Row, 12);
  price.Height(64);
  kit::Group(price, "Space").Grow();
  dialog.priceIcon = kit::Picture(price, "Icon", {}).Width(56).object.Get<Image>();
  dialog.priceText =
      kit::Value(price, "Amount", "", kit::metrics::kHeadingSize, kit::palette::kGold).Width(300).object.Get<Text>();
  kit::Group(price, "Space").Grow();
  // AddGiftPictures in the daily rewards registers these two paths; AddShopPictures does not. The
  // shop therefore relies on that registration having been made before this dialog is built.
  dialog.goldIcon = Resources::Load<Sprite>("Sprites/InApp/gold");
  dialog.cashIcon = Resources::Load<Sprite>("Sprites/InApp/cash");
  dialog.priceIcon->sprite = dialog.goldIcon;
  dialog.goldPrice = kit::palette::kGold;
  dialog.CashPrice = kit::palette::kGold;  // Every pack here is paid in gold.
  kit::Group(modal, "Space").Grow();
  kit::ButtonNode buy = kit::Button(modal, "BUY", kit::Primary, kit::icons::kCart);
  buy.OnClick(dialog, &InAppDialogBox::Buy);
  dialog.bottom = buy.object.Get<Image>();
  // Stays hidden while the shop is built; the cards reach it through the dialog component.
  modal.root.SetActive(false);
  return dialog;
}

/// A message over the shop with one button that closes it.
Ref<SceneObject> AddMessage(MainMenu& menu, std::string name, std::string_view title, std::string_view text) {
  kit::ModalNode modal = kit::Modal(menu.screens, std::move(name), title, {820, 440});
  kit::Label(modal, text, kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
  // The OK handler runs long after the local modal is gone, so it keeps a reference to the root
  // and tests it.
  Ref<SceneObject> root = modal.root;
  kit::Button(modal, "OK", kit::Primary).OnClick([root] {
    if (root) root->SetActive(false);
  });
  modal.root.SetActive(false);
  return root;
}

// Each call adds another listener component to the holder, so one object can answer several
// events. The shop puts three on the screens layer this way.
void Listen(SceneObject& holder, const Asset<GameEvent>& event, std::function<void()> response) {
  GameEventListener& listener = holder.Add<GameEventListener>();
  listener.Event = event;
  listener.Response.Bind(std::move(response));
}

void AddGoldShopScreen(MainMenu& menu) {
  kit::ModalNode screen = kit::Modal(menu.screens, "GoldShop", "SHOP", {1640, 900});
  IAPCashProccess& cashSeller = screen.root.Add<IAPCashProccess>();
  InAppParticleController& particleSeller = screen.root.Add<InAppParticleController>();
  InAppDialogBox& dialog = AddPackDialog(menu);
  // The dialog needs both sellers, since the packs on offer can be of either kind.
  dialog.iappCashPro = cashSeller;
  dialog.iappPariclePro = particleSeller;

  kit::Label(screen, "Every pack is paid with gold earned in the game. No real money is ever taken.",
             kit::metrics::kSmallSize, kit::palette::kTextMuted)
      .Height(40);
  kit::Node tabs = kit::Group(screen, "Tabs", kit::Flow::Row, 16);
  tabs.Height(76);
  InAppSliderController& strip = tabs.object.Add<InAppSliderController>();
  const char* labels[] = {"CASH PACKS", "PARTICLES"};
  // The index ties the tab, its label and its slot in iapSlider together, and it is also the
  // argument of the click. A third tab would need a third label, a higher limit and room in
  // iapSlider.
  for (int i = 0; i < 2; ++i) {
    kit::ButtonNode tab = kit::Button(tabs, "", kit::Secondary);
    tab.object.SetName(std::string("Tab_") + labels[i]);
    tab.Width(340);
    SceneObject& label = AddStretchedChild(tab, "Caption");
    AddText(label, labels[i], kit::metrics::kBodySize, kit::palette::kText, true);
    // The underline is a child of the caption and not of the tab, so it belongs to the same object
    // that textIndex points to.
    SceneObject& mark = AddRectChild(label, "Selected", {200, 6}, {0.5f, 0});
    RectOf(mark).SetAnchoredPosition({0, 8});
    AddImage(mark, Rounded(3), kit::palette::kAccent).raycastTarget = false;
    // Only the first tab starts marked.
    mark.SetActive(i == 0);
    strip.iapSlider[i] = tab.object;
    tab.OnClick(strip, &InAppSliderController::ChangeSliderButton, i);
    // Finds where the caption stands among the tab's children, because the button may have added
    // children of its own before it. One textIndex serves both tabs and the later loop pass
    // overwrites the earlier, so both tabs must be built with the same child order.
    const auto children = tab.object.Children();
    for (size_t c = 0; c < children.size(); ++c) {
      if (children[c].Get() == &label) strip.textIndex = static_cast<int>(c);
    }
  }
  strip.selectTextColor = kit::palette::kAccent;
  strip.notSelectedColor = kit::palette::kText;
  strip.sliderEps = {0, 0.42f};

  kit::ListNode list = kit::ScrollList(screen, "Packs", kit::Flow::Row);
  list.Grow();
  strip.scrollRect = list.view;
  // Cards appear in the order of packs(), and the tabs share this one list.
  for (const PackDetails& pack : InAppDialogBox::packs()) AddPackCard(list.content, pack, dialog);

  // The waiting panel and the messages of a sale.
  kit::Node waiting = kit::Screen(menu.screens, "ShopWaiting");
  AddImage(waiting, nullptr, kit::palette::kDim);
  kit::Label(waiting, "PLEASE WAIT...", kit::metrics::kHeadingSize).Place({0.5f, 0.5f}).Size({600, 80});
  // Hidden until the "on" event is raised; the "off" event hides it again.
  waiting.object.SetActive(false);
  const Ref<SceneObject> notEnough =
      AddMessage(menu, "NotEnoughGold", "NOT ENOUGH GOLD", "You do not have enough gold for this pack.");
  const Ref<SceneObject> bought = AddMessage(menu, "PackBought", "PURCHASED", "The cash was added to your balance.");
  for (const PackDetails& pack : InAppDialogBox::packs()) {
    // All cash packs point to the same message, looked up by pack id. Particle packs get no entry,
    // as the text speaks of cash.
    if (pack.type == PackType::Cash) cashSeller.purchaseMessages[pack.id] = bought;
  }

  // Both sellers raise the same three events, so one waiting panel and one message about missing
  // gold serve either kind of sale.
  const Asset<GameEvent> on = MakeAsset<GameEvent>(), off = MakeAsset<GameEvent>(), poor = MakeAsset<GameEvent>();
  cashSeller.waitingPanelOn = particleSeller.waitingPanelOn = on;
  cashSeller.waitingPaneOff = particleSeller.waitingPanelOff = off;
  cashSeller.notEnoughMoney = particleSeller.notEnoughMoney = poor;
  // Held by the screens layer, which stays active while the shop's own panel comes and goes.
  const Ref<SceneObject> panel = waiting.object;
  Listen(menu.screens, on, [panel] {
    if (panel) panel->SetActive(true);
  });
  Listen(menu.screens, off, [panel] {
    if (panel) panel->SetActive(false);
  });
  // The event only opens this message; its own OK button closes it.
  Listen(menu.screens, poor, [notEnough] {
    if (notEnough) notEnough->SetActive(true);
  });

  kit::ButtonNode open = kit::IconButton(menu.topButtons, "ShopButton", kit::icons::kCart);
  Ref<SceneObject> root = screen.root;
  Ref<MenuItemsStateController> states = menu.states;
  open.OnClick([root, states] {
    if (!root || root->ActiveSelf()) return;
    root->SetActive(true);
    if (states) states->OpenPanel(kState);
  });
  // Tells the cash seller first and then releases the menu state. The seller is captured as a
  // reference copy because the handler outlives this function.
  screen.close.OnClick([states, seller = Ref<IAPCashProccess>(cashSeller)] {
    if (seller) seller->BackButton();
    if (states) states->ClosePanel(kState);
  });
  // Switched off last. The open handler returns early on an active root, so the first tap would do
  // nothing if the shop started visible.
  screen.root.SetActive(false);
}

}  // namespace

void AddGoldShop() {
  AddShopPictures();
  AddMainMenuFeature("GoldShop", AddGoldShopScreen);
}

}  // namespace zt
