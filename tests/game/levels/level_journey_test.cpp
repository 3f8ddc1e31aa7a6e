/*
 * Plays one scripted run through the real game: menu taps take a guest into the first parking
 * level, an autopilot drives it until the win screen shows, and more taps lead back to the menu,
 * where level 2 must be listed. Cash and experience are read before the drive and compared after
 * it, so the order of the steps matters. At the end the game quits and the stored profile is
 * opened again to check that the same values were saved.
 */
#include <gtest/gtest.h>

#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/levels/start_point_script.h"
#include "game/progression/dq_manager.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/game_test.h"
#include "tools/level_autopilot.h"
#include "tools/script_player.h"

namespace zt {
namespace {

/// The whole game from a fresh profile: menus by taps, the level by the driving keys.
class LevelJourney : public GameTest {
 protected:
  LevelJourney() { player.leastRealWait = 2; }

  /// The message of the line that failed, or "" when the script ran through.
  std::string Play(const std::string& script) {
    // Returning the error as text lets a caller compare with "" and get the script's own message
    // in the test output.
    try {
      player.Run(ParseScript(script));
    } catch (const ScriptError& error) {
      return error.what();
    }
    return {};
  }

  ScriptPlayer player{engine, [](const std::string&) {}};
};

TEST_F(LevelJourney, TheFirstParkingLevelIsWonPaidAndOpensTheNextForGood) {
  ASSERT_EQ(Play("until-scene \"0-ASIL MENU\" 60\n"
                 "until-text \"PLAY AS GUEST\" 30\n"
                 "tap \"PLAY AS GUEST\"\n"
                 "wait 3\n"
                 "tap \"PLAY\"\n"
                 "wait 0.5\n"
                 "tap \"/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_pa\"\n"
                 "wait 0.5\n"
                 "tap \"1\"\n"
                 "until-scene \"BigCityMeshCombine\" 60\n"),
            "");
  frameSeconds = 0.02;
  // Both are awaited because the driver below needs the script and its bus.
  ASSERT_TRUE(RunUntil([] { return StartPointScript::activeScript && StartPointScript::activeScript->bus; }, 20));
  const int cash = Database::Instance().Cash();
  const int xp = Database::Instance().Xp();
  int winSteps = 0;
  // The handler writes to a local variable, so it must come off again before the test ends; `this`
  // is the key for that. Other ids add 0.
  DQManager::DaiyQuestSubEvent.Add(this, [&](const std::string& id, int) { winSteps += id == "DQSub_ID17"; });
  Ref<StartPointScript> level = StartPointScript::activeScript;
  LevelDriver driver(*level, level->bus->Require<KVD_CarControllerV3>(), *TrafficSystem::Instance(), false);
  RunSeconds(1.2f);
  // The result is ignored here because a drive that runs out of time leaves the win screen hidden,
  // which the checks below catch.
  RunUntil([&] { return driver.Step(); }, driver.TimeLimit());
  driver.Pilot().Release();
  ASSERT_EQ(driver.Failure(), "");
  ASSERT_FALSE(level->PlayerLost) << driver.Pilot().Describe();
  ASSERT_TRUE(level->winScreen->ActiveSelf());
  EXPECT_EQ(winSteps, 1) << "the win shown counts once for the day's winning quest";
  DQManager::DaiyQuestSubEvent.RemoveAll(this);
  // Beside the parking experience the backend adds the rule score of the drive.
  const int ruleBonus = TrafficRuleSystemGameManager::Instance()->PlayerScore();

  EXPECT_EQ(Play("until-text \"LEVEL COMPLETE\" 20\n"
                 "expect-pref \"loadingLevel\" \"pa2\"\n"
                 "until-text \"80\" 10\n"
                 "wait 8\n"
                 "tap \"MAIN MENU\"\n"
                 "until-scene \"0-ASIL MENU\" 60\n"
                 "wait 2\n"
                 "tap \"PLAY\"\n"
                 "wait 0.5\n"
                 "tap \"/MenuCanvas/Screens/LevelMenu/Panel/Body/Families/Family_pa\"\n"
                 "wait 0.5\n"
                 "expect-text \"2\"\n"),
            "");
  EXPECT_EQ(Database::Instance().Cash(), cash + 1500);
  // Experience is waited for rather than read once. With a rule score of 15 the total must rise by
  // 95.
  EXPECT_TRUE(RunUntil([&] { return Database::Instance().Xp() == xp + 80 + ruleBonus; }, 20))
      << Database::Instance().Xp() << " from " << xp << " with a rule score of " << ruleBonus;
  EXPECT_EQ(Database::Instance().OpenLevels().at(0), "2");

  // A restart reads it all back from the stored profile.
  ASSERT_TRUE(QuitGame());
  Prefs::Open(Game::PrefsPath(DataFolder()));
  EXPECT_EQ(Database::Instance().OpenLevels().at(0), "2");
  EXPECT_EQ(Database::Instance().Cash(), cash + 1500);
  EXPECT_EQ(Database::Instance().Xp(), xp + 80 + ruleBonus);
  Prefs::Close();
}

}  // namespace
}  // namespace zt
