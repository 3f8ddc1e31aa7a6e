/*
 * Registers the gift pictures, a template for a single day and the builder of the daily reward
 * screen. Given a main menu, that builder puts the gift giver and the streak on the canvas, builds
 * a modal around an empty grid, and hands the grid, the two action buttons and the notification
 * dot to the panel. The day template loads its pictures by path, so they have to be registered
 * before a day is built. Opening and hiding the screen is reported to the menu's state controller
 * under one shared state.
 */
#include "content/progression/daily_rewards.h"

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
#include "engine/widgets/text.h"
#include "game/progression/daily_reward.h"
#include "game/progression/hediye.h"
#include "game/ui/menu/menu_controller.h"

namespace zt {

namespace {

using namespace kit::parts;

// The grid cell uses the same constant: ten columns with gaps of 12 take 10 * 148 + 9 * 12 = 1588
// units of the 1680-wide modal. Ten units more per day would give 1688 and overflow it.
constexpr Vec2 kDaySize{148, 176};

/// A round badge with an icon, for the gift pictures.
Asset<Sprite> GiftPicture(char32_t icon, Color color, std::string name) {
  // The painting lambda holds its own copies of the icon and colour, so it does not depend on this
  // call's parameters still being there.
  return Sprite::Painted(
      128, 128,
      [icon, color](Painter& painter) {
        // The disc is the tint at 35 percent and full opacity, so a red channel of 1.0 becomes
        // 0.35 and the icon in the full tint stands out. It has to be filled first, or it would
        // cover the icon.
        painter.Circle({64, 64}, 60).Fill(Color(color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 1));
        painter.Icon(icon, {64, 64}, 80).Fill(color);
      },
      std::move(name));
}

void AddGiftPictures() {
  Resources::Register<Sprite>("Sprites/InApp/cash",
                              [] { return GiftPicture(kit::icons::kCash, kit::palette::kCash, "cash"); });
  Resources::Register<Sprite>("Sprites/InApp/gold",
                              [] { return GiftPicture(kit::icons::kGold, kit::palette::kGold, "gold"); });
  Resources::Register<Sprite>("Sprites/InApp/car",
                              [] { return GiftPicture(kit::icons::kCar, kit::palette::kAccent, "car"); });
  // Power, brake, grip, nitro and all four.
  const std::vector<std::string> parts = {"p1", "p2", "p3", "p4", "p5"};
  // The factory is told which name is wanted and picks the picture from it. "p5" has no test of
  // its own and takes the last return, so a further name added to the list would show the same
  // picture until it gets its own branch.
  Resources::RegisterFolder<Sprite>("Sprites/InApp", parts, [](const std::string& name) {
    if (name == "p1") return GiftPicture(0xEA0B, Color::Hex(0xFF6B3A), name);  // bolt
    if (name == "p2") return GiftPicture(0xE3E7, Color::Hex(0xE5484D), name);  // stop
    if (name == "p3") return GiftPicture(0xE9E4, Color::Hex(0x3AA0FF), name);  // tyre grip
    if (name == "p4") return GiftPicture(0xE80E, Color::Hex(0xB05CFF), name);  // flame
    return GiftPicture(kit::icons::kBuild, kit::palette::kAccent, name);
  });
}

/// One day: its frame, picture, amount, day number, the claimed tick and today's border.
void BuildDayButton(SceneObject& root) {
  RectOf(root).SetSizeDelta(kDaySize);
  AskSize(root, kDaySize);
  Image& face = AddImage(root, Rounded(20), Color::Hex(0xFFFFFF, 0.1f));
  Button& button = root.Add<Button>();
  button.targetWidget = face;
  StyleStates(button);
  DailyRewardButton& day = root.Add<DailyRewardButton>();
  day.backgroundImage = face;
  // These paths must match the ones registered in AddGiftPictures letter for letter.
  day.moneySprite = Resources::Load<Sprite>("Sprites/InApp/cash");
  day.goldSprite = Resources::Load<Sprite>("Sprites/InApp/gold");
  day.carSprite = Resources::Load<Sprite>("Sprites/InApp/car");
  day.darkerBgColor = Color(1, 1, 1, 0.16f);
  day.carPictureScale = 2.5f;

  // Fixed insets divide the 176-unit height: the day number gets 176 - 140 - 6 = 30, the picture
  // 176 - 52 - 40 = 84 and the amount 176 - 8 - 130 = 38. A change to kDaySize stretches or
  // squeezes all three.
  SceneObject& label = AddStretchedChild(root, "Day", {8, 140, 8, 6});
  day.dayText =
      AddText(label, "", kit::metrics::kSmallSize, kit::palette::kTextMuted, true, TextAnchor::MiddleCenter, false);
  SceneObject& icon = AddStretchedChild(root, "Icon", {30, 52, 30, 40});
  Image& picture = AddImage(icon, {}, colors::kWhite);
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  day.gifticon = picture;
  SceneObject& amount = AddStretchedChild(root, "Amount", {8, 8, 8, 130});
  day.giftText = AddText(amount, "", kit::metrics::kSmallSize, colors::kWhite, true, TextAnchor::MiddleCenter, false);

  SceneObject& border = AddStretchedChild(root, "Border");
  AddImage(border, RoundedOutline(20, 5), kit::palette::kAccent).raycastTarget = false;
  border.SetActive(false);
  day.border = border;
  // The negative insets let the tick hang 4 units over the corner: it is 148 - 114 + 4 = 38 wide
  // and 176 - 142 + 4 = 38 high, a square, so the disc stays round.
  SceneObject& tick = AddStretchedChild(root, "Tick", {114, 142, -4, -4});
  AddImage(tick, Disc(), kit::palette::kGood).raycastTarget = false;
  AddIconText(AddStretchedChild(tick, "Mark"), kit::icons::kCheck, 28, colors::kWhite);
  tick.SetActive(false);
  day.tickImage = tick;
  // Runs after the last text is added, and includes inactive objects because the check mark sits
  // under the tick that was just switched off. With the texts out of the way, taps land on the
  // face that the button uses.
  for (Ref<Text> text : root.GetAllInChildren<Text>(Inactive::Include)) text->raycastTarget = false;
}

void AddDailyRewardScreen(MainMenu& menu) {
  // The giver and the streak live on the canvas, not on the modal, so they do not share the
  // modal's inactive state while it is closed.
  SceneObject& gifts = menu.canvas.AddChild("HediyeVerici");
  gifts.Add<HediyeVerici>();
  DailyReward& streak = menu.canvas.Add<DailyReward>();

  kit::ModalNode screen = kit::Modal(menu.screens, "DailyRewards", "DAILY REWARD", {1680, 860});
  DailyRewardsPanel& panel = screen.root.Add<DailyRewardsPanel>();
  kit::Label(screen, "Come back every day: each day in a row pays a bigger gift.", kit::metrics::kBodySize,
             kit::palette::kTextMuted)
      .Height(48);
  kit::Node grid = kit::Group(screen, "Days", kit::Flow::Free);
  grid.Grow();
  GridLayout& layout = grid.object.Add<GridLayout>();
  layout.cellSize = kDaySize;
  layout.spacing = {12, 12};
  layout.constraint = GridConstraint::FixedColumnCount;
  layout.constraintCount = 10;
  layout.childAlignment = TextAnchor::MiddleCenter;
  // No day is created here; the panel receives the grid empty.
  panel.grid = grid.object;

  kit::Node actions = kit::Group(screen, "Actions", kit::Flow::Row, 24);
  actions.Height(kit::metrics::kButtonHeight);
  kit::Group(actions, "Space", kit::Flow::Row).Grow();
  kit::ButtonNode video = kit::Button(actions, "WATCH AD x2", kit::Secondary, kit::icons::kPlay);
  video.Width(420);
  video.OnClick(panel, &DailyRewardsPanel::AdsButton);
  panel.watchAdsButt = video.button;
  kit::ButtonNode claim = kit::Button(actions, "CLAIM", kit::Primary, kit::icons::kGift);
  claim.Width(360);
  claim.OnClick(panel, &DailyRewardsPanel::Claim, false);
  panel.claimButt = claim.button;
  kit::Group(actions, "Space", kit::Flow::Row).Grow();

  kit::ButtonNode open = kit::Button(menu.sideButtons, "DAILY REWARD", kit::Secondary, kit::icons::kGift);
  open.object.SetName("DailyRewardButton");
  SceneObject& dot = AddRectChild(open.object, "Notification", {28, 28}, {1, 1});
  RectOf(dot).SetAnchoredPosition({-6, -6});
  AddImage(dot, Disc(), kit::palette::kDanger).raycastTarget = false;
  dot.SetActive(false);
  panel.notification = dot;
  // This handler only lights the dot. The panel holds the same object through its notification
  // field, and the reference is tested because the dot may be gone when the event fires.
  streak.AvailableGift.Bind([dot = Ref<SceneObject>(dot)] {
    if (dot) dot->SetActive(true);
  });

  Ref<SceneObject> root = screen.root;
  Ref<MenuItemsStateController> states = menu.states;
  constexpr int kState = static_cast<int>(MenuPanelState::inapp);
  open.OnClick([root, states] {
    // A second tap while the screen is open must not report OpenPanel again.
    if (!root || root->ActiveSelf()) return;
    root->SetActive(true);
    if (states) states->OpenPanel(kState);
  });
  // The state is released from the panel's own event, not from the close button, so it has to use
  // the same kState that was opened.
  panel.hidden.Bind([states] {
    if (states) states->ClosePanel(kState);
  });
  // The open handler relies on this: on a root that was already active, its first tap would return
  // early.
  screen.root.SetActive(false);
}

}  // namespace

void AddDailyRewards() {
  AddGiftPictures();
  Resources::RegisterTemplate("Prefabs/dailyRewardBut", BuildDayButton);
  AddMainMenuFeature("DailyReward", AddDailyRewardScreen);
}

}  // namespace zt
