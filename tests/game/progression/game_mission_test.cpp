/*
 * Follows mission progress from a report to the profile and on to the screen. Trackers turn level
 * and quiz results into reports, the mission store keeps them in a map and caps them, and saving
 * writes that map to the profile, where the tests read it back. The panel, the menu dot and the
 * popup are fed from the same store or called directly. Changes reach the profile when the store
 * saves, so tests that edit the map by hand pass that map to GameMissionControl.
 */
#include "game/progression/game_mission_manager.h"

#include "content/progression/missions.h"
#include "engine/scene/animator.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/levels/start_point_script.h"
#include "game/progression/game_mission_trackers.h"
#include "game/progression/mission_panel.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class GameMissionTest : public EngineTest {
 protected:
  GameMissionTest() {
    // The flag is static and would carry over from an earlier test, so it is cleared before the
    // store is created.
    GameMissionManager::signIn = false;
    store = SceneObject::Create("GameMissionManager").Add<GameMissionManager>();
    store->Missions = MissionDefinitions();
    store->Badges = BadgeDefinitions();
  }
  // Reads the profile and not the store's map, so a report that was never saved shows as 0, the
  // same as a missing record.
  static int Saved(const std::string& key) {
    const auto missions = Database::Instance().GameMissionInfos();
    auto found = missions.find(key);
    return found == missions.end() ? 0 : found->second.missionCurrentValue;
  }
  static bool Completed(const std::string& key) {
    const auto missions = Database::Instance().GameMissionInfos();
    auto found = missions.find(key);
    return found != missions.end() && found->second.missionIsCompleted;
  }

  Ref<GameMissionManager> store;
};

TEST_F(GameMissionTest, ReportsSetOrAddUpToTheTargetAndStopOnceCompleted) {
  struct Case {
    const char* key;
    std::vector<std::pair<int, bool>> reports;  // value, set
    int expected;
  };
  // Worked through: 5 + 9 = 14 is cut to mission 4's target of 7, while 4 - 6 = -2 stays as it is.
  // Mission 3 ends at 2 and not 5 because its second report replaces the first.
  const std::vector<Case> cases = {
      {"2", {{3, true}}, 3},                  // a first set report adds to the start value
      {"3", {{3, true}, {2, true}}, 2},       // a later set replaces
      {"4", {{5, false}, {9, false}}, 7},     // capped at the target
      {"12", {{4, false}, {-6, false}}, -2},  // no lower bound
      {"99", {{150, false}}, 100},            // no definition: target 100
  };
  for (const Case& c : cases) {
    for (const auto& [value, set] : c.reports) store->ChangeMissionCurrentValue(c.key, value, set);
    store->SaveMission(false);
    EXPECT_EQ(Saved(c.key), c.expected) << c.key;
  }
  // The sync marks listed keys completed. Mission 4 keeps its 7 and then ignores the report of 1;
  // mission 40 had no record, so it starts at 0 and stays there.
  store->SyncMissionsWithServer({"4", "40"});
  EXPECT_TRUE(Completed("40")) << "a listed key without a record is created completed";
  store->ChangeMissionCurrentValue("4", 1, true);
  store->ChangeMissionCurrentValue("40", 1, true);
  store->SaveMission(false);
  EXPECT_EQ(Saved("4"), 7) << "a completed mission no longer moves";
  EXPECT_EQ(Saved("40"), 0);
}

TEST_F(GameMissionTest, AFinishedLevelSetsTheFamiliesAndJudgesItsCar) {
  Database::Instance().SetOpenLevels({"12", "3", "9", "1", "40"});
  SceneObject& carObject = SceneObject::Create("Car");
  KVD_CarControllerV3& car = carObject.Add<KVD_CarControllerV3>();
  car.SetEnabled(false);  // holds the speed the test gives it
  SceneObject::Create("Registry").Add<KVD_SceneManager>().activePlayerVehicle = car;

  // Plays one level: the speed is set before the tracker starts, two frames let it watch the car,
  // and the tracker is destroyed afterwards so that the next level begins with a new one. The loss
  // is raised before the crashes, which lets the third call check a crash that comes after losing.
  auto play = [&](float speed, int crashes, bool lose) {
    car.speed = speed;
    GameMissionOfflineTracker::StartForLevel();
    RunFrames(2);
    if (lose) StartPointScript::loseAction.Raise();
    for (int i = 0; i < crashes; ++i) StartPointScript::crashAction.Raise();
    GameMissionOfflineTracker::ReportLevelFinished();
    store->gameMissionOfflineTracker->DestroyOfflineTracker();
    RunFrames(1);
  };
  // Speed 120 breaks the slow mission 7, and the crash breaks mission 8, so both stay at 0 while
  // the other missions still move.
  play(120, 1, false);  // too fast, and a crash after the speeding
  EXPECT_EQ(Saved("2"), 10);
  EXPECT_EQ(Saved("3"), 3);
  EXPECT_EQ(Saved("4"), 7);
  EXPECT_EQ(Saved("6"), 1);
  EXPECT_EQ(Saved("5"), 30);
  EXPECT_EQ(Saved("9"), 21);
  EXPECT_EQ(Saved("10"), 30);
  EXPECT_EQ(Saved("1"), 1);
  EXPECT_EQ(Saved("7"), 0) << "speeding fails the slow mission";
  EXPECT_EQ(Saved("8"), 0) << "the crash still counts after the speeding";

  play(60, 0, false);
  EXPECT_EQ(Saved("7"), 1);
  EXPECT_EQ(Saved("8"), 1);

  // A lost level stops the watch: a crash after it is not counted, and a resumed finish still reports.
  play(60, 1, true);
  // This level had a crash, yet mission 8 rises from 1 to 2: the loss came first and ended the
  // counting.
  EXPECT_EQ(Saved("7"), 2);
  EXPECT_EQ(Saved("8"), 2);
  // The trackers of earlier levels are gone: a later loss reaches none of them.
  StartPointScript::loseAction.Raise();
  StartPointScript::crashAction.Raise();
}

// A round is reported by StopGameMissionQuiz with its result and a number; RestartQuiz opens the
// next round on the same tracker, which remembers how the last one ended. That memory is what
// tells a comeback from a plain win.
TEST_F(GameMissionTest, QuizReportsAreSavedAndTheRematchWinCounts) {
  Ref<GameMissionQuizTracker> quiz = GameMissionQuizTracker::StartGameMissionQuiz();
  quiz->StopGameMissionQuiz(static_cast<int>(QuizEndStateResult::lost), 4);
  quiz->RestartQuiz();
  quiz->StopGameMissionQuiz(static_cast<int>(QuizEndStateResult::won), 6);
  store->GameMissionControl();  // reloads the map from the profile
  EXPECT_EQ(Saved("32"), 1);
  // Mission 35 adds up over rounds whatever their result: 4 from the lost one and 6 from the won
  // one make 10.
  EXPECT_EQ(Saved("33"), 1);
  EXPECT_EQ(Saved("35"), 10);
  EXPECT_EQ(Saved("36"), 1);
  quiz->RestartQuiz();
  quiz->StopGameMissionQuiz(static_cast<int>(QuizEndStateResult::won), 0);
  // Mission 36 needs a loss directly before the win. The third round follows a win, so it raises
  // mission 34 to 2 but leaves 36 at 1.
  EXPECT_EQ(Saved("36"), 1) << "a win after a win is no comeback";
  EXPECT_EQ(Saved("34"), 2);
}

/// The panel with its rows, and the menu button's counter and dot.
class MissionPanelTest : public GameMissionTest {
 protected:
  MissionPanelTest() {
    SceneObject& root = SceneObject::Create("Panel");
    // The object is switched off before the component is added, so the panel is first activated by
    // the tests, when its row template and grid are already set.
    root.SetActive(false);
    panel = root.Add<MissionInfoManager>();
    panel->missionRow = MakeTemplate("Row", [](SceneObject& row) {
      MissionInfoItem& item = row.Add<MissionInfoItem>();
      item.currentValue = row.AddChild("Value").Add<Text>();
      item.completedButton = row.AddChild("Claim").Add<Button>();
      item.tik = row.AddChild("Tick");
    });
    panel->gridM = root.AddChild("Rows");
    SceneObject& button = SceneObject::Create("MissionsButton");
    menu = button.Add<MenuGameMissionUI>();
    menu->currentMissionText = button.AddChild("Counter").Add<Text>();
    menu->notificationObject = button.AddChild("Dot");
    RunFrames(1);
  }
  // Rows are looked up by mission key, and at() needs the row to exist, so open the panel first.
  Ref<MissionInfoItem> Row(const std::string& key) { return panel->missionPanels.at(key); }
  // The rows take up new progress when the panel is activated; going off and on again is how a
  // player would see it.
  void Reopen() {
    panel->Object().SetActive(false);
    panel->Object().SetActive(true);
  }

  Ref<MissionInfoManager> panel;
  Ref<MenuGameMissionUI> menu;
};

TEST_F(MissionPanelTest, AMissionFinishedAfterTheFirstOpeningIsClaimedOnceForItsGold) {
  panel->Object().SetActive(true);
  EXPECT_FALSE(Row("11")->completedButton->interactable);
  EXPECT_FALSE(menu->notificationObject->ActiveSelf());

  store->ChangeMissionCurrentValue("11", 1, true);
  // Progress has not been saved here. Passing the store's own map judges the new value, where a
  // call without it would reload the profile.
  store->GameMissionControl(&store->gameMissionInfo);
  EXPECT_TRUE(menu->notificationObject->ActiveSelf()) << "a reward waits";
  Reopen();
  ASSERT_TRUE(Row("11")->completedButton->interactable) << "the reopened panel arms the claim";

  Database& db = Database::Instance();
  const int gold = db.Gold();
  Row("11")->CompleteMission();
  // The second claim finds the mission completed and must pay nothing, so the gold rises by 5 and
  // not by 10.
  Row("11")->CompleteMission();
  EXPECT_EQ(db.Gold(), gold + 5) << "paid once, what the row showed";
  EXPECT_TRUE(Completed("11"));
  EXPECT_TRUE(Row("11")->tik->ActiveSelf());
  EXPECT_EQ(menu->currentMissionText->text, "1/" + std::to_string(store->Missions.size()));
  EXPECT_FALSE(menu->notificationObject->ActiveSelf());
  Reopen();
  EXPECT_FALSE(Row("11")->completedButton->Object().ActiveSelf()) << "a completed row stays claimed";
}

TEST_F(MissionPanelTest, FiveFinishedMissionsOfABadgeLightTheDotUntilItIsOwned) {
  for (const char* key : {"1", "2", "3", "7"}) store->ChangeMissionCurrentValue(key, 100, true);
  store->SaveMission(false);
  // Setting the flag by hand skips the claim and its gold. With no mission reward left waiting,
  // the dot can be lit by the badge alone.
  for (const char* key : {"1", "2", "3", "7"}) store->gameMissionInfo.at(key).missionIsCompleted = true;
  store->GameMissionControl(&store->gameMissionInfo);
  EXPECT_FALSE(menu->notificationObject->ActiveSelf()) << "four of the badge's five";
  store->ChangeMissionCurrentValue("8", 100, true);
  store->gameMissionInfo.at("8").missionIsCompleted = true;
  store->GameMissionControl(&store->gameMissionInfo);
  EXPECT_TRUE(menu->notificationObject->ActiveSelf());
  // Owning the badge does not switch off the dot by itself in this test; ActionClaim is raised
  // afterwards so that the menu looks again.
  Database::Instance().AddBadge("1");
  store->ActionClaim();
  EXPECT_FALSE(menu->notificationObject->ActiveSelf());
}

TEST_F(MissionPanelTest, TheArrowTurnsUpOnceTheListIsScrolledFarAndDownAgainAtTheTop) {
  panel->grid = panel->gridM;
  panel->down = panel->Object().AddChild("Arrow");
  panel->Object().SetActive(true);
  // Moves the list and gives the panel one frame to turn the arrow. The angle is rounded because a
  // rotation seldom reads back as an exact whole number.
  const auto arrowAt = [&](float y) {
    panel->grid->SetPosition({0, y, 0});
    RunFrames(1);
    return std::lround(panel->down->LocalEulerAngles().z);
  };
  EXPECT_EQ(arrowAt(300), 0);
  EXPECT_EQ(arrowAt(700), 180);
  // Height 300 is measured twice on purpose: coming from the start it gives 0, coming from 700 it
  // gives 180. The answer depends on the way there, which stops the arrow from flickering around
  // one limit.
  EXPECT_EQ(arrowAt(300), 180) << "between the two heights it keeps its way";
  EXPECT_EQ(arrowAt(-10), 0);
}

/// A progress popup whose animation, as the menu's does, holds half way and ends with the stop.
class MissionPopupTest : public GameMissionTest {
 protected:
  MissionPopupTest() {
    SceneObject& root = SceneObject::Create("MissionPopup");
    popup = root.Add<GameMissionUIManager>();
    popup->popupInfoText = root.AddChild("Info").Add<Text>();
    popup->slider = root.AddChild("Bar").Add<Slider>();
    Animator& animator = root.Add<Animator>();
    animator.states.push_back({"Idle", 1, true});
    // The two events stand at half and at the end of the Show state. The first freezes the
    // animation while the bar fills, and the second closes the popup and lets the next one begin.
    animator.states.push_back(
        {"Show", 1, false, {}, {{0.5f, [this] { popup->PopupAnimationPause(); }}, {1.0f, [this] {
                                                                                     popup->PopupAnimationStop();
                                                                                   }}}});
    animator.transitions.push_back({"Idle", "Show", "Popup", 1});
    animator.transitions.push_back({"Show", "Idle", "Popup", -1});
    popup->anim = animator;
    RunFrames(1);
  }
  Ref<GameMissionUIManager> popup;
};

// The first popup starts at once and the second waits in the list. The bar begins at 0 and grows
// to the mission's value, 4 of 10 and then 7 of 10.
TEST_F(MissionPopupTest, QueuedPopupsShowOneAfterTheOtherAndFillTheirBars) {
  popup->AddNewMission("12", 4, 10, "Own 10 cars");
  popup->AddNewMission("2", 7, 10, "Unlock 10 parking levels");
  EXPECT_TRUE(popup->isAnim);
  EXPECT_EQ(popup->popupInfoText->text, "Own 10 cars");
  EXPECT_EQ(popup->slider->Value(), 0);
  EXPECT_EQ(popup->slider->MaxValue(), 10);
  // Just past the pause at 0.5 seconds, so the animation's speed is already 0 but the bar is still
  // on its way.
  RunSeconds(0.55f);
  EXPECT_EQ(popup->anim->speed, 0) << "held while the bar fills";
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(popup->slider->Value(), 4);
  ASSERT_TRUE(RunUntil([&] { return popup->popupInfoText->text == "Unlock 10 parking levels"; }, 3));
  // A popup stays in the list while it is showing: the first has been removed, and the one left is
  // the second, now on screen.
  EXPECT_EQ(popup->missionPopupList.size(), 1u);
  ASSERT_TRUE(RunUntil([&] { return !popup->isAnim; }, 3));
  EXPECT_FLOAT_EQ(popup->slider->Value(), 7);
  EXPECT_EQ(popup->popupInfoText->text, "null");
  EXPECT_TRUE(popup->missionPopupList.empty());
  EXPECT_EQ(popup->count, 2);
}

// Shortening starts above a limit, not at it, and cuts instead of rounding: 1000 is written out
// but 1500 becomes 1K, and 1000000 is still counted in thousands while 2500000 becomes 2M.
TEST_F(MissionPanelTest, ShortNumbers) {
  EXPECT_EQ(MissionInfoItem::NumberAsString(999), "999");
  EXPECT_EQ(MissionInfoItem::NumberAsString(1000), "1000");
  EXPECT_EQ(MissionInfoItem::NumberAsString(1500), "1K");
  EXPECT_EQ(MissionInfoItem::NumberAsString(1000000), "1000K");
  EXPECT_EQ(MissionInfoItem::NumberAsString(2500000), "2M");
}

}  // namespace
}  // namespace zt
