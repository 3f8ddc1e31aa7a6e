/*
 * Keeps one table of achievements and feeds it to the platform's achievement service, to the
 * AchievementManager and, through that, to a page in the main menu. AddAchievements defines the
 * service's entries at once but only registers the page, which AddAchievementsScreen builds when
 * it is given a menu. AddAchievementTrackers is separate and meant for a level scene; its trackers
 * are tied to the table by name alone, so a renamed entry has to be renamed in both places.
 */
#include "content/progression/achievements.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "engine/base/color.h"
#include "engine/scene/template.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/progression/achievement_manager.h"
#include "game/progression/achievements_page.h"
#include "game/ui/menu/menu_controller.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/device/achievements.h"

namespace zt {

namespace {

using namespace kit::parts;

// `name` is the key the trackers refer to, while `id` is the one handed to the platform service.
// The fields are plain pointers, so they should point at string literals, which live as long as
// the program.
struct Entry {
  const char* name;
  const char* id;
  const char* title;
  const char* description;
};

/// The game's achievements, each with the service's id. The last two are credited by the level trackers.
constexpr Entry kTable[] = {
    {"Welcome", "ach_welcome", "Welcome", "Start the game for the first time"},
    {"CompleteNormalMaps", "ach_normal_maps", "Starter", "Finish 19 starter levels"},
    {"CompleteTimeMaps", "ach_time_maps", "On the Clock", "Finish 15 time levels"},
    {"CompleteHardMaps", "ach_hard_maps", "Hard Driver", "Finish 15 hard levels"},
    {"CompleteHardCores", "ach_hardcore_maps", "Hardcore", "Finish 15 hardcore levels"},
    {"CompleteAllMaps", "ach_all_maps", "Completionist", "Finish every level"},
    {"SeatBeltEveryTime", "ach_seat_belt", "Buckled Up", "Win a level with your seat belt on"},
    {"Own5Car", "ach_own_5", "Garage Owner", "Own 5 cars"},
    {"Own20Car", "ach_own_20", "Car Baron", "Own 20 cars"},
    {"Cash200k", "ach_cash_200k", "Well Off", "Hold 200,000 cash"},
    {"Cash1m", "ach_cash_1m", "Millionaire", "Hold 1,000,000 cash"},
    {"Gold200", "ach_gold_200", "Gold Digger", "Hold 200 gold"},
    {"Gold1000", "ach_gold_1000", "Gold Hoard", "Hold 1,000 gold"},
    {"Answer30Questions", "ach_theory_30", "Know the Rules", "Finish a theory test of 30 questions"},
    {"WatchAllVideos", "ach_all_videos", "Film Buff", "Watch every promo video"},
    {"UnlockAllAchievements", "ach_legend", "Legend", "Unlock every other achievement"},
    {"FinishWithoutCrash", "ach_clean_driver", "Clean Driver", "Win 5 levels without a crash"},
    {"SlowAndSteady", "ach_slow_steady", "Slow and Steady", "Win a level without going over 30 km/h"},
};

// Turns the constant table into the manager's own records, in the same order.
std::vector<Achievement> AchievementTable() {
  std::vector<Achievement> table;
  for (const Entry& entry : kTable) {
    Achievement achievement;
    achievement.Name = entry.name;
    achievement.GooglePlayId = entry.id;
    achievement.Title = entry.title;
    achievement.Description = entry.description;
    table.push_back(achievement);
  }
  return table;
}

/// A row of the page: title and description, the progress bar with its share, and the tick.
void BuildAchievementRow(SceneObject& root) {
  // Stack has to come first: it gives the root the HorizontalLayout whose padding is set below.
  kit::Stack(root, kit::Flow::Row, 20);
  AskSize(root, {-1, 104});
  AddImage(root, Rounded(18), kit::palette::kRaised);
  root.Require<HorizontalLayout>().padding = {20, 20, 10, 10};
  AchievementRow& row = root.Add<AchievementRow>();
  kit::Icon(root, 0xEA23, 56, kit::palette::kAccent).Width(64);
  kit::Node texts = kit::Group(root, "Texts", kit::Flow::Column, 2);
  texts.Grow();
  // Title and description are built alike, so one loop makes both. The pointer to member says
  // which field of the row receives the label, and the texts start empty.
  for (auto [field, size, color] :
       {std::tuple{&AchievementRow::title, kit::metrics::kBodySize, kit::palette::kText},
        std::tuple{&AchievementRow::description, kit::metrics::kSmallSize, kit::palette::kTextMuted}}) {
    kit::Node text = kit::Label(texts, "", size, color);
    text.Grow();
    text.object.Require<Text>().alignment = TextAnchor::MiddleLeft;
    text.object.Require<LangText>().checkForCache = false;
    row.*field = text.object.Get<Text>();
  }
  kit::Node bar = kit::Group(root, "Progress", kit::Flow::Free);
  bar.Width(220);
  SceneObject& track = AddRectChild(bar.object, "Track", {220, 16});
  AddImage(track, Rounded(8), Color::Hex(0xFFFFFF, 0.12f)).raycastTarget = false;
  // The fill is stretched inside the track, so its rect is measured against the track's 220 by 16.
  // The row is given that rect, not the image, to show the share.
  SceneObject& fill = AddStretchedChild(track, "Fill");
  AddImage(fill, Rounded(8), kit::palette::kAccent).raycastTarget = false;
  row.progress = RectOf(fill);
  kit::Node percent = kit::Value(root, "Percent", "0%", kit::metrics::kSmallSize, kit::palette::kTextMuted);
  percent.Width(90);
  row.percent = percent.object.Get<Text>();
  kit::Node tick = kit::Icon(root, kit::icons::kCheck, 48, kit::palette::kGood);
  tick.Width(56);
  row.tick = tick.object;
}

void AddAchievementsScreen(MainMenu& menu) {
  // The manager is created with its table only when none exists. Building the menu again finds the
  // first one and leaves its records alone.
  if (!AchievementManager::Existing()) {
    SceneObject::Create("AchievementManager").Add<AchievementManager>().Achievements = AchievementTable();
  }
  kit::ModalNode screen = kit::Modal(menu.screens, "Achievements", "ACHIEVEMENTS", {1400, 880});
  kit::ButtonNode open = kit::IconButton(menu.topButtons, "AchievementsButton", 0xEA23);
  // The page component sits on the menu button and not on the screen, because the screen is
  // switched off at the end of this function while the button stays active.
  AchievementsPage& page = open.object.Add<AchievementsPage>();
  page.screen = screen.root;
  page.row = MakeTemplate("AchievementRow", BuildAchievementRow);
  kit::Node head = kit::Group(screen, "Summary", kit::Flow::Row, 12);
  head.Height(50);
  kit::Label(head, "UNLOCKED", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(260);
  page.summary =
      kit::Value(head, "Count", "0/0", kit::metrics::kBodySize, kit::palette::kAccent).Grow().object.Get<Text>();
  kit::ListNode list = kit::ScrollList(screen, "List");
  list.Grow();
  page.rows = list.content;

  AchievementButton& button = open.object.Add<AchievementButton>();
  open.OnClick(button, &AchievementButton::OpenAchievements);
  Ref<MenuItemsStateController> states = menu.states;
  // Opening and closing must report the same state, or the menu would go on counting the panel as
  // open. The enum is cast once because the controller's calls are given an int.
  constexpr int kState = static_cast<int>(MenuPanelState::career);
  open.OnClick([states] {
    if (states) states->OpenPanel(kState);
  });
  screen.close.OnClick([states] {
    if (states) states->ClosePanel(kState);
  });
  screen.root.SetActive(false);
}

}  // namespace

void AddAchievementTrackers(SceneObject& parent) {
  SceneObject& trackers = parent.AddChild("AchievementTrackers");
  AchTracker_CarpmadanBitir& clean = trackers.AddChild("FinishWithoutCrash").Add<AchTracker_CarpmadanBitir>();
  // Has to match a `name` in the table exactly, as the next tracker's does.
  clean.AchevementName = "FinishWithoutCrash";
  // Each clean win adds 20, so five wins make 100, which agrees with "Win 5 levels without a
  // crash" in the table.
  clean.IncreaseProgressWhenPassed = 20;
  // Both trackers are added switched off, so neither runs until something enables it for a level.
  clean.SetEnabled(false);
  AchTracker_Under30km& slow = trackers.AddChild("SlowAndSteady").Add<AchTracker_Under30km>();
  slow.AchevementName = "SlowAndSteady";
  slow.SetEnabled(false);
}

void AddAchievements() {
  std::vector<AchievementDescription> descriptions;
  for (const Entry& entry : kTable) descriptions.push_back({entry.id, entry.title, entry.description});
  // The service gets the id, title and description but not `name`, which stays within the game.
  Achievements::Define(std::move(descriptions));
  AddMainMenuFeature("Achievements", AddAchievementsScreen);
}

}  // namespace zt
