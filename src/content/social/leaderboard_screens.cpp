/*
 * Builds the leaderboard widgets of the main menu and hands them to the game's components, which
 * fill them with data. There are two separate boards: the online screen's panel, run by
 * LeaderboardHandler, and a weekly holder with pages for this week and last week, run by
 * LeaderboardManagers and LastLeaderboardManagers. A screen of score tables and a popup for the
 * weekly prize complete the set. AddLeaderboards registers the row builders as templates first and
 * the menu feature after them, because building the online panel already loads and instantiates a
 * row. Rows are matched by name, so a name must agree wherever it is used.
 */
#include "content/social/leaderboard_screens.h"

#include <string>

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "content/online/online_play.h"
#include "engine/render/sprite.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/social/leaderboard_layout.h"
#include "game/social/leaderboard_managers.h"
#include "game/social/leaderboard_reward_popup.h"
#include "game/social/ov_share.h"
#include "game/social/score_manager.h"
#include "game/ui/widgets/empty_list_hint.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

// This name and the next differ only in the case of one letter, "Leaderboard" against
// "LeaderBoard", yet they stand for rows with different parts and components. Mixing them up gives
// a row that lacks what its board expects.
constexpr const char* kBoardRow = "LeaderboardItem";   ///< The online panel's row, copied per row.
constexpr const char* kSliderRow = "LeaderBoardItem";  ///< The info box's row and its pool.
constexpr const char* kWinnerRow = "LastLeaderboardItem";
constexpr const char* kScoreRow = "ScoreTableRow";
// Used for the rect and for the size asked of the layout, so that both agree.
constexpr float kRowHeight = 76;
/// Where the own row's name starts, right of a short rank ("#1"); a longer rank pushes it on.
constexpr float kOwnNameStart = 48;

// Registration and loading both go through here, so the two paths cannot drift apart:
// "ScoreTableRow" gives "Prefabs/UIElements/ScoreTableRow".
std::string RowPath(std::string_view name) { return "Prefabs/UIElements/" + std::string(name); }

// For names, ranks and numbers, which the translation must not treat as phrases. An empty
// reference or a text without LangText is accepted and left as it is.
void Untranslated(const Ref<Text>& text) {
  if (!text) return;
  if (Ref<LangText> lang = text->Object().Get<LangText>()) lang->ignore = true;
}

// A text column of a row. A negative width means "take what is left": -1 asks for no width of its
// own and a stretch of 1, while 120 asks for 120 and no stretch. A row normally gives its name
// column the -1, which keeps the columns to its right lined up from row to row.
Ref<Text> Cell(SceneObject& row, const char* name, float width, Color color, TextAnchor alignment,
               int size = kit::metrics::kSmallSize) {
  Ref<Text> text = Literal(row, name, size, color, alignment);
  AskSize(text->Object(), {width, -1}, {width < 0 ? 1.0f : -1.0f, -1});
  Untranslated(text);
  return text;
}

// Unlike kit::Icon, which draws a glyph, this makes an empty picture whose sprite is set later. It
// asks for a fixed square, so the name beside it does not move when the sprite arrives, and it
// lets taps through to the row.
Ref<Image> Icon(SceneObject& row, const char* name, float size) {
  SceneObject& holder = AddRectChild(row, name, {size, size});
  AskSize(holder, {size, size});
  Image& image = AddImage(holder, {}, colors::kWhite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// The common base of the rows here: a rounded panel with a horizontal layout, to which the
// builders add cells from left to right. The order of those calls is therefore the order of the
// columns. Only the height is fixed; the width of 0 leaves that to the list.
void RowFrame(SceneObject& root, Color color = kit::palette::kRaised) {
  RectOf(root).SetSizeDelta({0, kRowHeight});
  AskSize(root, {-1, kRowHeight});
  AddImage(root, Rounded(14), color);
  AddFlow(root, kit::Flow::Row, 14, {16, 8, 16, 8});
  root.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleLeft;
}

/// A row of the online panel: "Rank", "userIcon", "username", the club badge under "profil"/"gc", and "score".
void BuildBoardRow(SceneObject& root) {
  RowFrame(root, colors::kWhite);
  root.Get<Image>()->color = kit::palette::kRaised;
  // The frame has to catch the taps for the button, because the background laid over it lets them
  // through.
  root.Get<Image>()->raycastTarget = true;
  StyleStates(root.Add<Button>());  // opens the player's profile
  LeaderboardReferences& parts = root.Add<LeaderboardReferences>();
  SceneObject& back = AddStretchedChild(root, "Background");
  // A child of a horizontal layout would get a column of its own; ignoring the layout lets the
  // background stretch over the whole row. It is added before the cells so that it is drawn behind
  // them.
  back.GetOrAdd<LayoutElement>().ignoreLayout = true;
  parts.backgroundImage = AddImage(back, Rounded(14), colors::kWhite);
  parts.backgroundImage->raycastTarget = false;
  // Two faint white tints, 3% and 9% opaque, that lie over the frame's colour instead of replacing
  // it.
  parts.defaultColor = Color::Hex(0xFFFFFF, 0.03f);
  parts.backgroundColor = Color::Hex(0xFFFFFF, 0.09f);
  parts.rankText = Cell(root, "Rank", 90, kit::palette::kAccent, TextAnchor::MiddleCenter, kit::metrics::kBodySize);
  parts.profilIcon = Icon(root, "userIcon", 56);
  // The name and the score are not kept in a field of `parts`, so their object names are what
  // identifies them.
  Cell(root, "username", -1, kit::palette::kText, TextAnchor::MiddleLeft, kit::metrics::kBodySize);
  // The slot stays active at its 44 width and just the badge inside is hidden, so the name and
  // score columns stay in line whether or not a player has the badge.
  SceneObject& profil = AddRectChild(root, "profil", {44, 44});
  AskSize(profil, {44, 44});
  SceneObject& gc = AddStretchedChild(profil, "gc");
  SceneObject& badge = AddStretchedChild(gc, "ClubBadge");
  kit::Icon(badge, kit::icons::kStar, 36, kit::palette::kGold).Place({0.5f, 0.5f});
  badge.SetActive(false);
  Cell(root, "score", 200, kit::palette::kText, TextAnchor::MiddleRight, kit::metrics::kBodySize);
}

/// A row of the info box's board: position, icon, name and points.
void BuildSliderRow(SceneObject& root) {
  RowFrame(root);
  // The component sits on the row's root and gets direct references to its cells, so the cell
  // names can change here without breaking it.
  LeaderBoardItem& item = root.Add<LeaderBoardItem>();
  item.poss = Cell(root, "Position", 56, kit::palette::kAccent, TextAnchor::MiddleCenter);
  item.profileIcon = Icon(root, "Icon", 48);
  item.nickName = Cell(root, "Name", -1, kit::palette::kText, TextAnchor::MiddleLeft);
  item.expCount = Cell(root, "Points", 120, kit::palette::kTextMuted, TextAnchor::MiddleRight);
}

/// A winner of last week: place, icon, name and the prize (a car, gold or cash).
void BuildWinnerRow(SceneObject& root) {
  RowFrame(root);
  LastLeaderboardItem& item = root.Add<LastLeaderboardItem>();
  item.possL = Cell(root, "Position", 56, kit::palette::kAccent, TextAnchor::MiddleCenter);
  item.playerIcon = Icon(root, "Icon", 48);
  item.nickName = Cell(root, "Name", -1, kit::palette::kText, TextAnchor::MiddleLeft);
  // Car, gold and cash lie over each other in this one area of 150 by 60. Showing two of them at
  // once would overlap them.
  SceneObject& prize = AddRectChild(root, "Prize", {150, 60});
  AskSize(prize, {150, 60});
  LeaderboardGiftItem& gift = prize.Add<LeaderboardGiftItem>();
  // The row reaches its prize through this link, as the gift component lives on the child and not
  // on the root.
  item.giftHandler = gift;
  SceneObject& car = AddStretchedChild(prize, "Car");
  gift.carObj = car;
  gift.carImg = AddImage(car, {}, colors::kWhite);
  gift.carImg->preserveAspect = true;
  // One pass per currency, with `gold` choosing the name, icon, colour and the fields to fill.
  // Each block takes 34 for the icon, 6 for the gap and 100 for the amount, 140 in all, which fits
  // the 150 of the prize area; the rest stays free on the left.
  for (const bool gold : {true, false}) {
    kit::Node block = kit::Group(prize, gold ? "Gold" : "Cash", kit::Flow::Row, 6);
    RectOf(block.object).SetAnchors({0, 0}, {1, 1});
    RectOf(block.object).SetSizeDelta({0, 0});
    block.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleRight;
    kit::Icon(block, gold ? kit::icons::kGold : kit::icons::kCash, 30, gold ? kit::palette::kGold : kit::palette::kCash)
        .Width(34);
    Ref<Text> amount =
        Cell(block, "Amount", 100, gold ? kit::palette::kGold : kit::palette::kCash, TextAnchor::MiddleRight);
    (gold ? gift.goldObj : gift.cashObj) = block.object;
    (gold ? gift.goldTxt : gift.cashTxt) = amount;
  }
  // A new row shows no prize until one of the blocks is activated.
  for (const Ref<SceneObject>& block : {gift.carObj, gift.goldObj, gift.cashObj}) block->SetActive(false);
}

/// A score table's line: its name and the score stored for it.
void BuildScoreRow(SceneObject& root) {
  // This row has no component of its own, so its two cells are told apart by their names.
  RowFrame(root);
  Cell(root, "Name", -1, kit::palette::kText, TextAnchor::MiddleLeft, kit::metrics::kBodySize);
  Cell(root, "Score", 240, kit::palette::kAccent, TextAnchor::MiddleRight, kit::metrics::kBodySize);
}

/// A tab of the info box's board, tinted by the box's own tab colours when chosen.
kit::ButtonNode SmallTab(SceneObject& row, const char* name, std::string_view caption) {
  // `name` is the object's name and `caption` what the player reads. As the tabs grow, they share
  // the width of their row.
  kit::ButtonNode tab = kit::Button(row, caption, kit::Secondary);
  tab.object.SetName(name);
  tab.Grow();
  return tab;
}

// A scrolling list with a line of text for when it has no rows. EmptyListHint gets the list's
// content to watch and the hint to show, so the callers need to do nothing when rows come and go.
// They mostly need `content`, the object that the rows go under.
kit::ListNode Rows(SceneObject& parent, std::string name, std::string_view empty) {
  kit::ListNode list = kit::ScrollList(parent, std::move(name));
  list.Grow();
  kit::Node hint = kit::Label(list, empty, kit::metrics::kSmallSize, kit::palette::kTextMuted);
  // Keeps a layout from placing the hint, which would undo the stretch set next.
  hint.object.GetOrAdd<LayoutElement>().ignoreLayout = true;
  // As wide as the list, so that a long line shrinks to fit it.
  RectOf(hint.object).Stretch({16, 0, 16, 0});
  hint.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  // The first sibling is drawn first, so anything else in the list lies over the hint.
  hint.object.MoveToFirstSibling();
  EmptyListHint& shown = list.object.Add<EmptyListHint>();
  shown.rows = list.content;
  shown.hint = hint.object;
  return list;
}

/// The info box's weekly board: THIS WEEK with the player's own place, LAST WEEK with the winners and their prizes.
void BuildLeaderboardHolder(SceneObject& root) {
  RectTransform& rect = RectOf(root);
  // Anchored to the corners of whatever it is placed in, with no size difference: it takes the
  // size of its parent.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  kit::Stack(root, kit::Flow::Column, 8);
  kit::Node tabs = kit::Group(root, "WeekTabs", kit::Flow::Row, 8);
  tabs.Height(52);
  kit::ButtonNode thisWeek = SmallTab(tabs, "ThisWeekButton", "THIS WEEK");
  kit::ButtonNode lastWeek = SmallTab(tabs, "LastWeekButton", "LAST WEEK");
  // A free group arranges nothing, so both weeks stretch over the same area and one has to be
  // hidden while the other is shown.
  SceneObject& pages = kit::Group(root, "WeekPages", kit::Flow::Free).Grow().object;
  // The player's own line over this week's rows.
  SceneObject& week = AddStretchedChild(pages, "ThisWeek");
  kit::Stack(week, kit::Flow::Column, 6);
  // Sits on the root, above both pages, and so stays active whichever of them is shown; it holds
  // both page objects and both tab buttons.
  LeaderboardManagers& board = root.Add<LeaderboardManagers>();
  board.thisWeekBtn = thisWeek.button;
  board.LastWeekBtn = lastWeek.button;
  board.thisWeekObj = week;
  // A pool's name and not a template: AddLeaderboardMenu creates the pool under the same constant,
  // and the two must match.
  board.itemPrefab = kSliderRow;
  kit::Node you = kit::Panel(week, "You", kit::Flow::Row, {-1, 64});
  you.Height(64);
  you.object.Require<HorizontalLayout>().padding = {14, 14, 6, 6};
  you.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleLeft;
  board.youPos = Cell(you, "Position", 56, kit::palette::kAccent, TextAnchor::MiddleCenter);
  board.youIcon = Icon(you, "Icon", 44);
  // The width of -1 lets the name take what the 56 of the position, 44 of the icon, 90 of the
  // level and 100 of the points leave over, less the gaps.
  board.youName = Cell(you, "Name", -1, kit::palette::kText, TextAnchor::MiddleLeft);
  board.lvl = Cell(you, "Level", 90, kit::palette::kTextMuted, TextAnchor::MiddleRight);
  board.thisWeekExp = Cell(you, "Points", 100, kit::palette::kAccent, TextAnchor::MiddleRight);
  board.grid = Rows(week, "Rows", "Nobody has points this week yet.").content;
  SceneObject& last = AddStretchedChild(pages, "LastWeek");
  kit::Stack(last, kit::Flow::Column, 6);
  // Lives on the last week's page itself, which starts inactive, and not on the root like the
  // component for this week.
  LastLeaderboardManagers& winners = last.Add<LastLeaderboardManagers>();
  winners.itemPrefeb = kWinnerRow;
  winners.grid = Rows(last, "Rows", "No winners yet: the first week is still running.").content;
  // Where the player stands this week, under last week's winners. The name follows the rank, however long it is.
  kit::Node mine = kit::Panel(last, "OwnPosition", kit::Flow::Row, {-1, 56});
  mine.Height(56);
  mine.object.Require<HorizontalLayout>().padding = {14, 14, 4, 4};
  // The rank takes the free width of the row, so a long one is not cut off by a fixed column.
  Ref<Text> rank = Cell(mine, "rank", -1, kit::palette::kAccent, TextAnchor::MiddleLeft);
  Cell(mine, "score", 120, kit::palette::kAccent, TextAnchor::MiddleRight);
  // The name is kept out of the layout because it has to move with the rank's text. With the pivot
  // on its left edge, its x is where the name begins: 48 at the start, which leaves 34 for the
  // rank after the panel's padding of 14.
  SceneObject& user = AddRectChild(mine, "UserInfo", {300, 48}, {0, 0.5f});
  user.GetOrAdd<LayoutElement>().ignoreLayout = true;
  RectOf(user).SetPivot({0, 0.5f});
  RectOf(user).SetAnchoredPosition({kOwnNameStart, 0});
  Ref<Text> name = Literal(user, "username", kit::metrics::kSmallSize, kit::palette::kText, TextAnchor::MiddleLeft);
  RectOf(name->Object()).Stretch();
  Untranslated(name);
  mine.object.Add<OwnerLeaderboardData>();
  // Gets the rank and the block to move; without both it has nothing to follow or nothing to
  // place.
  localRank& follow = mine.object.Add<localRank>();
  follow.rank = rank;
  follow.userInf = user;
  // Hidden at the end, once its parts are built and linked, so that the holder opens on this week.
  last.SetActive(false);
  board.lastWeekObj = last;
}

// A number over its unit, in a fixed 110, so that the countdown does not shift as the digits
// change. It reads "00" until the board writes to it. The unit stays open to translation; just the
// number is shut out of it.
Ref<Text> Counter(SceneObject& parent, const char* name, std::string_view unit) {
  kit::Node cell = kit::Group(parent, name, kit::Flow::Column, 0);
  cell.Width(110);
  Ref<Text> value = kit::Value(cell, "Value", "00", kit::metrics::kHeadingSize, kit::palette::kText).object.Get<Text>();
  Untranslated(value);
  kit::Label(cell, unit, kit::metrics::kSmallSize, kit::palette::kTextMuted);
  return value;
}

// The counterpart of Counter for the points: the caption stands above the value, and the cell
// grows where Counter keeps a fixed width, since a total can have many digits.
Ref<Text> Figure(SceneObject& parent, const char* name, std::string_view caption) {
  kit::Node cell = kit::Group(parent, name, kit::Flow::Column, 0);
  cell.Grow();
  kit::Label(cell, caption, kit::metrics::kSmallSize, kit::palette::kTextMuted);
  Ref<Text> value =
      kit::Value(cell, "Value", "0", kit::metrics::kHeadingSize, kit::palette::kAccent).object.Get<Text>();
  Untranslated(value);
  return value;
}

/// A page of the gift panel: an icon, a heading and a line of text, with its action below.
kit::Node GiftPage(SceneObject& pages, const char* name, char32_t icon, std::string_view heading,
                   std::string_view text) {
  SceneObject& page = AddStretchedChild(pages, name);
  kit::Stack(page, kit::Flow::Column, 16);
  page.Require<VerticalLayout>().childAlignment = TextAnchor::MiddleCenter;
  // One half of the vertical centring: the caller adds its button and then a second growing spacer
  // below. Without that one the content would sink to the bottom of the page.
  kit::Spacer(page).Grow();
  kit::Icon(page, icon, 96, kit::palette::kAccent).Height(110);
  for (kit::Node line : {kit::Label(page, heading, kit::metrics::kHeadingSize),
                         kit::Label(page, text, kit::metrics::kBodySize, kit::palette::kTextMuted)}) {
    line.Height(60);
    line.object.Get<Text>()->alignment = TextAnchor::MiddleCenter;
  }
  // Wraps the page itself, so what the caller adds next lands under the two lines of text.
  return {page};
}

/// The gift panel's tabs over the board: the board itself, the free gifts and rating the game. Gives the board's
/// page, which the board fills.
kit::Node AddGiftTabs(MainMenu& menu, kit::ModalNode& modal) {
  // Goes on the modal's root, beside the other components of the panel, and outlives any change of
  // page.
  LeaderPanelHandler& tabs = modal.root.Add<LeaderPanelHandler>();
  tabs.normalTextColor = kit::palette::kTextMuted;
  tabs.selectedTextColor = kit::palette::kText;
  kit::Node bar = kit::Group(modal, "Tabs", kit::Flow::Row, 12);
  bar.Height(68);
  // The three pages lie over each other here, and the tabs decide which one is active.
  SceneObject& pages = kit::Group(modal, "Pages", kit::Flow::Free).Grow().object;
  SceneObject& board = AddStretchedChild(pages, "Board");
  kit::Stack(board, kit::Flow::Column, kit::metrics::kGap);
  kit::Node gifts = GiftPage(pages, "FreeGifts", kit::icons::kGift, "GIFTS WAIT FOR YOU",
                             "A free chest opens every 8 hours.");
  kit::ButtonNode see = kit::Button(gifts, "SEE GIFTS", kit::Primary, kit::icons::kGift);
  see.Width(420);
  // Closes this panel and then presses the menu's own free gifts button, so the gifts open the
  // same way from both places. The references are tested before use, and the button is looked up
  // at the click and not now, so it may be added to the menu after this page is built.
  see.OnClick([buttons = Ref<SceneObject>(menu.mainButtons), panel = Ref<SceneObject>(&modal.root)] {
    if (panel) panel->SetActive(false);
    if (!buttons) return;
    if (Ref<SceneObject> open = buttons->Find("FreeGiftsButton")) {
      if (Ref<Button> button = open->Get<Button>()) button->Click();
    }
  });
  kit::Spacer(gifts).Grow();
  kit::Node rate = GiftPage(pages, "RateGame", kit::icons::kStar, "ENJOYING ZENTARO?",
                            "Tell other drivers what you think of the game.");
  WarningGift& vote = rate.object.Add<WarningGift>();
  kit::ButtonNode voteButton = kit::Button(rate, "VOTE FOR 500", kit::Primary, kit::icons::kStar);
  voteButton.Width(420);
  voteButton.OnClick(vote, &WarningGift::Gift);
  kit::Spacer(rate).Grow();
  // In the order of `LeaderboardPanelSelection`.
  const std::pair<const char*, std::string_view> captions[] = {
      {"BoardTab", "LEADERBOARD"}, {"GiftsTab", "FREE GIFTS"}, {"RateTab", "RATE US"}};
  // Runs parallel to `captions`: the first caption opens the first page. A new tab needs an entry
  // in both arrays and a higher loop limit.
  const Ref<SceneObject> shown[] = {board, gifts.object, rate.object};
  for (int i = 0; i < 3; ++i) {
    SceneObject& tab = AddRectChild(bar, captions[i].first, {300, 68});
    AskSize(tab, {-1, 68}, {1, -1});
    Image& background = AddImage(tab, Rounded(16), kit::palette::kRaised);
    background.raycastTarget = true;
    SceneObject& marker = AddRectChild(tab, "Selected", {0, 5}, {0.5f, 0});
    // The underline spans the middle 80% of the tab whatever its width: on a tab 400 wide it is
    // 320 wide, with 40 free on each side. The size of {0, 5} adds nothing to that width and makes
    // it 5 high.
    RectOf(marker).SetAnchors({0.1f, 0}, {0.9f, 0});
    RectOf(marker).SetPivot({0.5f, 0});
    RectOf(marker).SetSizeDelta({0, 5});
    AddImage(marker, Rounded(2), kit::palette::kAccent);
    SceneObject& label = AddStretchedChild(tab, "Label");
    Text& caption = AddText(label, captions[i].second, kit::metrics::kBodySize, tabs.normalTextColor, true);
    caption.raycastTarget = false;
    Button& button = tab.Add<Button>();
    button.targetWidget = background;
    StyleStates(button);
    // The index bound here is also the tab's place in `tabs.panels`, because the entries are
    // pushed in the same loop. Reordering one without the other would open the wrong page.
    button.onClick.Bind(tabs, &LeaderPanelHandler::ChagePanel, i);
    tabs.panels.push_back({caption, marker, shown[i]});
    // No tab is chosen while building: markers and pages all start hidden until LeaderPanelHandler
    // selects one.
    marker.SetActive(false);
    shown[i]->SetActive(false);
  }
  tabs.bg = bar.object;
  return {board};
}

/// What the week's points are, said on the board itself.
constexpr const char* kWhatCounts = "Points are the experience earned this week; gold does not count.";

/// The online screen's LEADERBOARD: the week's countdown and figures, the rows, and the player's own row.
void AddBoardPanel(MainMenu& menu, kit::Node& modes) {
  kit::ModalNode modal = kit::Modal(menu.screens, "LeaderboardPanel", "WEEKLY LEADERBOARD", {1400, 980});
  if (Ref<SceneObject> frame = modal.root.Find("Panel")) frame->Add<LeaderboardSlider>();
  // From here on `panel` is the page under the LEADERBOARD tab, so what is added to it disappears
  // with that tab, while components on `modal.root` stay with the whole screen.
  kit::Node panel = AddGiftTabs(menu, modal);
  LeaderboardHandler& board = modal.root.Add<LeaderboardHandler>();
  // Works because AddLeaderboards has registered this path before the menu feature runs.
  board.leaderboardItem = Resources::Load<Template>(RowPath(kBoardRow));
  // The reset caption takes 160, the four counters 440 and the six gaps 108, together 708. The two
  // figures share what remains of the panel's 1400 after its padding.
  kit::Node top = kit::Group(panel, "Top", kit::Flow::Row, 18);
  top.Height(110);
  kit::Node reset = kit::Group(top, "Reset", kit::Flow::Column, 2);
  reset.Width(160);
  kit::Label(reset, "NEW WEEK IN", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(40);
  board.DayCount = Counter(top, "Days", "DAYS");
  board.HourCount = Counter(top, "Hours", "HOURS");
  board.MinuteCount = Counter(top, "Minutes", "MINUTES");
  board.SecondCount = Counter(top, "Seconds", "SECONDS");
  board.ThisWeekXp = Figure(top, "ThisWeek", "THIS WEEK");
  board.allTimeXp = Figure(top, "AllTime", "ALL TIME");
  kit::Label(panel, kWhatCounts, kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(30);
  kit::ListNode rows = Rows(panel, "Rows", "Nobody has points this week yet.");
  board.grid = rows.content;
  // The player's row comes from the same template as the others but sits below the list and not in
  // it. It therefore stays in view while the list scrolls, and it does not count as a row for the
  // empty hint.
  SceneObject& own = Resources::Load<Template>(RowPath(kBoardRow))->Instantiate(panel);
  own.SetName("OwnRow");
  // An amber tint at 22% sets the player's row apart from the two white tints of the others.
  if (Ref<SceneObject> back = own.Find("Background")) back->Get<Image>()->color = Color::Hex(0xFFB020, 0.22f);
  board.OwnerLeaderBoardItem = own;
  kit::Node actions = kit::Group(panel, "Actions", kit::Flow::Row, 16);
  actions.Height(kit::metrics::kButtonHeight);
  kit::Spacer(actions).Grow();
  ScoreManager& scores = modal.root.Add<ScoreManager>();
  scores.ScoreTables = {{"BestDrift", "drift_best", "drift.best"},
                        {"LongestCityDrive", "city_drive_longest", "city.drive.longest"},
                        {"ParkingRaceWins", "parking_race_wins", "parking.race.wins"}};
  // Needs the score tables' screen to exist already, which is why AddLeaderboardMenu builds it
  // first; otherwise the reference stays empty.
  scores.boardScreen = menu.screens.Find("ScoreTablesPanel");
  kit::ButtonNode all = kit::Button(actions, "ALL SCORES", kit::Secondary, kit::icons::kStar);
  all.Width(360);
  // The cast picks the form without arguments, as the address of an overloaded method is ambiguous
  // by itself.
  all.OnClick(scores, static_cast<void (ScoreManager::*)()>(&ScoreManager::ShowScoreBoard));
  modal.root.SetActive(false);

  kit::ButtonNode open = kit::Button(modes, "LEADERBOARD", kit::Secondary, kit::icons::kStar);
  open.object.SetName("LeaderboardButton");
  menu::OpensScreen(menu, open, modal);
  // The press that opens the panel also asks the board to update, so it does not rely on what was
  // loaded at an earlier opening.
  open.OnClick(board, &LeaderboardHandler::LeaderboardUpdater);
}

/// The score tables' screen: each table's name and the last score stored for it on this device.
void AddScoreTablesPanel(MainMenu& menu) {
  kit::ModalNode panel = kit::Modal(menu.screens, "ScoreTablesPanel", "SCORES", {1000, 760});
  kit::ListNode list = kit::ScrollList(panel, "Tables");
  list.Grow();
  ScoreBoardScreen& screen = panel.root.Add<ScoreBoardScreen>();
  // The screen gets a place for its rows and a template to copy, and no rows are made here.
  screen.rows = list.content;
  screen.row = Resources::Load<Template>(RowPath(kScoreRow));
  panel.root.SetActive(false);
}

void AddRewardPopup(MainMenu& menu) {
  kit::ModalNode popup = kit::Modal(menu.screens, "LeaderboardRewardPopup", "WEEKLY PRIZE", {900, 620});
  LeaderboardRewardPopup& reward = popup.root.Add<LeaderboardRewardPopup>();
  kit::Node title = kit::Label(popup, "", kit::metrics::kBodySize, kit::palette::kText);
  title.Height(64);
  reward.titleTxt = title.object.Get<Text>();
  // The title is written at run time, so the translation has to leave it alone.
  if (Ref<LangText> lang = title.object.Get<LangText>()) lang->ignore = true;
  kit::Node prize = kit::Group(popup, "Prize", kit::Flow::Row, 16);
  prize.Height(200);
  prize.object.Require<HorizontalLayout>().childAlignment = TextAnchor::MiddleCenter;
  // Cash comes first here and gold second, the other way round from the winner's row; the order
  // sets which stands further left. Both holders start hidden, so showing an icon means activating
  // its object and not just giving the image a sprite.
  for (const bool gold : {false, true}) {
    SceneObject& holder = AddRectChild(prize, gold ? "Gold" : "Cash", {110, 110});
    AskSize(holder, {110, 110});
    (gold ? reward.goldIcon : reward.cashIcon) =
        AddImage(holder, Resources::Load<Sprite>(gold ? "Sprites/InApp/gold" : "Sprites/InApp/cash"), colors::kWhite);
    (gold ? reward.goldIcon : reward.cashIcon)->preserveAspect = true;
    holder.SetActive(false);
  }
  SceneObject& car = AddRectChild(prize, "Car", {320, 180});
  AskSize(car, {320, 180});
  reward.carIcon = AddImage(car, {}, colors::kWhite);
  reward.carIcon->preserveAspect = true;
  // With everything visible the row would need 110, 110, 320 and 260 plus three gaps of 16, which
  // makes 848 of the popup's 900. Hidden holders take no room, and the layout centres what is
  // left.
  reward.amountTxt = Cell(prize, "Amount", 260, kit::palette::kText, TextAnchor::MiddleLeft, kit::metrics::kTitleSize);
  kit::Spacer(popup).Grow();
  kit::ButtonNode claim = kit::Button(popup, "CLAIM", kit::Primary, kit::icons::kGift);
  claim.object.SetName("ClaimButton");
  claim.OnClick(reward, &LeaderboardRewardPopup::Claim);
  popup.root.SetActive(false);
}

void AddLeaderboardMenu(MainMenu& menu) {
  // Pools for the two rows that their boards request by name. The online panel's row and the score
  // row need none, as those are loaded as templates.
  for (const char* pool : {kSliderRow, kWinnerRow}) menu::AddPool(menu, pool, 10);
  // Must come before AddBoardPanel, whose ScoreManager looks this screen up by name.
  AddScoreTablesPanel(menu);
  // Without the online modes there is no place for the button, so the board panel is left out
  // altogether; the score tables and the prize popup are built either way.
  if (Ref<SceneObject> modes = menu.screens.Find(kOnlineModesPath)) {
    kit::Node grid{*modes};
    AddBoardPanel(menu, grid);
  }
  AddRewardPopup(menu);
}

}  // namespace

// Nothing is built at this point: the builders run when a template is instantiated, and the
// feature when the menu is made. The holder has its own path outside the one RowPath gives, so
// whoever loads it must use that string exactly.
void AddLeaderboards() {
  Resources::RegisterTemplate(RowPath(kBoardRow), BuildBoardRow);
  Resources::RegisterTemplate(RowPath(kSliderRow), BuildSliderRow);
  Resources::RegisterTemplate(RowPath(kWinnerRow), BuildWinnerRow);
  Resources::RegisterTemplate(RowPath(kScoreRow), BuildScoreRow);
  Resources::RegisterTemplate("Prefabs/LeaderboardHolder", BuildLeaderboardHolder);
  AddMainMenuFeature("Leaderboards", AddLeaderboardMenu);
}

}  // namespace zt
