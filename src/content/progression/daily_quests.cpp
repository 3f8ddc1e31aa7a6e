/*
 * Builds the daily quest screen of the main menu and, the first time, the manager behind it.
 * AddDailyQuests only registers the builder, so nothing is created until AddDailyQuestScreen is
 * given a menu. That function makes the screen and its three rows, and AddQuestRow hands each
 * row's texts, icons and state objects to a DQUI. The rows hold no quest data of their own at
 * first: they are listed in the DQMonitor on the screen, and a press on CLAIM goes to the row's
 * own DQUI.
 */
#include "content/progression/daily_quests.h"

#include "content/kit/kit_parts.h"
#include "content/menu/main_menu.h"
#include "content/menu/menu_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/progression/dq_manager.h"
#include "game/progression/dq_panel.h"
#include "game/ui/menu/menu_controller.h"

namespace zt {

namespace {

using namespace kit::parts;

/// A row: the quest text, its reward, and its progress, claim button or completed mark on the right.
DQUI& AddQuestRow(SceneObject& parent, int index) {
  kit::Node row = kit::Panel(parent, "Quest" + std::to_string(index), kit::Flow::Row);
  row.Height(150);
  row.object.Get<Image>()->color = kit::palette::kRaised;
  DQUI& ui = row.object.Add<DQUI>();

  kit::Node text = kit::Group(row, "Text", kit::Flow::Column, 6);
  text.Grow();
  ui.dailyQuestInfoText =
      kit::Label(text, "", kit::metrics::kHeadingSize, kit::palette::kText).Height(56).object.Get<Text>();
  kit::Node reward = kit::Group(text, "Reward", kit::Flow::Row, 10);
  reward.Height(48);
  // Both currency icons are built side by side and handed over as objects, so that the row can
  // hide the one its reward does not use.
  ui.cashObject = kit::Icon(reward, kit::icons::kCash, 40, kit::palette::kCash).Width(44).object;
  ui.goldObject = kit::Icon(reward, kit::icons::kGold, 40, kit::palette::kGold).Width(44).object;
  ui.dailyQuestPriceText = kit::Value(reward, "Price", "", kit::metrics::kBodySize).Width(140).object.Get<Text>();
  kit::Node reputation = kit::Group(reward, "Reputation", kit::Flow::Row, 8);
  reputation.Width(160);
  // The player's rank beside the points the quest adds to it.
  kit::Node rank = kit::Picture(reputation, "Rank", {});
  rank.Width(44);
  ui.dailyQuestReputationIcon = rank.object.Get<Image>();
  if (ui.dailyQuestReputationIcon) ui.dailyQuestReputationIcon->preserveAspect = true;
  ui.dailyQuestReputationPointText =
      kit::Value(reputation, "Points", "", kit::metrics::kBodySize, kit::palette::kAccent)
          .Width(100)
          .object.Get<Text>();
  ui.dailyQuestReputationPointPanel = reputation.object;
  // An empty group that takes up the width left over, which keeps the reward's parts together at
  // the left.
  kit::Group(reward, "Space").Grow();

  kit::Node state = kit::Group(row, "State", kit::Flow::Column);
  state.Width(300);
  // Progress, claim button and completed mark share this column, and each of them grows. The row
  // holds all three as objects so that it can show one at a time, and the one shown then fills the
  // column. The progress is kept twice: as a text to write to and as an object to hide.
  kit::Node progress = kit::Value(state, "Progress", "0/1", kit::metrics::kHeadingSize, kit::palette::kTextMuted);
  progress.Grow();
  ui.dailyQuestStepText = progress.object.Get<Text>();
  ui.dailyQuestStepTextObject = progress.object;
  kit::ButtonNode claim = kit::Button(state, "CLAIM", kit::Primary, kit::icons::kGift);
  claim.Grow();
  claim.OnClick(ui, &DQUI::ClaimButton);
  ui.dailyQuestClaimButton = claim.object;
  kit::Node done = kit::Group(state, "Completed", kit::Flow::Row, 10);
  done.Grow();
  kit::Icon(done, kit::icons::kCheck, 44, kit::palette::kGood).Width(50);
  kit::Label(done, "COMPLETED", kit::metrics::kBodySize, kit::palette::kGood).Grow();
  ui.dailyQuestCompletedObject = done.object;
  return ui;
}

void AddDailyQuestScreen(MainMenu& menu) {
  // Created once: a menu built later finds the manager and skips this block. The sub-event manager
  // shares its object, so the two live and go together.
  if (!DQManager::Instance()) {
    SceneObject& manager = SceneObject::Create("DQManager");
    manager.Add<DQManager>();
    // Its table names the online scenes whose loading, in a city room, counts as a step: either city, for a quest
    // that asks for a visit to one.
    DQSubEventManager& scenes = manager.Add<DQSubEventManager>();
    for (const char* city : {"ocean_city_dusk", "BigCityMeshCombine"}) scenes.DailyQuestSceneSubID[city] = "DQSub_ID29";
  }

  kit::ModalNode screen = kit::Modal(menu.screens, "DailyQuests", "DAILY QUESTS", {1280, 820});
  DQMonitor& monitor = screen.root.Add<DQMonitor>();
  kit::Node timer = kit::Group(screen, "Refresh", kit::Flow::Row, 12);
  timer.Height(56);
  kit::Icon(timer, kit::icons::kClock, 40, kit::palette::kTextMuted).Width(44);
  kit::Label(timer, "New quests in", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(220);
  // The countdown and the gold limit share this line, each with its own component that writes to
  // its own text.
  DQTimeCounter& counter = timer.object.Add<DQTimeCounter>();
  counter.time = kit::Value(timer, "Time", "", kit::metrics::kBodySize, kit::palette::kText).Grow().object.Get<Text>();
  // The day's gold-win limit, on the other side.
  kit::Icon(timer, kit::icons::kGold, 36, kit::palette::kGold).Width(44);
  kit::Label(timer, "Daily gold limit", kit::metrics::kBodySize, kit::palette::kTextMuted).Width(240);
  DailyLimitHandler& limit = timer.object.Add<DailyLimitHandler>();
  limit.limitText =
      kit::Value(timer, "GoldLimit", "", kit::metrics::kBodySize, kit::palette::kGold).Width(80).object.Get<Text>();
  // The rows are listed in the order they stand on the screen, so entry 0 is Quest0 at the top and
  // entry 2 is Quest2 at the bottom. A further row needs no more than a higher bound here.
  for (int i = 0; i < 3; ++i) monitor.dailyQuestUIs.push_back(Ref<DQUI>(&AddQuestRow(screen, i)));

  kit::ButtonNode open = kit::Button(menu.sideButtons, "DAILY QUESTS", kit::Secondary, kit::icons::kStar);
  // A fixed object name, so that it does not depend on the wording of the caption.
  open.object.SetName("DailyQuestsButton");
  zt::menu::OpensScreen(menu, open, screen, MenuPanelState::mission);
}

}  // namespace

void AddDailyQuests() { AddMainMenuFeature("DailyQuests", AddDailyQuestScreen); }

}  // namespace zt
