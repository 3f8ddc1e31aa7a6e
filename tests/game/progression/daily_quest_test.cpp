/*
 * Runs the daily quests from set-up to claim: DQManager takes or draws the day's quests, step
 * events raised by sub id advance the progress stored in Database, and a claim event pays a
 * finished quest its reward. Further tests check that the row shows this progress and that the
 * screen and scene hooks raise its steps. The step and claim events are static, so a manager has
 * to be set up before they are raised. Quest ids and sub ids are separate names: DQ_ID24 counts
 * DQSub_ID7 and DQ_ID19 counts DQSub_ID18.
 */
#include "game/progression/dq_manager.h"

#include "engine/base/ordered_map.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/dq_panel.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A manager set up with chosen quests, from the game's definitions and two that count experience.
class DailyQuestTest : public EngineTest {
 protected:
  // The fixture works on its own table built from the shared one, so the two added quests do not
  // reach Shared(). Both count DQSub_ID47 but have different targets, 300 and 1500 steps.
  DailyQuestTest() : definitions(DQScriptableObject::Shared()) {
    definitions.DailyQuestBaseInfosDict["DQ_ID47"] = {"DQ_ID47",
                                                      {.dailyQuestSubID = "DQSub_ID47", .dailyQuestMaxStep = 300}};
    definitions.DailyQuestBaseInfosDict["DQ_ID48"] = {"DQ_ID48",
                                                      {.dailyQuestSubID = "DQSub_ID47", .dailyQuestMaxStep = 1500}};
  }
  DQManager& Manager(std::vector<std::string> quests) {
    DQManager& manager = SceneObject::Create("DQManager").Add<DQManager>();
    manager.DailyQuestScriptableObject = &definitions;
    // With `test` set, the quests come from questTestList instead of being drawn or restored,
    // which lets a test know exactly which ones are active.
    manager.test = true;
    manager.questTestList = std::move(quests);
    manager.DailyQuestControl(false);
    return manager;
  }
  static DailyQuestDBInfo Stored(const std::string& id) { return Database::Instance().DailyQuestDBInfos().at(id); }

  DQScriptableObject definitions;
};

TEST_F(DailyQuestTest, StepsAdvanceMatchingQuestsUpToTheirTarget) {
  Manager({"DQ_ID41", "DQ_ID42", "DQ_ID47"});
  DQManager::DailyQuestSubEventInvoke("DQSub_ID41", 1);
  // 1 + 3 makes 4: DQ_ID41 stops at its target of 3, while DQ_ID42 takes the full 4.
  DQManager::DailyQuestSubEventInvoke("DQSub_ID41", 3);
  EXPECT_EQ(Stored("DQ_ID41").dailyQuestCurrentStep, 3) << "capped at the target";
  EXPECT_EQ(Stored("DQ_ID42").dailyQuestCurrentStep, 4) << "both quests of one sub id advance";
  // Changing the experience in Database raises the steps by itself: +100 and then -40 leave 60.
  Database::Instance().SetXp(Database::Instance().Xp() + 100);
  Database::Instance().SetXp(Database::Instance().Xp() - 40);
  EXPECT_EQ(Stored("DQ_ID47").dailyQuestCurrentStep, 60) << "an experience loss counts down";
  DQManager::DailyQuestSubEventInvoke("DQSub_id41", 1);
  EXPECT_EQ(Stored("DQ_ID42").dailyQuestCurrentStep, 4) << "sub ids compare exactly";
}

TEST_F(DailyQuestTest, AFinishedQuestPaysOnceWhatItsRowShows) {
  Manager({"DQ_ID41", "DQ_ID19", "DQ_ID48"});
  Database& db = Database::Instance();
  const int gold = db.Gold();
  DQManager::DailyQuestClaimEvent.Raise("DQ_ID41");
  EXPECT_EQ(db.Gold(), gold) << "not finished yet";
  DQManager::DailyQuestSubEventInvoke("DQSub_ID41", 3);
  DQManager::DailyQuestClaimEvent.Raise("DQ_ID41");
  DQManager::DailyQuestClaimEvent.Raise("DQ_ID41");
  EXPECT_EQ(db.Gold(), gold + 30);
  EXPECT_TRUE(Stored("DQ_ID41").dailyQuestCompleted);

  // A cash reward also counts as cash earned for the other quests.
  const int cash = db.Cash();
  // Only the step is raised and no cash is added, so the balance check below sees the 8,000 reward
  // alone.
  DQManager::DailyQuestSubEventInvoke("DQSub_ID18", 10000);
  DQManager::DailyQuestClaimEvent.Raise("DQ_ID19");
  EXPECT_EQ(db.Cash(), cash + 8000);
  EXPECT_TRUE(Stored("DQ_ID19").dailyQuestCompleted);

  const int reputation = db.ReputationPoint();
  DQManager::DailyQuestSubEventInvoke("DQSub_ID47", 5000);
  DQManager::DailyQuestClaimEvent.Raise("DQ_ID48");
  EXPECT_EQ(db.Gold(), gold + 130);
  EXPECT_EQ(db.ReputationPoint(), reputation + 25);
}

TEST_F(DailyQuestTest, TheSameDayRestoresTheSavedQuestsAndANewDayDrawsNew) {
  OrderedMap<std::string, DailyQuestDBInfo> saved;
  // Five quests are saved but three are kept, in saved order: DQ_ID41, DQ_ID19 and DQ_ID16.
  // Sorting by id would put DQ_ID16 first.
  for (const char* id : {"DQ_ID41", "DQ_ID19", "DQ_ID16", "DQ_ID20", "DQ_ID47"}) saved[id] = {"", 2, false};
  Database::Instance().SetDailyQuestDBInfos(saved);
  DQManager& same = SceneObject::Create("DQManager").Add<DQManager>();
  same.DailyQuestControl(false);
  ASSERT_EQ(same.DailyQuestInfos.size(), 3u) << "cut to the first three";
  EXPECT_EQ(same.DailyQuestInfos.begin()->first, "DQ_ID41");
  EXPECT_EQ(same.DailyQuestInfos.at("DQ_ID41")->_dailyQuestSubIDSubInfos.dailyQuestCurrentStep, 2);
  same.DailyQuestControl(true);
  EXPECT_EQ(same.DailyQuestInfos.count("DQ_ID41"), 1u) << "a second set-up changes nothing";
  // Destroyed at once so that this manager does not live beside the next one and handle the same
  // static events.
  same.Object().DestroyNow();

  for (int day = 0; day < 10; ++day) {
    DQManager& fresh = SceneObject::Create("DQManager").Add<DQManager>();
    fresh.DailyQuestControl(true);
    // The stored map is keyed by quest id, so a quest drawn twice would leave fewer than three
    // entries; repeating the draw makes such a clash likelier to show.
    EXPECT_EQ(Database::Instance().DailyQuestDBInfos().size(), 3u) << "three different quests";
    for (const auto& [id, info] : Database::Instance().DailyQuestDBInfos()) EXPECT_EQ(info.dailyQuestCurrentStep, 0);
    fresh.Object().DestroyNow();
  }
}

TEST_F(DailyQuestTest, ARowShowsProgressThenItsClaimThenItsMark) {
  Manager({"DQ_ID41", "DQ_ID19", "DQ_ID48"});
  SceneObject& rowObject = SceneObject::Create("Row");
  DQUI& row = rowObject.Add<DQUI>();
  row.dailyQuestStepText = rowObject.AddChild("Step").Add<Text>();
  row.dailyQuestStepTextObject = row.dailyQuestStepText->Object();
  row.dailyQuestClaimButton = rowObject.AddChild("Claim");
  row.dailyQuestCompletedObject = rowObject.AddChild("Done");
  row.dailyQuestPriceText = rowObject.AddChild("Price").Add<Text>();
  row.LoadUI("DQ_ID41", true);
  // In the order step text, claim button, completed mark; exactly one of them shows in each state
  // checked below.
  auto shown = [&] {
    return std::tuple(row.dailyQuestStepTextObject->ActiveSelf(), row.dailyQuestClaimButton->ActiveSelf(),
                      row.dailyQuestCompletedObject->ActiveSelf());
  };
  EXPECT_EQ(row.dailyQuestPriceText->text, "30");
  EXPECT_EQ(row.dailyQuestStepText->text, "0/3");
  EXPECT_EQ(shown(), std::tuple(true, false, false));
  DQManager::DailyQuestSubEventInvoke("DQSub_ID41", 3);
  row.UpdateUI();
  EXPECT_EQ(shown(), std::tuple(false, true, false));
  row.ClaimButton();
  row.UpdateUI();
  EXPECT_EQ(shown(), std::tuple(false, false, true));
}

TEST_F(DailyQuestTest, ScreenHooksRaiseTheirStepOnAClickOrOnEachShowing) {
  Manager({"DQ_ID17", "DQ_ID24", "DQ_ID41"});
  SceneObject& photo = SceneObject::Create("PhotoMode");
  const Button& button = photo.Add<Button>();
  photo.Add<DQSubEvent>().dailyQuestSubID = "DQSub_ID7";
  SceneObject& win = SceneObject::Create("WinScreen");
  // Hidden before the hook is added, so its type and sub id are set before the first showing can
  // raise anything.
  win.SetActive(false);
  DQSubEvent& shown = win.Add<DQSubEvent>();
  shown.eventType = DailyQuestSubEventType::OnActivate;
  shown.dailyQuestSubID = "DQSub_ID17";
  EXPECT_EQ(Stored("DQ_ID17").dailyQuestCurrentStep, 0) << "hidden, it raises nothing";
  for (int time = 0; time < 2; ++time) {
    win.SetActive(true);
    win.SetActive(false);
  }
  button.Click();
  EXPECT_EQ(Stored("DQ_ID17").dailyQuestCurrentStep, 2);
  EXPECT_EQ(Stored("DQ_ID24").dailyQuestCurrentStep, 1);
  EXPECT_EQ(Stored("DQ_ID41").dailyQuestCurrentStep, 0);
}

TEST_F(DailyQuestTest, TheOnlineCityQuestCountsACityLoadedInARoomAndNothingElse) {
  for (const char* name : {"BigCityMeshCombine", "Garage"}) Scenes::Register(name, [](Scene&) {});
  DQManager& manager = Manager({"DQ_ID29", "DQ_ID17", "DQ_ID24"});
  manager.Object().Add<DQSubEventManager>().DailyQuestSceneSubID["BigCityMeshCombine"] = "DQSub_ID29";
  struct Case {
    const char* mode;
    const char* scene;
    int step;
  };
  // The cases share one manager and progress adds up, so the one that counts comes last. The mode
  // is stored before the load because the step depends on both the mode and the scene.
  for (const Case& step : {Case{"offlineGameplay", "BigCityMeshCombine", 0}, Case{"onlineGameplay", "Garage", 0},
                           Case{"onlineGameplay", "BigCityMeshCombine", 1}}) {
    SCOPED_TRACE(std::string(step.mode) + " " + step.scene);
    OrvanePrefs::SetString("currentMode", step.mode);
    Scenes::Load(step.scene);
    RunFrames(2);
    EXPECT_EQ(Stored("DQ_ID29").dailyQuestCurrentStep, step.step);
  }
  const int cash = Database::Instance().Cash();
  DQManager::DailyQuestClaimEvent.Raise("DQ_ID29");
  EXPECT_EQ(Database::Instance().Cash(), cash + 8000);
}

TEST_F(DailyQuestTest, TheRewardTableAndTheCountdownText) {
  const auto& prices = DQMainInfo::DailyQuestPriceInfos();
  ASSERT_EQ(prices.size(), 62u);
  int gold = 0, reputation = 0;
  for (const auto& [id, price] : prices) {
    gold += price.dailyQuestIsGold;
    reputation += price.dailyQuestReputationPoint > 0;
  }
  EXPECT_EQ(gold, 24);
  EXPECT_EQ(reputation, 14);
  EXPECT_EQ(prices.at("DQ_ID35").dailyQuestReputationPoint, 20);
  for (const auto& [id, definition] : DQScriptableObject::Shared().DailyQuestBaseInfosDict) {
    EXPECT_TRUE(prices.contains(id)) << id;
  }
  // The panel shows a quest's text through the language table, so every drawn quest needs its row.
  LanguageTable shipped;
  shipped.Load(EmbeddedFile("languages.csv"));
  for (const auto& [id, definition] : DQScriptableObject::Shared().DailyQuestBaseInfosDict) {
    const auto* row = shipped.Find(definition._dailyQuestSubIDSubInfos.dailyQuestInfo);
    // A row counts as full when it has one cell for each entry of kLanguageNames; a missing row is
    // a null pointer and is caught first.
    EXPECT_TRUE(row && row->size() == kLanguageNames.size()) << id << " has no full row";
  }
  // Hours are not padded, minutes and seconds take two digits, and a space precedes the seconds:
  // 65 s is 0 h, 1 min and 5 s, giving "0:01: 05".
  EXPECT_EQ(DQTimeCounter::Format(14400), "4:00: 00");
  EXPECT_EQ(DQTimeCounter::Format(65), "0:01: 05");
  EXPECT_EQ(DQTimeCounter::Format(3 * 3600 + 5 * 60 + 9), "3:05: 09");
}

}  // namespace
}  // namespace zt
