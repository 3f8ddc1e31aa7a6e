#include "content/traffic/traffic_mode_panel.h"

#include "content/kit/kit.h"
#include "content/kit/kit_parts.h"
#include "content/levels/traffic_driving_levels.h"
#include "content/menu/main_menu.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/text.h"
#include "game/levels/level_button.h"
#include "game/traffic/navigation/traffic_mode_events.h"
#include "game/ui/widgets/lang_text.h"

namespace zt {

namespace {

using namespace kit::parts;

/// Two digits of the countdown and the colon after them.
Ref<Text> Digits(SceneObject& row, std::string name, bool colon) {
  Ref<Text> digits = kit::Value(row, std::move(name), "00", 40, kit::palette::kAccent).Width(56).object.Get<Text>();
  if (colon) kit::Value(row, "Colon", ":", 40, kit::palette::kAccent).Width(16);
  return digits;
}

void AddEventPanel(MainMenu& menu) {
  // Just above the row of main entries on the right, under the menu's info box; it hides with the entries.
  kit::Node card = kit::Panel(menu.mainButtons, "TrafficModeEvent", kit::Flow::Column, {600, 186});
  card.object.GetOrAdd<LayoutElement>().ignoreLayout = true;
  card.Place({1, 1}, {0, 210});
  TrafficModeEventController& panel = card.object.Add<TrafficModeEventController>();

  kit::Node title = kit::Group(card, "Title", kit::Flow::Row, 10);
  title.Height(44);
  kit::Icon(title, kit::icons::kCar, 36, kit::palette::kAccent).Width(44);
  kit::Label(title, "TRAFFIC EVENT", 28, kit::palette::kAccent).Grow();
  // The announcement of a new event, once per event: a badge in the title that the player closes.
  kit::Node news = kit::Group(title, "News", kit::Flow::Row, 4);
  news.Width(112);
  kit::Value(news, "New", "NEW!", kit::metrics::kSmallSize, kit::palette::kGood).Grow().object.GetOrAdd<LangText>();
  kit::ButtonNode dismiss = kit::IconButton(news, "CloseNews", kit::icons::kClose, kit::Secondary, 44);
  dismiss.OnClick(panel, &TrafficModeEventController::CloseModeNotification);
  news.object.SetActive(false);
  panel.modeNotification = news.object;

  // The time left beside the drive, or the word that no event runs.
  kit::Node online = kit::Group(card, "Online", kit::Flow::Row, 12);
  online.Grow();
  panel.onlineComponents = online.object;
  kit::Node left = kit::Group(online, "TimeLeft", kit::Flow::Column, 0);
  left.Grow();
  panel.StartLabel = kit::Label(left, "NEXT EVENT SOON", kit::metrics::kSmallSize, kit::palette::kTextMuted)
                         .Height(30)
                         .object.Get<Text>();
  panel.EndLAbel =
      kit::Label(left, "ENDS IN", kit::metrics::kSmallSize, kit::palette::kTextMuted).Height(30).object.Get<Text>();
  kit::Node clock = kit::Group(left, "Countdown", kit::Flow::Row, 0);
  clock.Height(44);
  panel.HH = Digits(clock, "HH", true);
  panel.MM = Digits(clock, "MM", true);
  panel.SS = Digits(clock, "SS", false);
  kit::Group(clock, "Space").Grow();
  kit::Node closed = kit::Label(left, "CLOSED", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  closed.Height(30);
  panel.closeMode = closed.object;
  kit::ButtonNode drive = kit::Button(online, "DRIVE", kit::Primary, kit::icons::kPlay);
  drive.Size({230, 70});
  panel.mainButton = drive.button;
  // The event's own drive: each week's event leads across town by another route.
  LevelButton& opener = drive.object.Add<LevelButton>();
  drive.OnClick([opener = Ref<LevelButton>(opener), event = Ref<TrafficModeEventController>(panel)] {
    if (!opener || !event) return;
    opener->levelToOpen = TrafficDrivingLevelOfEvent(event->finishDate.ticks);
    opener->levelHeader = "td";
    opener->levelCount = opener->levelToOpen.substr(2);
    opener->OpenLevel();
  });

  kit::Node offline = kit::Label(card, "Sign in to join the traffic event.", kit::metrics::kSmallSize,
                                 kit::palette::kTextMuted);
  offline.Grow();
  offline.object.SetActive(false);
  panel.offlineComponents = offline.object;

}

}  // namespace

void AddTrafficModeEvent() {
  AddTrafficDrivingLevels();
  AddMainMenuFeature("TrafficModeEvent", AddEventPanel);
}

}  // namespace zt
