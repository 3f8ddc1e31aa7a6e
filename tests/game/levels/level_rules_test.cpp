/*
 * Builds a small level by hand and checks its rules through direct calls: stops taken in order,
 * crashes, the level clock and the rule score. The fixture shares one start script and one lose
 * screen, and the tests read the outcome from the script's flags, the texts and whether that
 * screen is active. RunSeconds makes the crash spacing and the clocks elapse, so the order of
 * calls and waits is part of each check. The last test needs no level and checks the parking angle
 * as a table.
 */
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_timers.h"
#include "game/levels/lose_screen.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/bus_stop_script.h"
#include "game/traffic/traffic_rule_system.h"
#include "platform/device/device.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A level of three stops and a crash limit, with no car: the rules alone.
class LevelRulesTest : public EngineTest {
 protected:
  LevelRulesTest() {
    OrvanePrefs::SetString("loadingLevel", "pa2");
    SceneObject& level = SceneObject::Create("pa2");
    SceneObject& start = level.AddChild("StartPoint");
    script = start.Add<StartPointScript>();
    script->SpawnBus = false;
    // Serves as the crash limit, the 3 in "1/3", and is the value expected again after ResetGame.
    script->life = 3;
    for (int i = 0; i < 3; ++i) {
      SceneObject& stop = level.AddChild("BusStop" + std::to_string(i));
      stop.Add<BusStopScript>();
      script->busStops.push_back(stop);
    }
    script->lifetext = start.AddChild("Lives").Add<Text>();
    lose = level.AddChild("Lose");
    lose->Add<LoseScreen>().LoseReasonText = lose->AddChild("Reason").Add<Text>();
    // Hidden from the start, so that an active screen later can only come from a loss.
    lose->SetActive(false);
    script->loseScreen = lose;
    RunSeconds(2.5f);  // Crashes count from two seconds after the scene loaded.
  }

  BusStopScript& Stop(int i) { return script->busStops.at(i)->Require<BusStopScript>(); }

  Ref<StartPointScript> script;
  Ref<SceneObject> lose;
};

TEST_F(LevelRulesTest, TheLastOfTheOrderedStopsWinsAndPaysTheLevelOnce) {
  // The balance is compared as a difference, so the amount already stored does not matter.
  const int cash = Database::Instance().Cash();
  Database::Instance().SetVibrationPermission(1);
  const int vibrations = Device::VibrationCount();
  EXPECT_TRUE(Stop(0).Object().ActiveSelf());
  script->NextStop(Stop(2), nullptr);  // Out of order: ignored.
  EXPECT_EQ(script->busStopIndex, 0);
  script->NextStop(Stop(0), nullptr);
  script->NextStop(Stop(1), nullptr);
  EXPECT_FALSE(Stop(0).Object().ActiveSelf());
  EXPECT_TRUE(Stop(2).Object().ActiveSelf());
  script->NextStop(Stop(2), nullptr);
  // The index stays on the last stop instead of moving to 3: taking that stop wins the level.
  EXPECT_EQ(script->busStopIndex, 2);
  EXPECT_EQ(Database::Instance().Cash(), cash + 2000);
  EXPECT_EQ(Device::VibrationCount(), vibrations + 1) << "a win shakes the phone once";
}

// The first call counts, the second comes at the same moment and is dropped, and the next two each
// follow a wait of 2.1 seconds, just over the spacing. The third counted crash reaches the limit
// of 3 and loses.
TEST_F(LevelRulesTest, CrashesCountTwoSecondsApartUpToTheLimit) {
  script->collide("Untagged");
  script->collide("Untagged");  // Within two seconds of the last one.
  EXPECT_EQ(script->lifetext->text, "1/3");
  RunSeconds(2.1f);
  script->collide("Untagged");
  EXPECT_EQ(script->lifetext->text, "2/3");
  RunSeconds(2.1f);
  script->collide("Untagged");
  EXPECT_TRUE(script->PlayerLost);
  EXPECT_TRUE(lose->ActiveSelf());
  EXPECT_EQ(lose->Find("Reason")->Require<Text>().text, "You've reached your crash limit.");
  script->Win();  // A lost level is not won.
  EXPECT_FALSE(script->PlayerWon);
}

TEST_F(LevelRulesTest, HittingATrafficCarLosesAtOnceAndAResumeRefillsTheLimit) {
  script->collide("TrafficCar");
  EXPECT_TRUE(script->PlayerLost);
  EXPECT_EQ(lose->Find("Reason")->Require<Text>().text, "You hit a car!");
  // Clears the loss and hides the lose screen in one call, so the level can go on.
  script->ResetGame();
  EXPECT_FALSE(script->PlayerLost);
  EXPECT_EQ(script->life, 3);
  EXPECT_FALSE(lose->ActiveSelf());
}

TEST_F(LevelRulesTest, RunningOutOfTimeAndOfRuleScoreEachSayWhy) {
  script->time = 1;
  // The new limit of one second is set first and ResetTime called after it; the two seconds that
  // follow run past it.
  script->ResetTime();
  RunSeconds(2);
  EXPECT_TRUE(script->PlayerLost);
  EXPECT_TRUE(lose->ActiveSelf());
  EXPECT_EQ(lose->Find("Reason")->Require<Text>().text, "Time's up!");

  // The first loss has to be cleared, or PlayerLost would still be true below whatever the rule
  // view did.
  script->ResetGame();
  lose->SetActive(false);
  TrafficRulesView& view = SceneObject::Create("Rules").Add<TrafficRulesView>();
  view.loseScreenWithExp = lose;
  RunFrames();
  view.LoseGame(Reason::trafficrule);
  EXPECT_TRUE(script->PlayerLost);
  EXPECT_TRUE(lose->ActiveSelf()) << "a rule-score loss ends on the lose screen";
  EXPECT_EQ(lose->Find("Reason")->Require<Text>().text, "Too many traffic offences!");
}

/// The parking countdown, the level clock and the rule checks all stop at a win: none of them loses the level later,
/// and the countdown keeps the time at which it was won.
TEST_F(LevelRulesTest, AWonLevelStaysWonWhileItsClocksWouldRunOut) {
  // The clock has 4 seconds. The win comes after about 1.6, and the 6 seconds run afterwards go
  // well past the limit.
  script->time = 4;
  script->ResetTime();
  OfflineLevelsTimer& parking = script->Object().Parent()->AddChild("Countdown").Add<OfflineLevelsTimer>();
  parking.timerText = parking.Object().Add<Text>();
  TrafficRulesView& view = SceneObject::Create("Rules").Add<TrafficRulesView>();
  view.loseScreenWithExp = lose;
  RunFrames();
  OfflineLevelStartController::LevelStart.Raise();
  RunSeconds(1.6f);
  for (int i = 0; i < 3; ++i) script->NextStop(Stop(i), nullptr);
  ASSERT_TRUE(script->IsOver());
  // Read right after the win, with no frame in between, so any later tick of the countdown would
  // change the text.
  const std::string wonAt = parking.timerText->text;
  RunSeconds(6);
  EXPECT_EQ(parking.timerText->text, wonAt);
  script->collide("TrafficCar");
  view.LoseGame(Reason::trafficrule);
  view.LoseGame(Reason::collide);
  EXPECT_FALSE(script->PlayerLost);
  EXPECT_FALSE(lose->ActiveSelf());
}

TEST_F(LevelRulesTest, TheLoseScreenSaysWhyInThePlayersLanguage) {
  Database::Instance().SetLang(1);
  script->collide("TrafficCar");
  EXPECT_EQ(lose->Find("Reason")->Require<Text>().text, "Bir arabaya çarptın!");
  script->ResetGame();
  script->time = 1;
  script->ResetTime();
  RunSeconds(2);
  EXPECT_EQ(lose->Find("Reason")->Require<Text>().text, "SÜRE DOLDU!");
  // The database is one shared instance, so the language is set to 0 before leaving. The checks
  // above are EXPECTs, which let the test reach this line even when they fail.
  Database::Instance().SetLang(0);
}

TEST(BusStopArea, ACarCountsAsParkedOnlyAcrossTheArea) {
  struct Case {
    float car, area;
    bool aligned;
  };
  // Parked means at a right angle to the area, facing either way, within 12 degrees. A car at 95
  // is 5 off and passes, while 110 is 20 off and fails. For a car at 80 and an area at 350 the
  // difference is -270, which is the same as 90 and passes; 10 against 355 is only 15 degrees
  // apart and fails.
  const Case cases[] = {{90, 0, true}, {270, 0, true},  {0, 0, false},  {180, 0, false},
                        {95, 0, true}, {110, 0, false}, {0, 270, true}, {359, 265, true},
                        // An area turned past 270: the difference wraps all the way round.
                        {0, 350, false}, {80, 350, true}, {260, 350, true}, {10, 355, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(BusStopAreaScript::Aligned(c.car, c.area, 12), c.aligned) << c.car << " " << c.area;
  }
}

}  // namespace
}  // namespace zt
