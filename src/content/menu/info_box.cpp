/*
 * Builds the menu's information box and wires its tabs to a SliderHandler, which switches the
 * pages. AddMenuInfoBox only registers things; AddInfoBox runs later, each time the main menu is
 * built. It creates tabs and pages, hands them to the handler, binds the clicks and finally sets
 * the opening state by hand, since no tab has been pressed yet. The clan board is a separate
 * template, found by its path when it is needed.
 */
#include "content/menu/info_box.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/base/color.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_trigger.h"
#include "engine/widgets/image.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "engine/widgets/widget.h"
#include "game/online/freeroam/camera_touch_tools.h"
#include "game/social/clan_leaderboard.h"
#include "game/social/leaderboard_managers.h"
#include "game/ui/menu/info_slider.h"
#include "game/ui/menu/menu_camera.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {
namespace {

using kit::parts::AddImage;
using kit::parts::AddText;

constexpr Vec2 kBoxSize{600, 540};
// The tabs are built with these two colours and the handler gets the same ones as its normal
// state, so an unselected tab looks alike before and after the first switch.
constexpr Color kTabColor = kit::palette::kRaised;
constexpr Color kTabTextColor = kit::palette::kTextMuted;

/// A tab: a rounded image with its caption as the first child, as the info box tints them.
Button& Tab(SceneObject& row, std::string name, std::string_view caption) {
  SceneObject& tab = AddRectChild(row, std::move(name), {160, 64});
  // The flexible width of 1 lets the tabs of a row share its width equally instead of keeping the
  // 160 units above.
  kit::parts::AskSize(tab, {-1, -1}, {1, -1});
  // The image takes the pointer for the whole tab, and the caption below is left out so that it
  // does not get in the way.
  AddImage(tab, kit::parts::Rounded(14), kTabColor).raycastTarget = true;
  kit::parts::FitToCaption(tab, {12, 12, 0, 0});
  SceneObject& label = AddRectChild(tab, "Label");
  AddText(label, caption, kit::metrics::kSmallSize, kTabTextColor, true).raycastTarget = false;
  Button& button = tab.Add<Button>();
  kit::parts::StyleStates(button);
  return button;
}

/// The clan leaderboard page: a status line over the rows, which come from the pool of clan rows.
void BuildClanLeaderboardHolder(SceneObject& root) {
  RectTransform& rect = RectOf(root);
  // Full anchors with no size delta make the board fill whatever holder it is placed in.
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, 0});
  kit::Stack(root, kit::Flow::Column, 10);
  ClanLeaderboardManager& board = root.Add<ClanLeaderboardManager>();
  kit::Node status = kit::Label(root, "Loading…", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  status.Height(40);
  // With the cache check off, the label is translated from each new text, which a status line
  // needs once it moves on from its first words.
  if (Ref<LangText> lang = status.object.Get<LangText>()) lang->checkForCache = false;
  board.status = status.object.Get<Text>();
  kit::ListNode rows = kit::ScrollList(root, "Rows");
  rows.Grow();
  // New rows belong in the scrolled content, not in the list object around it, or they would not
  // scroll.
  board.kaydirmaliPanel = rows.content;
}

/// A fixed page: an icon, a heading and a line of text, with an action below.
SceneObject& InfoPage(SceneObject& pages, std::string name, char32_t icon, std::string_view heading,
                      std::string_view text) {
  // The page is a column, so whatever the caller adds to the returned object lands below the text.
  SceneObject& page = AddStretchedChild(pages, std::move(name));
  kit::Stack(page, kit::Flow::Column, 12);
  kit::Icon(page, icon, 64, kit::palette::kAccent).Height(72);
  kit::Label(page, heading, kit::metrics::kHeadingSize).Height(48);
  kit::Label(page, text, kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(56);
  return page;
}

void AddInfoBox(MainMenu& menu) {
  // At the top right, but under the row of main entries, so that it hides with them whenever a screen opens.
  kit::Node box = kit::Panel(menu.mainButtons, "InfoBox", kit::Flow::Column, kBoxSize);
  // The main row has a horizontal layout, which would otherwise line the box up among the buttons.
  box.object.GetOrAdd<LayoutElement>().ignoreLayout = true;
  // Measured from the top of the main row, which is 48 + 120 = 168 units above the bottom edge:
  // 762 puts the box's top 150 units below the top of a 1080-unit screen.
  box.Place({1, 1}, {0, 1080 - 150 - 168});
  SliderHandler& handler = box.object.Add<SliderHandler>();
  handler.normalColor = kTabColor;
  handler.selectedColor = kit::palette::kAccent;
  handler.normalTextColor = kTabTextColor;
  handler.selectedTextColor = kit::palette::kAccentText;

  SceneObject& top = kit::Group(box, "Tabs", kit::Flow::Row, 10).Height(64).object;
  handler.freeGiftButton = Tab(top, "FreeGiftsTab", "GIFTS");
  handler.leaderboardButton = Tab(top, "LeaderboardsTab", "LEADERBOARDS");
  handler.rateUsButton = Tab(top, "RateUsTab", "RATE US");
  SceneObject& second = kit::Group(box, "LeaderboardTabs", kit::Flow::Row, 10).Height(56).object;
  // The handler's field names differ from the captions here: thisWeekButton is the PLAYERS tab and
  // lastWeekButton the CLANS tab.
  handler.thisWeekButton = Tab(second, "ThisWeekTab", "PLAYERS");
  handler.lastWeekButton = Tab(second, "LastWeekTab", "CLANS");

  SceneObject& pages = kit::Group(box, "Pages", kit::Flow::Free).Grow().object;
  SceneObject& gifts =
      InfoPage(pages, "FreeGifts", kit::icons::kGift, "GIFTS WAIT FOR YOU", "A free chest opens every 8 hours.");
  // The box stands over the car: a swipe across it, its button too, turns the car behind it, and only a tap on the
  // button opens the gifts.
  box.object.Add<OrbitDragThrough>();
  kit::Node tap = kit::Group(gifts, "SeeGifts", kit::Flow::Column, 0);
  tap.Height(kit::metrics::kButtonHeight);
  // Nothing is drawn, but the clear image gives the whole area a surface that the pointer can hit.
  kit::parts::AddImage(tap.object, nullptr, colors::kClear).raycastTarget = true;
  DragControl& drag = tap.object.Add<DragControl>();
  // Without a main camera in the scene the control is still built, only with no camera assigned.
  if (Ref<SceneObject> camera = menu.scene.Find("Main Camera")) drag.cam = camera->Get<MenuCamera>();
  EventTrigger& events = tap.object.Add<EventTrigger>();
  events.onBeginDrag.Bind(drag, [&drag](PointerEvent&) { drag.StartDrag(); });
  events.onEndDrag.Bind(drag, [&drag](PointerEvent&) { drag.EndDrag(); });
  events.onPointerDown.Bind(drag, [&drag](PointerEvent&) { drag.MultipleTouchControl(); });
  events.onPointerClick.Bind(drag, [&drag](PointerEvent&) { drag.BtnClick(); });
  // The real button, the first child, is pressed through the control above it.
  kit::ButtonNode open = kit::Button(tap, "SEE GIFTS", kit::Primary, kit::icons::kGift);
  open.Grow();
  // The visible button's parts stop taking the pointer, so presses go to the clear image and its
  // EventTrigger, where a swipe can be told from a tap.
  open.object.Walk([](SceneObject& part) {
    if (Ref<Widget> widget = part.Get<Widget>()) widget->raycastTarget = false;
  });
  // Passes the click on to the main row's own gifts button. It is searched for at the click, so
  // that feature may be added before or after this one; if it is absent, nothing happens.
  open.OnClick([buttons = Ref<SceneObject>(menu.mainButtons)] {
    if (!buttons) return;
    if (Ref<SceneObject> gifts = buttons->Find("FreeGiftsButton")) {
      if (Ref<Button> button = gifts->Get<Button>()) button->Click();
    }
  });
  handler.FreeGifts = gifts;
  SceneObject& rate = InfoPage(pages, "RateUs", kit::icons::kStar, "ENJOYING ZENTARO?",
                               "Tell other drivers what you think of the game.");
  SceneObject& stars = kit::Group(rate, "Stars", kit::Flow::Row, 8).Height(64).object;
  // Five stars of 64 units and four gaps of 8 take 352 units, well inside the 600 of the box.
  for (int i = 0; i < 5; ++i) kit::Icon(stars, kit::icons::kStar, 56, kit::palette::kGold).Width(64);
  handler.RateUs = rate;
  // Both leaderboard pages are left empty here; they are the holders for the boards made when
  // their tabs open.
  handler.TargetSlider = AddStretchedChild(pages, "TargetSlider");
  handler.LastWeek100 = AddStretchedChild(pages, "LastWeek100");

  handler.freeGiftButton->onClick.Bind(handler, &SliderHandler::LoadFreeGifts);
  // This tab and PLAYERS call the same method, so opening the leaderboards starts on the players'
  // board.
  handler.leaderboardButton->onClick.Bind(handler, &SliderHandler::LoadSlider);
  handler.rateUsButton->onClick.Bind(handler, &SliderHandler::LoadRateUs);
  handler.thisWeekButton->onClick.Bind(handler, &SliderHandler::LoadSlider);
  handler.lastWeekButton->onClick.Bind(handler, &SliderHandler::LoadLastWeek100);
  // The box opens on the free gifts.
  rate.SetActive(false);
  // The second row of tabs belongs to the leaderboards and has no use while the gifts show.
  handler.thisWeekButton->Object().SetActive(false);
  handler.lastWeekButton->Object().SetActive(false);
  handler.freeGiftButton->Object().Require<Image>().color = handler.selectedColor;
  // Child 0 is the caption made in Tab; putting another child before it would make Require look
  // for the text on the wrong object.
  handler.freeGiftButton->Object().Child(0).Require<Text>().color = handler.selectedTextColor;
}

}  // namespace

void AddMenuInfoBox() {
  Resources::RegisterTemplate("Prefabs/ClanLeaderboardHolder", BuildClanLeaderboardHolder);
  // A feature of the same name is replaced, so calling this twice still gives one box. It has to
  // run before the menu is built, which is when the features are added.
  AddMainMenuFeature("InfoBox", AddInfoBox);
}

}  // namespace zt
