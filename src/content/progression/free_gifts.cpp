/*
 * Builds the two chests with their reward panel, the redeem code row, the update reward popup, the
 * gift car popups and the data restore object, as two separate main menu features. One ChestTimer
 * on the free gifts screen is the centre of the chest part: it holds both gift lists, the widgets
 * of both cards and the rows of the reward panel. The free chest's button calls it directly, while
 * the video chest's button goes through a video controller that points back to it. The builders
 * create widgets first, store references to them in the game components, bind the clicks and
 * switch the panels off at the end.
 */
#include "content/progression/free_gifts.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/progression/gifts/chest_timer.h"
#include "game/progression/gifts/data_restore.h"
#include "game/ui/menu/menu_controller.h"

namespace zt {

namespace {

using namespace kit::parts;

// Passed to both OpenPanel and ClosePanel. The daily reward screen and the gold shop report the
// same value.
constexpr int kState = static_cast<int>(MenuPanelState::inapp);

// The parts come in the order power, grip, brake, nitro, which differs from the reward panel's
// rows, where brake stands before grip. Pack(0, 0, 0, 1) is therefore a grip gift and Pack(0, 0,
// 0, 0, 1) a brake gift.
Hediye Pack(int money, int gold, int power = 0, int grip = 0, int brake = 0, int nitro = 0) {
  Hediye gift;
  // The first matching test wins, so the order matters: money with gold comes before gold alone,
  // and the sum of the parts before any single part. Pack(2500, 10) becomes moneyAndGold, Pack(0,
  // 25) gold, Pack(0, 0, 1, 1, 1, 1) has a sum of 4 and becomes allFourParts, and Pack(0, 0, 1)
  // power. A gift with nothing in it ends as money.
  gift.type = money > 0 && gold > 0               ? GiftTypee::moneyAndGold
              : gold > 0                          ? GiftTypee::gold
              : power + grip + brake + nitro >= 4 ? GiftTypee::allFourParts
              : power > 0                         ? GiftTypee::power
              : grip > 0                          ? GiftTypee::grip
              : brake > 0                         ? GiftTypee::brake
              : nitro > 0                         ? GiftTypee::nitro
                                                  : GiftTypee::money;
  gift.Money = money;
  gift.Gold = gold;
  gift.Power = power;
  gift.Grip = grip;
  gift.Brake = brake;
  gift.Nitro = nitro;
  return gift;
}

// Carries the parts of a finished card that ChestTimer needs back to the screen builder. They are
// references; the widgets themselves belong to the scene.
struct ChestCard {
  Ref<Button> button;
  Ref<SceneObject> countdown, ready;
  Ref<Text> time;
};

/// A chest: its picture, name, cool-down, countdown or "READY", and the button that opens it.
ChestCard AddChestCard(SceneObject& parent, std::string name, std::string_view title, std::string_view rule, Color tint,
                       std::string_view action, char32_t actionIcon) {
  kit::Node card = kit::Panel(parent, std::move(name), kit::Flow::Column);
  card.Grow();
  card.object.Get<Image>()->color = kit::palette::kRaised;
  // The picture bobs gently inside its slot.
  kit::Node slot = kit::Group(card, "PictureSlot", kit::Flow::Free);
  slot.Height(170);
  kit::Node picture = kit::Icon(slot, kit::icons::kGift, 150, tint);
  picture.Place({0.5f, 0.5f}).Size({170, 170});
  GiftAnimation& bob = slot.object.Add<GiftAnimation>();
  // The animation sits on the slot but moves its child, 12 units in all from -6 to 6. The slot
  // keeps its fixed height of 170, so the title and texts below do not move along.
  bob.rotateObject = picture.object;
  bob.startPos = {0, -6, 0};
  bob.endPos = {0, 6, 0};
  bob.speed = 1.5f;
  bob.rotSpeed = 0;
  kit::Heading(card, title).Height(56).object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  kit::Label(card, rule, kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(44)
      .object.Require<Text>()
      .alignment = TextAnchor::MiddleCenter;
  ChestCard built;
  kit::Node countdown = kit::Group(card, "Countdown", kit::Flow::Row, 12);
  countdown.Height(60);
  // The empty groups on both sides grow equally and keep the timer icon and the time centred in
  // the row.
  kit::Group(countdown, "Space").Grow();
  kit::Icon(countdown, kit::icons::kTimer, 44, kit::palette::kTextMuted).Width(48);
  built.time = kit::Value(countdown, "Time", "--:--:--", kit::metrics::kHeadingSize).Width(200).object.Get<Text>();
  kit::Group(countdown, "Space").Grow();
  built.countdown = countdown.object;
  kit::Node ready = kit::Group(card, "Ready", kit::Flow::Row, 12);
  // The same height as the countdown row, so showing one in place of the other leaves the button
  // below where it was.
  ready.Height(60);
  kit::Label(ready, "READY!", kit::metrics::kHeadingSize, kit::palette::kGood).Grow().object.Require<Text>().alignment =
      TextAnchor::MiddleCenter;
  // A new card shows the countdown, which agrees with the locked button that the screen builder
  // sets up.
  ready.object.SetActive(false);
  built.ready = ready.object;
  kit::ButtonNode open = kit::Button(card, action, kit::Primary, actionIcon);
  open.Height(kit::metrics::kButtonHeight);
  built.button = open.button;
  return built;
}

/// The reward panel: one row per kind of thing a chest pays.
void AddRewardPanel(MainMenu& menu, ChestTimer& chests) {
  // A modal of its own beside the free gifts screen, not a child of it, so its root can be shown
  // and hidden separately.
  kit::ModalNode panel = kit::Modal(menu.screens, "ChestReward", "YOU GOT", {760, 560});
  kit::Group(panel, "Above").Grow();
  // The last two parameters are references to ChestTimer's own fields: each call builds a row and
  // writes its object and its amount text straight into them. A new kind of reward needs both a
  // pair of fields and a call here.
  const auto row = [&](std::string name, char32_t icon, Color color, std::string_view label, Ref<SceneObject>& parent,
                       Ref<Text>& amount) {
    kit::Node line = kit::Group(panel, std::move(name), kit::Flow::Row, 16);
    line.Height(68);
    kit::Icon(line, icon, 48, color).Width(60);
    kit::Label(line, label, kit::metrics::kBodySize).Grow();
    amount = kit::Value(line, "Amount", "0", kit::metrics::kHeadingSize, color).Width(220).object.Get<Text>();
    parent = line.object;
  };
  row("Cash", kit::icons::kCash, kit::palette::kCash, "CASH", chests.paraParent, chests.paraMiktarTxt);
  row("Gold", kit::icons::kGold, kit::palette::kGold, "GOLD", chests.altinParent, chests.altinMiktarTxt);
  row("Power", 0xEA0B, Color::Hex(0xFF6B3A), "POWER PARTICLE", chests.gucParent, chests.gucMiktarTxt);
  row("Brake", 0xE3E7, Color::Hex(0xE5484D), "BRAKE PARTICLE", chests.frenParent, chests.frenMiktarTxt);
  row("Grip", 0xE9E4, Color::Hex(0x3AA0FF), "GRIP PARTICLE", chests.gripParent, chests.gripMiktarTxt);
  row("Nitro", 0xE80E, Color::Hex(0xB05CFF), "NITRO PARTICLE", chests.nitroParent, chests.nitroMiktarTxt);
  kit::Group(panel, "Below").Grow();
  // COLLECT and the modal's close button call the same method, so ChestTimer hears of the closing
  // whichever way the player leaves.
  kit::Button(panel, "COLLECT", kit::Primary, kit::icons::kCheck).OnClick(chests, &ChestTimer::CloseRewardPanel);
  panel.close.OnClick(chests, &ChestTimer::CloseRewardPanel);
  panel.root.SetActive(false);
  chests.odulPaneli = panel.root;
}

/// The code field, its button and the answer.
void AddRedeemCode(kit::Node& screen) {
  kit::Node row = kit::Panel(screen, "RedeemCode", kit::Flow::Row);
  row.Height(130);
  row.object.Get<Image>()->color = kit::palette::kRaised;
  RedeemCodeSystem& redeem = row.object.Add<RedeemCodeSystem>();
  kit::Label(row, "REDEEM CODE", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(260);
  SceneObject& box = AddRectChild(row, "CodeField", {480, 72});
  // The size is given twice: once to the rectangle itself and once as the size asked of the row's
  // layout. Keep the two equal.
  AskSize(box, {480, 72});
  AddImage(box, Rounded(14), Color::Hex(0x000000, 0.35f));
  InputField& field = box.Add<InputField>();
  Text& text = AddText(AddStretchedChild(box, "Text", {18, 4, 18, 4}), "", kit::metrics::kBodySize, kit::palette::kText,
                       false, TextAnchor::MiddleLeft, false);
  // A typed code is shown character by character; with rich text on, angle brackets in it could be
  // taken as formatting.
  text.richText = false;
  field.textComponent = text;
  Text& hint = AddText(AddStretchedChild(box, "Placeholder", {18, 4, 18, 4}), "Enter a code", kit::metrics::kBodySize,
                       kit::palette::kTextMuted, false, TextAnchor::MiddleLeft);
  field.placeholder = hint;
  redeem.inputField = field;
  kit::ButtonNode send = kit::Button(row, "REDEEM", kit::Secondary, kit::icons::kCheck);
  send.Width(260);
  send.OnClick(redeem, &RedeemCodeSystem::RedeemToken);
  redeem.resultText =
      kit::Value(row, "Result", "", kit::metrics::kBodySize, kit::palette::kAccent).Grow().object.Get<Text>();
}

void AddFreeGiftsScreen(MainMenu& menu) {
  kit::ModalNode screen = kit::Modal(menu.screens, "FreeGifts", "FREE GIFTS", {1500, 900});
  // Created before the cards and the reward panel because both are wired into it. It sits on the
  // screen's root, so it shares that root's active state.
  ChestTimer& chests = screen.root.Add<ChestTimer>();
  // Cash of 1500 or 2500, 10 gold, or one particle of a single kind: every entry here pays one
  // kind of thing. The video chest's list below also holds a pack of all four particles and one
  // with cash and gold together.
  chests.hediyeler = {Pack(1500, 0),    Pack(2500, 0),       Pack(0, 10),           Pack(0, 0, 1),
                      Pack(0, 0, 0, 1), Pack(0, 0, 0, 0, 1), Pack(0, 0, 0, 0, 0, 1)};
  chests.reklamHediyeler = {Pack(4000, 0), Pack(0, 25), Pack(0, 0, 1, 1, 1, 1), Pack(2500, 10)};

  kit::Node cards = kit::Group(screen, "Chests", kit::Flow::Row, 30);
  cards.Grow();
  const ChestCard free = AddChestCard(cards, "FreeChest", "FREE CHEST", "Opens every 8 hours", kit::palette::kAccent,
                                      "OPEN", kit::icons::kGift);
  const ChestCard video = AddChestCard(cards, "VideoChest", "VIDEO CHEST", "Twice every 4 hours, after a video",
                                       kit::palette::kGold, "WATCH AND OPEN", kit::icons::kPlay);
  // ChestTimer has two parallel sets of fields, the second with the reklam prefix for the video
  // chest. Button, countdown, ready row and time must come from the same card, or one chest would
  // drive the other's display.
  chests.sandikDugmesi = free.button;
  chests.kalanZamanObjesi = free.countdown;
  chests.freeObject = free.ready;
  chests.zamanText = free.time;
  chests.reklamSandikDugmesi = video.button;
  chests.reklamKalanZamanObjesi = video.countdown;
  chests.reklamFreeObject = video.ready;
  chests.reklamZamanText = video.time;
  // Locked until trusted time opens them.
  free.button->interactable = video.button->interactable = false;
  free.button->onClick.Bind(chests, &ChestTimer::FreePackKullan);
  // The video button does not call ChestTimer itself. Its click goes to this controller, which
  // knows the chest, the button and, through isFree, that this is not the free chest.
  PackVideoController& player = video.button->Object().Add<PackVideoController>();
  player.chest = chests;
  player.isFree = false;
  player.rewardButton = video.button;
  video.button->onClick.Bind(player, &PackVideoController::AdsWatchPack);
  video.button->Object().Add<ChestWithGold>();

  AddRedeemCode(screen);
  AddRewardPanel(menu, chests);

  kit::ButtonNode open = kit::Button(menu.mainButtons, "FREE GIFTS", kit::Secondary, kit::icons::kGift);
  open.Size({330, 110});
  open.object.SetName("FreeGiftsButton");
  // A dot on the button while the free chest is ready.
  SceneObject& notice = AddRectChild(open.object, "ChestNotification", {30, 30}, {1, 1});
  RectOf(notice).SetAnchoredPosition({-18, -18});
  kit::parts::AddImage(notice, kit::parts::Disc(), kit::palette::kDanger).raycastTarget = false;
  notice.SetActive(false);
  // The dot and its component sit on the menu's button, outside the screen's root, so they do not
  // depend on the screen being open.
  open.object.Add<MenuChestNotification>().ChestNotification = notice;
  // The click handlers outlive this function and its local screen, so they capture copies of the
  // references and test them before use.
  Ref<SceneObject> root = screen.root;
  Ref<MenuItemsStateController> states = menu.states;
  open.OnClick([root, states] {
    if (!root || root->ActiveSelf()) return;
    root->SetActive(true);
    if (states) states->OpenPanel(kState);
  });
  // Only reports the closing to the menu's state controller; the root is not touched here.
  screen.close.OnClick([states] {
    if (states) states->ClosePanel(kState);
  });
  screen.root.SetActive(false);
}

/// The reward of a new version, shown once the profile is settled with the backend.
void AddUpdateReward(MainMenu& menu) {
  // The manager gets an object of its own on the canvas, because the popup it shows is switched
  // off below.
  SceneObject& holder = menu.canvas.AddChild("UpdateGameManager");
  UpdateGameManager& update = holder.Add<UpdateGameManager>();
  kit::ModalNode popup = kit::Modal(menu.screens, "UpdateReward", "THANKS FOR UPDATING", {860, 560});
  kit::Label(popup, "A gift for playing the new version:", kit::metrics::kBodySize, kit::palette::kTextMuted)
      .Height(50);
  kit::Node amounts = kit::Group(popup, "Amounts", kit::Flow::Row, 16);
  amounts.Height(80);
  kit::Icon(amounts, kit::icons::kGold, 52, kit::palette::kGold).Width(60);
  // The label starts with a fixed text, and so does the cash label below. No amount is passed to
  // UpdateGameManager, only the two texts.
  update.goldAmountText =
      kit::Value(amounts, "Gold", "350", kit::metrics::kHeadingSize, kit::palette::kGold).Grow().object.Get<Text>();
  kit::Icon(amounts, kit::icons::kCash, 52, kit::palette::kCash).Width(60);
  update.cashAmountText =
      kit::Value(amounts, "Cash", "25,000", kit::metrics::kHeadingSize, kit::palette::kCash).Grow().object.Get<Text>();
  kit::Group(popup, "Space").Grow();
  kit::Button(popup, "CLAIM", kit::Primary, kit::icons::kGift).OnClick(update, &UpdateGameManager::ClaimButtonClicked);
  popup.root.SetActive(false);
  update.rewardPopup = popup.root;

  // The popups of the two special gift cars.
  SceneObject& gifts = menu.canvas.AddChild("CarGiftCont");
  CarGiftCont& carGifts = gifts.Add<CarGiftCont>();
  // Builds a hidden popup and returns a reference to its root, which is how CarGiftCont reaches
  // it. The OK button captures that reference and not the modal, which is a local of this lambda.
  const auto carPopup = [&](std::string name, std::string_view text) {
    kit::ModalNode modal = kit::Modal(menu.screens, std::move(name), "A GIFT CAR", {860, 460});
    kit::Label(modal, text, kit::metrics::kBodySize, kit::palette::kTextMuted).Grow();
    Ref<SceneObject> root = modal.root;
    kit::Button(modal, "OK", kit::Primary).OnClick([root] {
      if (root) root->SetActive(false);
    });
    modal.root.SetActive(false);
    return root;
  };
  carGifts.SpecCarPop = carPopup("GiftCarPopup", "A new car is waiting for you in the garage.");
  carGifts.SpecCarPop2021 = carPopup("GiftCarPopup2021", "Another new car is waiting for you in the garage.");

  SceneObject& restore = menu.canvas.AddChild("DataRestore");
  restore.Add<DataRestore>();
}

}  // namespace

// The two builders share no objects, so either one can be registered without the other.
void AddFreeGifts() {
  AddMainMenuFeature("FreeGifts", AddFreeGiftsScreen);
  AddMainMenuFeature("UpdateReward", AddUpdateReward);
}

}  // namespace zt
