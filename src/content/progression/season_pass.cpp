/*
 * Builds the season pass: its gift pictures, its panel with a free and a gold track, its popups
 * and its button in the menu. AddSeasonPass registers the sprites and then adds AddPassScreen as a
 * menu feature. AddPassScreen creates the pass components on a separate services object, and the
 * helpers fill their fields with references to the widgets. Clicks go back to PassSystemController
 * and PassSkipLevelSystem, partly by way of yes-or-no popups, and the controller reports through
 * `shown` whether the panel is open.
 */
#include "content/progression/season_pass.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/color.h"
#include "engine/render/painter.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/progression/pass/pass_base_infos.h"
#include "game/progression/pass/pass_gift.h"
#include "game/progression/pass/pass_system_controller.h"
#include "game/ui/menu/menu_controller.h"

namespace zt {

namespace {

using namespace kit::parts;

// Sets the number of cells in each track and, with kColumn, the width of the scrolling area.
constexpr int kLevels = 30;
constexpr float kColumn = 170;  ///< Distance between two gifts of a track.
// A cell is 150 wide in a column of 170, which leaves 20 between neighbours.
constexpr Vec2 kCell{150, 210};
constexpr float kTrackLeft =
    110 - kColumn / 2;  ///< So that the gift bar's 110 + 170 (n - 0.5) reaches cell n's middle.

struct GiftPicture {
  const char* name;
  char32_t icon;
  // A plain number keeps the table constexpr without asking anything of Color. It becomes a colour
  // when the picture is made.
  uint32_t color;
};

constexpr GiftPicture kGiftPictures[] = {
    {"cash", kit::icons::kCash, 0x46D36B},
    {"gold", kit::icons::kGold, 0xF7C948},
    {"particle", 0xEA0B, 0xFF6B3A},
    {"rim", 0xE9E4, 0x9FB3C8},
    {"spoiler", 0xE5D8, 0x3AA0FF},
    {"roof", 0xE88A, 0x7CC4FF},
    {"wrap", kit::icons::kPalette, 0xB05CFF},
    {"ring", 0xE3FA, 0xFFB020},
    {"horn", kit::icons::kVolume, 0xFF8A65},
    {"car", kit::icons::kCar, 0xFFB020},
    {"bodykit", kit::icons::kBuild, 0xE5484D},
    {"wheel", 0xE9E5, 0xA9B1BE},
    {"icon", kit::icons::kPerson, 0x46D3C8},
    {"badge", kit::icons::kStar, 0xF7C948},
    {"sticker", 0xE40A, 0xFF6BB0},
    {"wallpaper", 0xE3F4, 0x7CC4FF},
};

void AddGiftPictures() {
  std::vector<std::string> names;
  for (const GiftPicture& picture : kGiftPictures) names.emplace_back(picture.name);
  Resources::RegisterFolder<Sprite>("Sprites/PassGifts", names, [](const std::string& name) {
    // The first entry, cash, stands in for a name that is not in the table, so an unknown gift
    // still gets a picture.
    GiftPicture found = kGiftPictures[0];
    for (const GiftPicture& picture : kGiftPictures) {
      // The search does not stop at a match, so the last of two equal names would win. The names
      // in the table are all different.
      if (name == picture.name) found = picture;
    }
    const Color color = Color::Hex(found.color);
    return Sprite::Painted(
        128, 128,
        [found, color](Painter& painter) {
          painter.Circle({64, 64}, 60).Fill(Color(color.r * 0.3f, color.g * 0.3f, color.b * 0.3f, 1));
          painter.Icon(found.icon, {64, 64}, 78).Fill(color);
        },
        name);
  });
  // The gold track's four backgrounds: one hue each, darker at the bottom.
  const uint32_t hues[] = {0x6B4A12, 0x5A3A0E, 0x7A5615, 0x8C6418};
  // The numbers 0 to 3 become part of the sprite names, and AddPassScreen loads them with the same
  // count. A fifth background has to be added in both places.
  for (int i = 0; i < 4; ++i) {
    const std::string name = "goldbg" + std::to_string(i);
    const Color color = Color::Hex(hues[i]);
    // Colour and name are copied, since `hues` and the loop's locals are gone by the time a later
    // load runs this.
    Resources::Register<Sprite>("Sprites/PassSprites/" + name, [color, name] {
      return Sprite::Painted(
          64, 64,
          [color](Painter& painter) {
            painter.Rectangle({0, 0, 64, 64}, 14).Fill(color);
          },
          name);
    });
  }
}

/// One gift cell: number, picture, amount, title, the marks and the claim button.
PassGift& AddGiftCell(SceneObject& parent, std::string name, Vec2 position, bool gold) {
  SceneObject& root = AddRectChild(parent, std::move(name), kCell, {0, 1});
  // With the pivot at the middle of the top edge, `position` is where that point lies, counted
  // from the parent's top left corner. A cell placed at {110, -48} covers x from 35 to 185 and y
  // from -48 down to -258.
  RectOf(root).SetPivot({0.5f, 1});
  RectOf(root).SetAnchoredPosition(position);
  PassGift& cell = root.Add<PassGift>();
  cell.isGoldPassGift = gold;
  AddImage(root, Rounded(18), gold ? Color::Hex(0xF7C948, 0.10f) : kit::palette::kRaised);
  SceneObject& bg = AddStretchedChild(root, "GoldBg", {0, 0, 0, 0});
  Image& bgImage = AddImage(bg, {}, Color::Hex(0xFFFFFF, 0.55f));
  // The decorations ignore the pointer, so they do not catch drags or taps meant for the list or
  // the claim button.
  bgImage.raycastTarget = false;
  cell.giftBg = bgImage;
  // The insets go left, bottom, right, top. With 172 below and 6 above, a strip of 210 - 178 = 32
  // is left at the top of the cell.
  SceneObject& number = AddStretchedChild(root, "No", {10, 172, 10, 6});
  cell.no =
      AddText(number, "", kit::metrics::kSmallSize, kit::palette::kTextMuted, true, TextAnchor::MiddleLeft, false);
  SceneObject& picture = AddRectChild(root, "Pass_GiftImage", {100, 100});
  Image& image = AddImage(picture, {}, colors::kWhite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  cell.giftImage = image;
  SceneObject& amount = AddStretchedChild(root, "Amount", {6, 48, 6, 136});
  cell.goldcashCount =
      AddText(amount, "", kit::metrics::kSmallSize, colors::kWhite, true, TextAnchor::MiddleCenter, false);
  // With 8 below and 170 above, the title gets a strip 32 high at the foot of the cell.
  SceneObject& title = AddStretchedChild(root, "Title", {6, 8, 6, 170});
  cell.title = AddText(title, "", 20, kit::palette::kText, false, TextAnchor::MiddleCenter, false);
  SceneObject& check = AddRectChild(root, "Claimed", {46, 46}, {1, 1});
  RectOf(check).SetAnchoredPosition({-10, -10});
  cell.giftClaimedCheck = AddImage(check, Disc(), kit::palette::kGood);
  cell.giftClaimedCheck->raycastTarget = false;
  AddIconText(AddStretchedChild(check, "Mark"), kit::icons::kCheck, 30, colors::kWhite);
  check.SetActive(false);
  // Over the title, which it hides while the gift waits.
  SceneObject& claim = AddRectChild(root, "ClaimButton", {138, 42}, {0.5f, 0});
  RectOf(claim).SetPivot({0.5f, 0});
  // The button is 42 high and starts 4 above the lower edge, so it covers 4 to 46 and with that
  // the whole title strip, 8 to 40.
  RectOf(claim).SetAnchoredPosition({0, 4});
  Image& face = AddImage(claim, Rounded(14), kit::palette::kAccent);
  Button& button = claim.Add<Button>();
  button.targetWidget = face;
  StyleStates(button);
  AddText(AddStretchedChild(claim, "Label"), "CLAIM", kit::metrics::kSmallSize, kit::palette::kAccentText, true);
  claim.SetActive(false);
  // No click is bound here; the cell just gets a reference to its button.
  cell.claimButton = button;
  SceneObject& dot = AddRectChild(root, "Unclaimed", {26, 26}, {1, 1});
  RectOf(dot).SetAnchoredPosition({-14, -14});
  cell.unclaimed = AddImage(dot, Disc(), kit::palette::kDanger);
  cell.unclaimed->raycastTarget = false;
  dot.SetActive(false);
  // The cell itself starts inactive, and so do its tick, button and dot. Building the tracks
  // therefore shows nothing until the cells are switched on.
  root.SetActive(false);
  return cell;
}

/// A popup with a message and OK.
Ref<SceneObject> AddInfo(MainMenu& menu, std::string name, std::string_view title, std::string_view text,
                         Ref<Text>* message = nullptr) {
  kit::ModalNode modal = kit::Modal(menu.screens, std::move(name), title, {860, 460});
  kit::Node label = kit::Label(modal, text, kit::metrics::kBodySize, kit::palette::kTextMuted);
  label.Grow();
  // The caller passes `message` only if the text has to change later. Popups with fixed words
  // leave it null.
  if (message) *message = label.object.Get<Text>();
  Ref<SceneObject> root = modal.root;
  // The handler keeps a Ref to the popup's root, because `modal` is a local that ends with this
  // call.
  kit::Button(modal, "OK", kit::Primary).OnClick([root] {
    if (root) root->SetActive(false);
  });
  // Each popup is built closed and is opened later through the reference that is returned.
  modal.root.SetActive(false);
  return root;
}

/// A yes-or-no question; `yes` runs before it closes. `details` is a row between the text and the answers.
struct Question {
  Ref<SceneObject> root;
  // A plain reference to a row inside the popup. It must not be used after the popup is gone, and
  // it has to be set when the struct is made.
  SceneObject& details;
};

Question AddQuestion(MainMenu& menu, std::string name, std::string_view title, std::string_view text,
                     std::function<void()> yes) {
  kit::ModalNode modal = kit::Modal(menu.screens, std::move(name), title, {900, 500});
  kit::Label(modal, text, kit::metrics::kBodySize, kit::palette::kTextMuted).Height(90);
  kit::Node middle = kit::Group(modal, "Details", kit::Flow::Row, 14);
  middle.Grow();
  kit::Node answers = kit::Group(modal, "Answers", kit::Flow::Row, 24);
  answers.Height(kit::metrics::kButtonHeight);
  Ref<SceneObject> root = modal.root;
  kit::ButtonNode no = kit::Button(answers, "NO");
  no.Grow();
  // NO only closes the question; `yes` does not run.
  no.OnClick([root] {
    if (root) root->SetActive(false);
  });
  kit::ButtonNode accept = kit::Button(answers, "YES", kit::Primary);
  accept.Grow();
  // This is the last use of `yes`, so it is moved into the handler, which owns it from here on.
  accept.OnClick([root, yes = std::move(yes)] {
    // Called without a test, so a caller has to pass a real function: calling an empty
    // std::function throws.
    yes();
    if (root) root->SetActive(false);
  });
  modal.root.SetActive(false);
  return {root, middle.object};
}

ZtPassPopupManager& AddPopups(MainMenu& menu, PassSystemController& panel, PassSkipLevelSystem& skip) {
  // The manager sits on an object of its own on the canvas, while the popups it refers to are
  // among the menu's screens.
  SceneObject& holder = menu.canvas.AddChild("ZtPassPopupManager");
  ZtPassPopupManager& popups = holder.Add<ZtPassPopupManager>();
  popups.notEnoughtMoney =
      AddInfo(menu, "PassNotEnoughGold", "NOT ENOUGH GOLD", "You do not have enough gold for this.");
  // The text is empty because it differs from case to case. It is written through infoText, which
  // this call fills in.
  popups.infoPanel = AddInfo(menu, "PassInfo", "ZENTAROPASS", "", &popups.infoText);
  // The answers outlive this function, so they hold a Ref to the controller and test it before the
  // call.
  const Ref<PassSystemController> controller = panel;
  // Only the root is kept, as this question puts nothing in its details row. Its price is written
  // out in the sentence, so a new price means editing this text. The skip question below has a
  // field for its price.
  popups.areYouSure =
      AddQuestion(menu, "GoldPassSure", "GOLD PASS", "Open the gold track of this season for 10,000 gold?",
                  [controller] {
                    if (controller) controller->ActivateGoldPass();
                  })
          .root;
  const Ref<PassSkipLevelSystem> skipper = skip;
  // The whole Question is kept here, because the level and the price still have to go into its
  // details row.
  const Question sure =
      AddQuestion(menu, "SkipLevelSure", "SKIP A LEVEL", "Go straight to the next pass level?", [skipper] {
        if (skipper) skipper->GivePassPoint();
      });
  popups.skipLevelSure = sure.root;
  // An empty growing group at each end keeps the level and the price together in the middle of the
  // row.
  kit::Group(sure.details, "Space").Grow();
  kit::Label(sure.details, "LEVEL", kit::metrics::kBodySize).Width(120);
  popups.skipLevelText = kit::Value(sure.details, "Level", "", kit::metrics::kHeadingSize, kit::palette::kAccent)
                             .Width(90)
                             .object.Get<Text>();
  kit::Icon(sure.details, kit::icons::kGold, 44, kit::palette::kGold).Width(50);
  popups.skipPriceText = kit::Value(sure.details, "Price", "", kit::metrics::kHeadingSize, kit::palette::kGold)
                             .Width(140)
                             .object.Get<Text>();
  kit::Group(sure.details, "Space").Grow();
  return popups;
}

/// The header: level, points with their bar, the season's countdown, the level skip and the gold pass.
void AddHeader(kit::Node& body, PassSystemController& panel, PassSkipLevelSystem& skip) {
  kit::Node header = kit::Group(body, "Header", kit::Flow::Row, 24);
  header.Height(150);
  kit::Node levelBox = kit::Panel(header, "Level", kit::Flow::Column);
  levelBox.Width(190);
  kit::Label(levelBox, "LEVEL", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(30);
  panel.level =
      kit::Value(levelBox, "Value", "1", kit::metrics::kTitleSize, kit::palette::kAccent).Grow().object.Get<Text>();

  kit::Node points = kit::Group(header, "Points", kit::Flow::Column, 8);
  points.Grow();
  kit::Node numbers = kit::Group(points, "Numbers", kit::Flow::Row, 8);
  numbers.Height(50);
  kit::Label(numbers, "POINTS", kit::metrics::kSmallSize, kit::palette::kTextMuted).Width(130);
  panel.currentPoint = kit::Value(numbers, "Current", "0", kit::metrics::kHeadingSize).Width(120).object.Get<Text>();
  kit::Value(numbers, "Slash", "/", kit::metrics::kHeadingSize, kit::palette::kTextMuted).Width(30);
  panel.nextPoint = kit::Value(numbers, "Next", "0", kit::metrics::kHeadingSize, kit::palette::kTextMuted)
                        .Width(120)
                        .object.Get<Text>();
  kit::Group(numbers, "Space").Grow();
  SceneObject& track = AddRectChild(points, "PointTrack", {600, 26});
  // The track asks for a height of 26 and grows sideways with the column, so 600 is only its
  // starting width.
  AskSize(track, {-1, 26}, {1, -1});
  AddImage(track, Rounded(13), Color::Hex(0xFFFFFF, 0.12f));
  SceneObject& fill = AddRectChild(track, "PointBar", {0, 26}, {0, 0.5f});
  // The bar is fixed at its left end and starts with no width. Setting the width through pointBar
  // makes it grow to the right only.
  RectOf(fill).SetPivot({0, 0.5f});
  AddImage(fill, Rounded(13), kit::palette::kAccent);
  panel.pointBar = RectOf(fill);
  kit::Node time = kit::Group(points, "Season", kit::Flow::Row, 10);
  time.Height(46);
  kit::Icon(time, kit::icons::kClock, 34, kit::palette::kTextMuted).Width(40);
  kit::Node finish = kit::Value(time, "FinishTime", "", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  finish.Grow();
  finish.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
  panel.ztfinishTime = finish.object.Get<Text>();

  // The button has no caption of its own, since its label and price are laid out by hand as two
  // lines inside it.
  kit::ButtonNode skipButton = kit::Button(header, "", kit::Secondary);
  skipButton.object.SetName("SkipLevelButton");
  skipButton.Width(270);
  AddFlow(skipButton.object, kit::Flow::Column, 4, {12, 12, 16, 16});
  kit::Label(skipButton, "SKIP LEVEL", kit::metrics::kBodySize).Height(50).object.Require<Text>().alignment =
      TextAnchor::MiddleCenter;
  kit::Node price = kit::Group(skipButton, "Price", kit::Flow::Row, 6);
  price.Height(50);
  kit::Group(price, "Space").Grow();
  kit::Icon(price, kit::icons::kGold, 34, kit::palette::kGold).Width(40);
  skip.goldPrice =
      kit::Value(price, "Amount", "", kit::metrics::kBodySize, kit::palette::kGold).Width(90).object.Get<Text>();
  kit::Group(price, "Space").Grow();
  skip.skipLevelButton = skipButton.button;
  // The click only asks. GivePassPoint is bound to the YES of the question that AddPopups builds.
  skipButton.OnClick(skip, &PassSkipLevelSystem::AskSkipLevel);

  kit::Node goldSlot = kit::Group(header, "GoldPass", kit::Flow::Column);
  goldSlot.Width(330);
  kit::ButtonNode activate = kit::Button(goldSlot, "GOLD PASS", kit::Primary, kit::icons::kGold);
  activate.Grow();
  // Here too the click asks first, and ActivateGoldPass is bound to the YES.
  activate.OnClick(panel, &PassSystemController::AskGoldPass);
  panel.activateButton = activate.object;
  kit::Node held = kit::Panel(goldSlot, "GoldPassActive", kit::Flow::Row);
  held.Grow();
  kit::Icon(held, kit::icons::kCheck, 40, kit::palette::kGold).Width(50);
  kit::Label(held, "GOLD PASS ACTIVE", kit::metrics::kBodySize, kit::palette::kGold).Grow();
  // The notice and the activate button share the slot. The button shows first, and the controller
  // has references to both so that it can swap them.
  held.object.SetActive(false);
  panel.buyedZTpass = held.object;
}

/// The two tracks of thirty cells, the gift bar between them, in a list that scrolls sideways.
void AddTracks(kit::Node& body, PassSystemController& panel) {
  kit::ListNode list = kit::ScrollList(body, "Tracks", kit::Flow::Row);
  list.Grow();
  // 25 on each side and 30 columns of 170 make 5150.
  const float width = kTrackLeft * 2 + kColumn * kLevels;
  SceneObject& tracks = AddRectChild(list.content, "Cells", {width, 560});
  // The size is also asked of the layout, so that the scrolling content takes the full width of
  // the cells.
  AskSize(tracks, {width, 560});
  for (const bool gold : {false, true}) {
    SceneObject& label = AddRectChild(tracks, gold ? "GoldLabel" : "FreeLabel", {200, 40}, {0, 1});
    RectOf(label).SetPivot({0, 1});
    // Each label is 40 high and ends 4 above its cells: FREE goes from -4 to -44 over cells at
    // -48, GOLD from -300 to -340 over cells at -344.
    RectOf(label).SetAnchoredPosition({kTrackLeft + 10, gold ? -300.0f : -4.0f});
    AddText(label, gold ? "GOLD" : "FREE", kit::metrics::kSmallSize,
            gold ? kit::palette::kGold : kit::palette::kTextMuted, true, TextAnchor::MiddleLeft);
  }
  SceneObject& strip = AddRectChild(tracks, "GiftTrack", {width, 14}, {0, 1});
  RectOf(strip).SetPivot({0, 0.5f});
  // The strip's middle is at -272, so it covers -265 to -279. That lies between the free cells,
  // which end at -258, and the GOLD label at -300.
  RectOf(strip).SetAnchoredPosition({0, -272});
  AddImage(strip, Rounded(7), Color::Hex(0xFFFFFF, 0.10f));
  SceneObject& bar = AddRectChild(strip, "GiftBar", {0, 14}, {0, 0.5f});
  // Fixed on the left with no width, like the point bar, so the controller sets progress by the
  // width alone.
  RectOf(bar).SetPivot({0, 0.5f});
  AddImage(bar, Rounded(7), kit::palette::kAccent);
  panel.giftBar = RectOf(bar);
  for (int i = 0; i < kLevels; ++i) {
    // The first cell's middle is at 25 + 85 = 110, the next at 280 and the last at 25 + 170 * 29.5
    // = 5040. The last cell's right edge, 5115, stays within the 5150.
    const float x = kTrackLeft + kColumn * (static_cast<float>(i) + 0.5f);
    // Both lists are filled in the same step, so index i is level i + 1 in the free and in the
    // gold track.
    panel.normalGiftObjs.push_back(AddGiftCell(tracks, "Free" + std::to_string(i + 1), {x, -48}, false));
    panel.goldGiftObjs.push_back(AddGiftCell(tracks, "Gold" + std::to_string(i + 1), {x, -344}, true));
  }
}

void AddPassScreen(MainMenu& menu) {
  SceneObject& services = menu.canvas.AddChild("PassServices");
  PassBaseInfos& info = services.Add<PassBaseInfos>();
  for (int i = 0; i < 4; ++i)
    info.goldpassBg.push_back(Resources::Load<Sprite>("Sprites/PassSprites/goldbg" + std::to_string(i)));
  // One size for each background, in the same order as the sprites loaded above.
  info.goldpassBgSize = {{4, 4}, {6, 6}, {8, 8}, {2, 2}};
  std::vector<PassGiftType> kinds;
  std::vector<PassGiftPositionSize> layouts;
  // Goes through the kinds by number and takes `ring` as the last one. A kind added after it would
  // get no layout unless this limit moves too.
  for (int kind = 0; kind <= static_cast<int>(PassGiftType::ring); ++kind) {
    kinds.push_back(static_cast<PassGiftType>(kind));
    // Kind and layout are added together, so the two lists passed to SetData have the same length
    // and match by index.
    layouts.push_back({{96, 96}, {0, 8, 0}});
  }
  info.giftPosSize.SetData(kinds, layouts);
  PassGiftManager& gifts = services.Add<PassGiftManager>();
  gifts.player = services.Add<AudioSource>();
  // The horns "3" and "5" share one sound clip.
  for (const char* horn : {"3", "5"}) gifts.hornGifts[horn] = Resources::Load<AudioClip>("Audios/OVSoundhorndeneme");

  kit::ModalNode screen = kit::Modal(menu.screens, "ZentaroPass", "ZENTAROPASS", {1820, 960});
  // On the services, which stay active, so that the menu's pass button is filled while the panel is hidden.
  PassSystemController& panel = services.Add<PassSystemController>();
  PassSkipLevelSystem& skip = services.Add<PassSkipLevelSystem>();
  // The shared info refers to both systems, and the panel refers back to the info, so all three
  // must exist before this point.
  info.passSkipLevelSystem = skip;
  info.passSystemController = panel;
  panel.info = info;
  panel.ztPassMainObject = screen.root;
  // The popups need the panel and the skip system, because their YES buttons call them.
  panel.popups = AddPopups(menu, panel, skip);
  AddHeader(screen, panel, skip);
  AddTracks(screen, panel);
  panel.loginPanel = AddInfo(menu, "PassLogin", "ZENTAROPASS",
                             "The pass needs the connection to the game's server. Please try again in a moment.");

  // The menu's pass button: time left in the season and how far the player has come.
  kit::ButtonNode open = kit::Button(menu.mainButtons, "", kit::Secondary);
  open.object.SetName("ZentaroPassButton");
  open.Size({360, 110});
  AddFlow(open.object, kit::Flow::Column, 2, {18, 10, 18, 10});
  kit::Node name = kit::Group(open, "Name", kit::Flow::Row, 10);
  name.Height(40);
  kit::Group(name, "Space").Grow();
  kit::Icon(name, kit::icons::kStar, 34, kit::palette::kAccent).Width(38);
  AddText(kit::Group(name, "Label").Width(230), "ZENTAROPASS", kit::metrics::kBodySize, kit::palette::kAccent, true);
  kit::Group(name, "Space").Grow();
  kit::Node left = kit::Group(open, "TimeLeft", kit::Flow::Row, 8);
  left.Height(30);
  kit::Group(left, "Space").Grow();
  panel.ztPassEndDateDay = kit::Value(left, "Days", "", kit::metrics::kSmallSize).Width(90).object.Get<Text>();
  panel.ztPassEndDateHour = kit::Value(left, "Hours", "", kit::metrics::kSmallSize).Width(90).object.Get<Text>();
  kit::Group(left, "Space").Grow();
  kit::Node progress = kit::Group(open, "Progress", kit::Flow::Row);
  progress.Height(10);
  kit::Group(progress, "Space").Grow();
  SceneObject& track = AddRectChild(progress, "Track", {70, 10});
  // The track asks for 70 and does not grow, so the small bar has a known full width.
  AskSize(track, {70, 10}, {0, -1});
  kit::Group(progress, "Space").Grow();
  AddImage(track, Rounded(5), Color::Hex(0xFFFFFF, 0.12f)).raycastTarget = false;
  SceneObject& fill = AddRectChild(track, "Bar", {0, 10}, {0, 0.5f});
  RectOf(fill).SetPivot({0, 0.5f});
  AddImage(fill, Rounded(5), kit::palette::kAccent).raycastTarget = false;
  // The controller gets the bar's rectangle and fills it by setting the width, as in the panel's
  // header.
  panel.menuLoadingBar = RectOf(fill);

  open.OnClick(panel, &PassSystemController::OpenPassPanel, 0);
  // The controller opens the pass panel itself, so this is how the menu's states hear of it.
  // `states` is copied into the handler and tested, so the handler does not depend on the `menu`
  // parameter after this call.
  panel.shown.Bind([states = menu.states](bool shown) {
    if (!states) return;
    constexpr int kState = static_cast<int>(MenuPanelState::inapp);
    if (shown) {
      states->OpenPanel(kState);
    } else {
      states->ClosePanel(kState);
    }
  });
  // Closing goes through the controller, just as opening does, so it knows whether its panel is
  // up.
  screen.close.OnClick(panel, &PassSystemController::ClosePassPanel);
  // Only the panel is hidden. The services object stays active, and with it the controller behind
  // the menu's button.
  screen.root.SetActive(false);
}

}  // namespace

// The pictures are registered first, because AddPassScreen loads the gold backgrounds by name
// while it builds.
void AddSeasonPass() {
  AddGiftPictures();
  AddMainMenuFeature("SeasonPass", AddPassScreen);
}

}  // namespace zt
