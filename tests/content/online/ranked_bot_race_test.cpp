/*
 * Plays the bot race from guest login to result screen and compares what the player sees with what
 * the backend keeps. The fixture logs in, Start loads a ranked map in bot mode, and a test then
 * steers the outcome: it lets the player's car drive itself, disables the bot's controller,
 * shortens the timer or leaves the scene. A match id goes from the race into the database's
 * pending list and from there to the backend, so Pending and Backend look at the two ends of that
 * path. Tests wait for the pending list to empty before they ask the backend, because a match
 * still waiting may not be in its answer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

#include "content/online/ranked_bot_race.h"
#include "engine/base/math.h"
#include "engine/application.h"
#include "engine/scene/search.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/button.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/backend/leaderboard_records.h"
#include "game/backend/login_system.h"
#include "game/backend/socket_manager.h"
#include "game/core/dev_console.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/offline_levels_race_ai_car.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/online_ranked_race_ai_car.h"
#include "game/online/ranked/online_ranked_race_bot_mode_controller.h"
#include "game/online/ranked/online_ranked_race_car_with_bot.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_state.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/online/ranked/online_ranked_race_wrong_way_detector.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/navigation/navigation.h"
#include "server/backend/backend_server.h"
#include "server/local_servers.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

/// The whole game against its own backend, playing the bot race on a ranked track.
class BotRace : public GameTest {
 protected:
  // The waits follow the login's own order: the menu scene and its login system, then the login
  // panel, then the guest login, then the verified socket. A failed wait ends the set-up here, so
  // a test body never starts without a player.
  void SetUp() override {
    ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "0-ASIL MENU" && LoginSystem::Instance(); }, 60));
    Ref<LoginSystem> login = LoginSystem::Instance();
    ASSERT_TRUE(RunUntil([&] { return login->loginPanel && login->loginPanel->ActiveSelf(); }, 20));
    login->GuestLogin();
    ASSERT_TRUE(RunUntil([] { return OVSocketManager::verified; }, 120));
    RunSeconds(2);
    // Set last, so the login runs at the default frame time and the races at 0.02 s a frame, which
    // is 50 frames for each game second.
    frameSeconds = 0.02;
  }

  /// Opens the bot race on `map` as the matching's fallback does, and waits until both cars are released.
  Ref<OnlineRankedRaceBotModeController> Start(const char* map = "CountryCity") {
    // Both preferences are written before the load, so that they already hold when the objects of
    // the race scene wake.
    OrvanePrefs::SetString("currentMode", "RankedRacing");
    OrvanePrefs::SetInt("RacingBotMode", 1);
    Scenes::Load(map);
    EXPECT_TRUE(RunUntil(
        [map] { return Scenes::Active().Name() == map && OnlineRankedRaceBotModeController::Exists(); }, 30));
    // The waits use EXPECT because ASSERT cannot be used in a function that returns a value.
    // Without a controller the result is an empty Ref, which callers must check before they use
    // it.
    Ref<OnlineRankedRaceBotModeController> race = OnlineRankedRaceBotModeController::Instance();
    if (!race) return {};
    // isRaceStart alone is too early, as the countdown is still on screen 1.5 s after it. Waiting
    // for the bot's enabled controller as well means that a test which disables it afterwards is
    // not overruled by the release of the cars.
    EXPECT_TRUE(RunUntil([&] { return race->isRaceStart && race->kvdBotCar && race->kvdBotCar->Enabled(); }, 60));
    return race;
  }

  /// Lets the racing levels' driver take the player's car round the route.
  static void Autodrive(SceneObject& car, Ref<KVD_AIWaypointsContainer> route) {
    // The driver is set up before it gets its route, and the car is switched to external control
    // last, when the driver has everything it needs.
    OfflineLevelsRaceAICar& driver = car.Add<OfflineLevelsRaceAICar>();
    SetUpRankedDriver(driver);
    driver.waypointsContainer = route;
    car.Require<KVD_CarControllerV3>().externalController = true;
  }

  // Ids of the matches that the database still holds for sending. A reported match leaves the list
  // only after the backend's answer, so an empty list is what the tests wait for.
  static std::vector<std::string> Pending() { return Database::Instance().MatchGuidsToSend(); }

  /// The winners of the player's last matches as the backend keeps them, by game id.
  std::map<std::string, std::string> Backend() {
    // The reply comes through a callback while frames run. The optional tells "no answer yet" from
    // an answer without matches; a time-out fails the test here and gives an empty map.
    std::optional<GetLastMatchesResponse> answer;
    API::EmitGetLastMatches(Request()).Then([&](const GetLastMatchesResponse& reply) { answer = reply; });
    EXPECT_TRUE(RunUntil([&] { return answer.has_value(); }, 10));
    std::map<std::string, std::string> winners;
    if (answer) {
      for (const LastMatches& match : answer->oldMatches) winners[match.gameId] = match.WinnerId;
    }
    return winners;
  }
};

TEST_F(BotRace, APlayerWhoBeatsTheBotIsReportedAsTheWinnerAndTheMatchLeavesThePendingList) {
  // The relay's word that the player waited alone in a ranked room, which the matching does before it brings the bot.
  ASSERT_TRUE(game->Servers());
  // This has to be noted before the race opens. No other test here does so, and none of them
  // expects a win for the player.
  game->Servers()->Backend()->NoteRankedWait(Database::Instance().IdNumber(), 25);
  Ref<OnlineRankedRaceBotModeController> race = Start();
  ASSERT_TRUE(race && race->myCar && race->botCar);
  // The match is already pending and counted when the cars are released, not when the race ends.
  // That is what lets a race left halfway be reported later.
  EXPECT_EQ(Pending(), std::vector<std::string>{race->guidID});
  EXPECT_EQ(Database::Instance().PlayerRankedMatches(), 1);
  // The bot is held back: the player must come first.
  race->kvdBotCar->SetEnabled(false);
  Autodrive(*race->myCar, race->waypointController);
  // The car drives the course in game time, so the limit is the race's own length and not a guess
  // at how long a lap takes.
  ASSERT_TRUE(RunUntil([&] { return race->isShowResult; }, OnlineRankedRaceBotModeController::kRaceSeconds));
  EXPECT_EQ(race->rank1PlayerNameText->text, Database::Instance().Username());
  EXPECT_EQ(race->rank2TimeText->text, "-");
  ASSERT_TRUE(RunUntil([] { return Pending().empty(); }, 20)) << "the backend never confirmed the win";
  // The bot's finish opens only after the bot has passed two different checkpoints, and this bot
  // was stopped at the start.
  EXPECT_FALSE(race->endPointBot->ActiveSelf());
  EXPECT_EQ(Backend(), (std::map<std::string, std::string>{{race->guidID, Database::Instance().IdNumber()}}));
}

// The player never moves and the bot wins: the bot's row has the time, the player's none, and the points shown are
// the backend's change, which is none in a placement match.
TEST_F(BotRace, ABotThatWinsShowsItsTimeAndThePointsChangeAsTheBackendAnswered) {
  // Neither car is touched here: the bot runs under its own driver and the player's car stays on
  // the grid.
  Ref<OnlineRankedRaceBotModeController> race = Start();
  ASSERT_TRUE(race && race->myCar);
  // Read before the result, since the backend's answer may change the stored points.
  const int before = Database::Instance().RankPoint();
  ASSERT_TRUE(RunUntil([&] { return race->isShowResult; }, OnlineRankedRaceBotModeController::kRaceSeconds));
  EXPECT_EQ(race->rank1PlayerNameText->text, race->botName);
  EXPECT_NE(race->rank1TimeText->text, "-");
  EXPECT_EQ(race->rank2PlayerNameText->text, Database::Instance().Username());
  EXPECT_EQ(race->rank2TimeText->text, "-") << "the player never finished";
  ASSERT_TRUE(RunUntil([] { return Pending().empty(); }, 20)) << "the backend never confirmed the loss";
  EXPECT_EQ(Database::Instance().RankPoint(), before) << "a first match only counts towards the placement";
  Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
  ASSERT_TRUE(screens && screens->pointText);
  EXPECT_EQ(screens->pointText->text, "0");
  EXPECT_FALSE(screens->timeUpNotice->ActiveSelf());
  ASSERT_TRUE(screens->rank1RowImage && screens->rank2RowImage);
  EXPECT_NE(screens->rank1RowImage->color, screens->rank2RowImage->color) << "the winner's row is tinted";
}

TEST_F(BotRace, ABotRaceLeftMidRaceIsReportedOnceFromTheMenuAsALoss) {
  Ref<OnlineRankedRaceBotModeController> race = Start("Sprint Track");
  ASSERT_TRUE(race);
  // Copied while the race scene is loaded, because the controller goes away with it. The name
  // hides the fixture's own game member in this test.
  const std::string game = race->guidID;
  RunSeconds(5);
  Scenes::Load("0-ASIL MENU");
  // No result was shown, so the report can only come from the pending entry, which is sent once
  // the menu is open. The bot's sentinel stands as winner, which makes it a loss for the player.
  ASSERT_TRUE(RunUntil([] { return Pending().empty(); }, 40)) << "the left race was never reported";
  const std::map<std::string, std::string> lost{{game, ranked::kBotSentinel}};
  EXPECT_EQ(Backend(), lost);
  // Back in the menu again: nothing is left to send.
  Scenes::Load("0-ASIL MENU");
  RunSeconds(15);
  EXPECT_EQ(Backend(), lost);
}

// Unlike a race that is left, which counts as a loss, a race that nobody finishes leaves no trace
// in the pending list or at the backend. The bot is disabled and the player stands still, so the
// timer, cut to 3 s, is the only way to the result.
TEST_F(BotRace, ARaceThatRunsOutOfTimeIsNeitherReportedNorLeftPending) {
  Ref<OnlineRankedRaceBotModeController> race = Start("festival_night");
  ASSERT_TRUE(race);
  race->kvdBotCar->SetEnabled(false);
  race->raceTimer = 3;
  ASSERT_TRUE(RunUntil([&] { return race->isShowResult; }, 10));
  Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
  ASSERT_TRUE(screens && screens->pointText && screens->timeUpNotice);
  EXPECT_EQ(screens->pointText->text, "0");
  EXPECT_TRUE(screens->timeUpNotice->ActiveInHierarchy()) << "the result says that the time ran out";
  EXPECT_EQ(race->rank1TimeText->text, "-") << "nobody finished";
  EXPECT_EQ(race->rank2TimeText->text, "-");
  ASSERT_TRUE(screens->rank1RowImage && screens->rank2RowImage);
  // The opposite of the check after a bot's win, where the two colours must differ.
  EXPECT_EQ(screens->rank1RowImage->color, screens->rank2RowImage->color) << "no row wears the winner's tint";
  // Checked without a wait: the entry must be gone by the time the result shows. The 15 s in the
  // menu then give any leftover the chance to be sent, which would show in the backend's list.
  EXPECT_TRUE(Pending().empty());
  Scenes::Load("0-ASIL MENU");
  RunSeconds(15);
  EXPECT_TRUE(Backend().empty());
}

/// The bot comes from the player's league, with a nickname of the table and one of the 25 profile icons.
TEST_F(BotRace, TheBotIsDrawnFromThePlayersLeague) {
  // The two values lie on either side of a league's border: 2999 is the last Platinum point and
  // 3000 the first Diamond one.
  for (auto [points, folder] : {std::pair{2999, "PlatiniumBot_"}, std::pair{3000, "DiamondBot_"}}) {
    Database::Instance().SetRankPoint(points);
    // A different map for each round, so that the scene name in Start's wait tells the new race
    // from the one before.
    Ref<OnlineRankedRaceBotModeController> race = Start(points == 2999 ? "Drift Track" : "Sprint Track");
    ASSERT_TRUE(race);
    // rfind with position 0 can match only at the very start, so this is a prefix check; a folder
    // name further in gives npos.
    EXPECT_EQ(race->botCarPrefabName.rfind(folder, 0), 0u) << race->botCarPrefabName;
    const std::vector<std::string> names = OnlineRankedRaceBotModeController::BotNames();
    EXPECT_NE(std::find(names.begin(), names.end(), race->botName), names.end()) << race->botName;
    const int icon = std::stoi(race->botIconName);
    EXPECT_GE(icon, 1);
    EXPECT_LE(icon, OnlineRankedRaceBotModeController::kIcons);
    // The bot's shown points must lie in the 500-point band of the player: 2500 to 2999 for a
    // player with 2999, and 3000 to 3499 for one with 3000. Text that does not begin with a number
    // makes stoi throw, which fails the test.
    const int shown = std::stoi(race->secondPlayerRankText->text);
    EXPECT_GE(shown, points == 2999 ? 2500 : 3000);
    EXPECT_LT(shown, points == 2999 ? 3000 : 3500);
  }
}

/// Driving round against the course, and turned back again.
TEST_F(BotRace, WrongWayDrivingShowsTheWarningAndRecoveryPutsTheCarBackOnTheRoute) {
  Ref<OnlineRankedRaceBotModeController> race = Start("race_track_lake");
  ASSERT_TRUE(race && race->myCar);
  // With the bot stopped it can neither win the race nor run into the car while the test moves it
  // about.
  race->kvdBotCar->SetEnabled(false);
  Ref<OnlineRankedRaceWrongWayDetector> detector = race->myCar->GetInChildren<OnlineRankedRaceWrongWayDetector>();
  ASSERT_TRUE(detector);
  RunSeconds(1);
  EXPECT_FALSE(detector->IsOnWrongWay);
  SceneObject& car = *race->myCar;
  // Half a turn about the car's own upright axis. Nobody drives the car, so the warning must come
  // from the way it faces and not from its speed.
  car.SetRotation(car.Rotation() * Euler(0, 180, 0));
  RunSeconds(1);
  EXPECT_TRUE(detector->IsOnWrongWay);
  Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
  ASSERT_TRUE(screens && screens->wrongWayPanel);
  EXPECT_TRUE(screens->wrongWayPanel->ActiveInHierarchy()) << "no warning while driving against the course";
  Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  ASSERT_TRUE(system);
  // Off the road in the field, then the recovery control.
  car.SetPosition(car.Position() + car.Right() * 60.0f + Vec3(0, 1, 0));
  RunSeconds(1);
  system->RecoveryCar();
  RunSeconds(1);
  const auto& points = race->waypointController->waypoints;
  // The car has passed no checkpoint yet, so recovery must bring it to the first waypoint. A dot
  // product above 0.9 allows it to face about 25 degrees off the course.
  EXPECT_LT(Distance(car.Position(), points.front()->Position()), 8);
  EXPECT_GT(Dot(car.Forward(), points.front()->Forward()), 0.9f);
  EXPECT_FALSE(screens->wrongWayPanel->ActiveSelf());

  // Into the lake: three seconds later the car is back on the route, at rest.
  Ref<SceneObject> water = Scenes::Active().Find("Scenery/Lake/WaterTrigger");
  ASSERT_TRUE(water);
  car.SetPosition(water->Position() + Vec3(0, 1, 0));
  RunSeconds(1);
  // One second after the fall the car must still be in the water. The next three make four in all,
  // past the three-second delay, and by then it must be back.
  EXPECT_GT(Distance(car.Position(), points.front()->Position()), 50) << "taken back before its time";
  RunSeconds(3);
  EXPECT_LT(Distance(car.Position(), points.front()->Position()), 8);
}

// The recovery button hung under the race's panel, over the own car's rear window.
TEST_F(BotRace, TheRecoveryButtonStandsWithTheControlsOffTheCar) {
  Ref<OnlineRankedRaceBotModeController> race = Start("CountryCity");
  ASSERT_TRUE(race && race->myCar);
  race->kvdBotCar->SetEnabled(false);
  Ref<OnlineRankedRaceUIController> screens = OnlineRankedRaceUIController::Instance();
  ASSERT_TRUE(screens && screens->recoveryButton && screens->rankedPanel);
  SceneObject& recovery = screens->recoveryButton->Object();
  SceneObject& car = *race->myCar;
  // A wide, a nearly square and a very wide screen, since the layout shifts the button against the
  // car differently in each. The three frames after a change let the widgets and the camera
  // settle.
  for (const auto& [width, height] : {std::pair{1280, 720}, {1024, 768}, {2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << width << "x" << height);
    Screen::SetSize(width, height);
    RunFrames(3);
    ASSERT_TRUE(recovery.ActiveInHierarchy());
    const ScreenBox button = BoxOf(recovery);
    EXPECT_GE(button.left, 0);
    EXPECT_LE(button.right, width);
    // The car as the chase camera shows it: 2 m wide, 1.5 m high, 4.5 m long.
    const Ref<Camera> camera = Camera::Main();
    ASSERT_TRUE(camera);
    // Starts inside out, with the low sides huge and the high sides hugely negative, so the first
    // projected corner replaces all four.
    ScreenBox seen{1e9f, 1e9f, -1e9f, -1e9f};
    for (float x : {-1.0f, 1.0f}) {
      for (float y : {0.0f, 1.5f}) {
        for (float z : {-2.25f, 2.25f}) {
          // Takes the eight corners of the car's box from its own axes: half the width and half
          // the length to either side, but the full height upwards, as the position is taken to be
          // at the wheels' level. The screen box around them is a little larger than the car,
          // which errs on the strict side.
          const Vec3 point = camera->WorldToScreen(car.Position() + car.Right() * x + car.Up() * y + car.Forward() * z);
          seen = {std::min(seen.left, point.x), std::min(seen.bottom, point.y), std::max(seen.right, point.x),
                  std::max(seen.top, point.y)};
        }
      }
    }
    EXPECT_TRUE(Apart(button, seen)) << "over the car";
    for (const Ref<Button>& other : FindComponents<Button>()) {
      // The button would overlap itself, so it is left out of the comparison.
      if (other.Get() == screens->recoveryButton.Get()) continue;
      EXPECT_TRUE(Apart(button, BoxOf(other->Object()))) << other->Object().Name();
    }
  }
  // The screen size is not part of this race, so it is put back for whatever runs next.
  Screen::SetSize(1280, 720);
}

// The race's diagnostic controls are the developer console's commands, and they leave the race itself alone.
TEST_F(BotRace, TheDeveloperConsoleReachesTheRacesDiagnosticControls) {
  Ref<OnlineRankedRaceBotModeController> race = Start("CountryCity");
  ASSERT_TRUE(race);
  Ref<OnlineRankedRaceSystem> system = OnlineRankedRaceSystem::Instance();
  Ref<OnlineRankedRacePlayerInfoController> registry = OnlineRankedRacePlayerInfoController::Instance();
  ASSERT_TRUE(system && registry && registry->debugText);
  DevConsole::Send("rankedpause");
  EXPECT_TRUE(RelayClient::Client().IsQueuePaused());
  // The queue is resumed at once, so the remaining commands do not run with the relay's messages
  // held up.
  DevConsole::Send("rankedresume");
  EXPECT_FALSE(RelayClient::Client().IsQueuePaused());
  DevConsole::Send("rankedrecords");
  EXPECT_TRUE(registry->debugText->Object().ActiveInHierarchy());
  DevConsole::Send("rankedai");
  // The command must place its car on the second start point, index 1, and also enter it in the
  // registry under the name "BotName", which the next check looks for.
  ASSERT_TRUE(system->aiCar);
  EXPECT_LT(Distance(system->aiCar->Position(), system->startPoint[1].position), 1);
  const auto& records = registry->racingPlayerInfo;
  EXPECT_TRUE(std::any_of(records.begin(), records.end(),
                          [](const OnlineRankedRacePlayerInfo& info) { return info.playerName == "BotName"; }));
  // For these five only the console's acceptance is checked: RunCmd must find the command and take
  // it without an argument.
  for (const char* command : {"rankedqueue", "rankedplayers", "rankedvalues", "rankeddistances", "rankedlayer"}) {
    EXPECT_TRUE(DevConsole::RunCmd(command, std::nullopt)) << command;
  }
  // Gives any side effect of the commands a second to show before the race is checked.
  RunSeconds(1);
  EXPECT_TRUE(race->isRaceStart);
}

/// For looking at: run with --gtest_also_run_disabled_tests; the pictures go to ZENTARO_SHOTS or /tmp.
TEST_F(BotRace, DISABLED_Pictures) {
  Window window{{.title = "shots", .width = 1280, .height = 720, .offscreen = true}};
  const char* folder = std::getenv("ZENTARO_SHOTS");
  // Two frames are drawn before each capture, so that the picture shows the state just reached.
  const auto shoot = [&](const std::string& name) {
    RunFrames(2);
    window.Capture().SavePng(std::string(folder ? folder : "/tmp") + "/bot_" + name + ".png");
  };
  for (const char* language : {"en", "tr"}) {
    if (std::string(language) == "tr") LanguageHandler::SetCurrentLanguage(Language::Turkish);
    OrvanePrefs::SetString("currentMode", "RankedRacing");
    OrvanePrefs::SetInt("RacingBotMode", 1);
    const std::string map = language == std::string("en") ? "CountryCity" : "festival_night";
    Scenes::Load(map);
    // Start is not used here, because it returns only when the cars are released, and by then the
    // versus screen, the intro and the countdown are over.
    ASSERT_TRUE(RunUntil([&] { return Scenes::Active().Name() == map && OnlineRankedRaceBotModeController::Exists(); }, 30));
    Ref<OnlineRankedRaceBotModeController> race = OnlineRankedRaceBotModeController::Instance();
    // The waits follow the order in which the race shows its screens: versus panel, intro, then
    // the start with its countdown. A picture asked for out of turn would wait for a screen that
    // has already gone.
    ASSERT_TRUE(RunUntil([&] { return race->vsPanel && race->vsPanel->ActiveInHierarchy(); }, 30));
    shoot(std::string(language) + "_versus");
    ASSERT_TRUE(RunUntil([&] { return race->anim && race->anim->ActiveInHierarchy(); }, 10));
    RunSeconds(3);
    shoot(std::string(language) + "_intro");
    ASSERT_TRUE(RunUntil([&] { return race->isRaceStart; }, 20));
    RunSeconds(1.5f);
    shoot(std::string(language) + "_countdown");
    RunSeconds(8);
    shoot(std::string(language) + "_race");
    SceneObject& car = *race->myCar;
    car.SetRotation(car.Rotation() * Euler(0, 180, 0));
    RunSeconds(1);
    shoot(std::string(language) + "_wrongway");
    // Ends the race directly, so the result can be pictured without driving the course.
    race->RaceFinish(false);
    RunSeconds(2);
    shoot(std::string(language) + "_result");
  }
}

}  // namespace
}  // namespace zt
