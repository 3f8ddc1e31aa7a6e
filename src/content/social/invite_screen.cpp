/*
 * Builds the invite screen as a hidden modal of the main menu and adds a paid vote button to the
 * rate page. Registration does two things: it stores the builder of a reward tier as a template,
 * and it hands the menu a feature that runs when the menu is built. That feature puts an OVShare
 * component on the modal's root, fills its fields with the widgets made here and binds the buttons
 * to its methods. Other screens are found by name in the menu, so they have to be there before the
 * feature runs.
 */
#include "content/social/invite_screen.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/online_play.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/resource_handler.h"
#include "game/social/ov_share.h"
#include "game/ui/widgets/lang_text.h"
#include "game/ui/widgets/ui_animations.h"

namespace zt {

namespace {

using namespace kit::parts;

// Also sets the height of the tier list in AddScreen, so a change here resizes both.
constexpr Vec2 kTierSize{220, 250};

/// One reward tier: its picture and amount, the claimed tick, and the claim button below.
void BuildTier(SceneObject& root) {
  RectOf(root).SetSizeDelta(kTierSize);
  AskSize(root, kTierSize);
  // The component receives the widgets below as they are made; the amount stays empty and the
  // picture has no sprite until it is filled.
  InviteGiftObject& tier = root.Add<InviteGiftObject>();
  tier.bg = AddImage(root, Rounded(20), Color::Hex(0xFFFFFF, 0.35f));
  tier.bg->color = Color{1, 1, 1, 0.35f};
  // Inset by 6 on every side, which leaves a 208 by 238 face on the 220 by 250 tier and lets the
  // background show as a rim around it.
  SceneObject& face = AddStretchedChild(root, "Face", {6, 6, 6, 6});
  AddImage(face, Rounded(16), kit::palette::kPanelSolid).raycastTarget = false;
  SceneObject& picture = AddRectChild(root, "Gift", {90, 90}, {0.5f, 1});
  RectOf(picture).SetAnchoredPosition({0, -60});
  tier.giftImage = AddImage(picture, {}, Color{1, 1, 1, 0.5f});
  tier.giftImage->preserveAspect = true;
  tier.giftImage->raycastTarget = false;
  // Both pictures are loaded up front, so that one template serves cash tiers and gold tiers
  // alike.
  tier.cashSprite = Resources::Load<Sprite>("Sprites/InApp/cash");
  tier.goldSprite = Resources::Load<Sprite>("Sprites/InApp/gold");
  SceneObject& amount = AddRectChild(root, "Amount", {200, 60}, {0.5f, 0.5f});
  RectOf(amount).SetAnchoredPosition({0, -20});
  tier.amountTxt =
      AddText(amount, "", kit::metrics::kHeadingSize, kit::palette::kText, true, TextAnchor::MiddleCenter, false);
  // The palette colours at half opacity, matching the half opacity the picture starts with.
  tier.cashColor = Color(kit::palette::kCash.r, kit::palette::kCash.g, kit::palette::kCash.b, 0.5f);
  tier.goldColor = Color(kit::palette::kGold.r, kit::palette::kGold.g, kit::palette::kGold.b, 0.5f);
  SceneObject& tick = AddRectChild(root, "Tick", {56, 56}, {1, 1});
  RectOf(tick).SetAnchoredPosition({-36, -36});
  kit::Icon(tick, kit::icons::kCheck, 48, kit::palette::kGood).Place({0.5f, 0.5f});
  // The image is fully transparent: the visible tick is the icon under the same holder. Hiding the
  // holder hides both, so showing the tick means activating the object.
  tier.tickImage = AddImage(tick, Disc(), Color{0, 0, 0, 0});
  tick.SetActive(false);
  kit::ButtonNode claim = kit::Button(root, "CLAIM", kit::Primary);
  claim.object.SetName("Claim");
  claim.Size({190, 60}).Place({0.5f, 0}, {0, 14});
  // Starts locked, so a fresh tier cannot be claimed before something makes the button
  // interactable.
  claim.button.interactable = false;
  tier.redeemButton = claim.button;
}

// A label of fixed height, returned as its Text so that the caller can keep it or reach its
// object, as the "YOUR CODE" caption does to set a width.
Ref<Text> Line(SceneObject& parent, std::string_view text, int size, Color color, float height) {
  kit::Node line = kit::Label(parent, text, size, color);
  line.Height(height);
  return line.object.Get<Text>();
}

void AddScreen(MainMenu& menu) {
  kit::ModalNode screen = kit::Modal(menu.screens, "InviteScreen", "INVITE FRIENDS", {1500, 980});
  OVShare& share = screen.root.Add<OVShare>();
  kit::Node top = kit::Group(screen, "Top", kit::Flow::Row, 24);
  top.Height(340);

  kit::Node mine = kit::Panel(top, "MyCode", kit::Flow::Column, {-1, 340});
  // A width of -1 leaves the panel without a fixed one; since both panels of this row grow, they
  // share its width.
  mine.Grow();
  Line(mine, "Share your code: every friend who enters it opens a reward for you.", kit::metrics::kSmallSize,
       kit::palette::kTextMuted, 56);
  kit::Node shown = kit::Group(mine, "idPanel", kit::Flow::Row, 12);
  shown.Height(72);
  AskSize(Line(shown, "YOUR CODE", kit::metrics::kSmallSize, kit::palette::kTextMuted, 72)->Object(), {220, 72});
  share.inviteIdText = Literal(shown, "Code", kit::metrics::kTitleSize, kit::palette::kAccent);
  // The code is data and not a phrase, so the translation must leave it alone.
  if (Ref<LangText> lang = share.inviteIdText->Object().Get<LangText>()) lang->ignore = true;
  // The caption keeps its 220 and the code takes the rest of the row.
  AskSize(share.inviteIdText->Object(), {-1, 72}, {1, -1});
  share.idPanel = shown.object;
  // Hidden while there is no code to show; OVShare holds the panel through `idPanel`.
  shown.object.SetActive(false);
  // Takes the spare height and so pushes the share button to the bottom of the panel.
  kit::Spacer(mine).Grow();
  kit::ButtonNode send = kit::Button(mine, "SHARE MY CODE", kit::Primary, 0xE80D);
  send.object.SetName("ShareButton");
  send.OnClick(share, &OVShare::SendInvite);

  kit::Node theirs = kit::Panel(top, "enterFriendsIDPanel", kit::Flow::Column, {-1, 340});
  theirs.Grow();
  Line(theirs, "Invited by a friend? Enter the code once and get 40 gold.", kit::metrics::kSmallSize,
       kit::palette::kTextMuted, 56);
  share.input = Field(theirs, "CodeInput", "Friend's code", 16);
  kit::Node wrong = kit::Label(theirs, "That code does not work.", kit::metrics::kSmallSize, kit::palette::kDanger);
  wrong.Height(40);
  share.wrongIdText = wrong.object.Get<Text>();
  wrong.object.Add<TextFadeAnim>().holdActiveTime = 1.5f;
  // Switches off the text component and not its object, which stays active along with the fade
  // component on it.
  share.wrongIdText->SetEnabled(false);
  kit::ButtonNode confirm = kit::Button(theirs, "CONFIRM", kit::Primary, kit::icons::kCheck);
  confirm.object.SetName("ConfirmButton");
  confirm.OnClick(share, &OVShare::SendClaimInviteFromFriend);
  // Submitting the field and pressing CONFIRM run the same method, so a change to the claim covers
  // both ways in.
  share.input->onSubmit.Bind(share, &OVShare::SendClaimInviteFromFriend);
  share.enterFriendsIDPanel = theirs.object;

  Line(screen, "REWARDS FOR YOUR FRIENDS", kit::metrics::kSmallSize, kit::palette::kTextMuted, 44);
  kit::ListNode tiers = kit::ScrollList(screen, "Tiers", kit::Flow::Row);
  // 250 for a tier plus 20 to spare, 270 in all.
  tiers.Height(kTierSize.y + 20);
  tiers.content.Require<HorizontalLayout>().spacing = 18;
  share.giftGrid = tiers.content;
  kit::Spacer(screen).Grow();
  kit::Node actions = kit::Group(screen, "Actions", kit::Flow::Row, 16);
  actions.Height(kit::metrics::kButtonHeight);
  kit::Spacer(actions).Grow();
  kit::ButtonNode friends = kit::Button(actions, "FRIENDS", kit::Secondary, kit::icons::kPeople);
  friends.Width(340);
  friends.OnClick(share, &OVShare::OpenFriendsPanel);

  kit::ModalNode waiting = kit::Modal(menu.screens, "InviteWaiting", "PLEASE WAIT", {700, 320});
  // Without the close button the player cannot dismiss the wait from its header; it goes away when
  // its root is deactivated.
  waiting.close.object.SetActive(false);
  kit::Label(waiting, "Please wait...", kit::metrics::kBodySize, kit::palette::kTextMuted);
  waiting.root.SetActive(false);
  share.waiting = waiting.root;
  // Looked up once, here, and not again on use: a screen that is added later or renamed leaves its
  // reference empty.
  share.loginPanel = menu.screens.Find("LoginPanel");
  share.FriendsPanel = menu.screens.Find("FriendsScreen");
  // The path follows the object names inside the friends modal. If one of them changes, the
  // binding is skipped without an error and closing that screen no longer reaches OVShare.
  if (Ref<SceneObject> close = menu.screens.Find("FriendsScreen/Panel/Header/CloseSlot/Close")) {
    if (Ref<Button> button = close->Get<Button>()) button->onClick.Bind(share, &OVShare::CloseFriendsPanel);
  }
  screen.root.SetActive(false);

  // The button belongs among the online modes; in a menu without them it goes to the side buttons,
  // so the screen can still be opened.
  Ref<SceneObject> modes = menu.screens.Find(kOnlineModesPath);
  kit::ButtonNode open =
      kit::Button(modes ? *modes : menu.sideButtons, "INVITE FRIENDS", kit::Secondary, kit::icons::kGift);
  open.object.SetName("InviteButton");
  menu::OpensScreen(menu, open, screen);
}

/// The rate page's vote button pays its cash once.
void AddVoteReward(MainMenu& menu) {
  // A menu without a rate page simply gets no vote button.
  Ref<SceneObject> rate = menu.canvas.FindDescendant("RateUs");
  if (!rate) return;
  WarningGift& gift = rate->Add<WarningGift>();
  kit::Button(*rate, "VOTE FOR 500", kit::Primary, kit::icons::kStar).OnClick(gift, &WarningGift::Gift);
}

}  // namespace

void AddInviteScreen() {
  // The path is built from OVShare's own template name, so the registration follows that constant
  // if it changes.
  Resources::RegisterTemplate(ResourceHandler::PathOf(RT::UIPrefabs, OVShare::kGiftTemplate), BuildTier);
  AddMainMenuFeature("InviteScreen", [](MainMenu& menu) {
    AddScreen(menu);
    AddVoteReward(menu);
  });
}

}  // namespace zt
