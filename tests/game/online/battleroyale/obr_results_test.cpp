// The battle royale's results on one client: the daily gold cap that both variants share, the order of the result
// rows, and the pieces that the scene and the registry lean on.
#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/safe_date_time.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/online/battleroyale/obr_manager.h"
#include "game/online/battleroyale/obr_menu_lobby_ui.h"
#include "game/online/battleroyale/obr_result_manager.h"
#include "game/online/battleroyale/obr_status.h"
#include "game/online/battleroyale/online_battle_royale_sound_manager.h"
#include "game/online/battleroyale/online_battle_royale_system.h"
#include "platform/realtime/realtime_value.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using S = OBRGameStatus;

// The trusted time outlives a single test, so the destructor resets it to keep a simulated date
// from reaching the next one.
class OBRResultsTest : public EngineTest {
 protected:
  ~OBRResultsTest() override { SafeDateTime::Reset(); }

  // Simulated clock and trusted time get the same moment, so a test can move both forward
  // together.
  static void Trust(DateTime now) {
    Clock::Simulate(now);
    SafeDateTime::Trust(now.ToString());
  }
};

TEST_F(OBRResultsTest, TheDailyGoldCapLetsAtMost150GoldThroughIn24Hours) {
  const DateTime start = DateTime::FromDate(2026, 6, 1, 12);
  struct Case {
    const char* what;
    int counter;  ///< Gold already paid in the window.
    bool windowSet;
    double hoursSince;  ///< Since the window began.
    int amount;
    int granted;
    int counterAfter;
  };
  // The cap is 150 for one window. With 120 paid, a reward of 50 would reach 170, so 30 is granted
  // and the counter stops at 150. At 23 hours 59 minutes the old window still holds; at exactly 24
  // hours a new one opens and the counter restarts with the 50 just granted. A stored -20 counts
  // as 0, so 35 leaves 35 rather than 15.
  const Case cases[] = {
      {"the first reward ever is whole", 0, false, 0, 50, 50, 50},
      {"a reward that reaches the cap is cut", 120, true, 3, 50, 30, 150},
      {"at the cap nothing more", 150, true, 23 + 59.0 / 60, 50, 0, 150},
      {"a new window starts 24 hours on", 150, true, 24, 50, 50, 50},
      {"a counter stored below zero reads as zero", -20, true, 1, 35, 35, 35},
  };
  for (const Case& c : cases) {
    Database& db = Database::Instance();
    // Counter and window start are written anew for every case, so no case depends on what the one
    // before it left. An empty DateTime stands for a window that never began.
    db.SetObrWinLimit(c.counter);
    db.SetObrWinLimitTime(c.windowSet ? start : DateTime{});
    Trust(start.AddHours(c.hoursSince));
    EXPECT_EQ(OBRResults::WinLimitChecker(c.amount), c.granted) << c.what;
    EXPECT_EQ(db.ObrWinLimit(), c.counterAfter) << c.what;
  }
}

TEST_F(OBRResultsTest, TheResultRowsPutTheWinnerFirstThenThoseStillInThenThoseOut) {
  OBRResultManager& results = SceneObject::Create("Results").Add<OBRResultManager>();
  // The rows are deliberately out of order. Those playing come first, then those finished or
  // disconnected, and a player who is only ready comes last. Within a group the registry's order
  // is kept, so bo stays ahead of eda and ada ahead of dia.
  const std::vector<OBRPlayerInfo> registry = {{"ada", 1, "", {}, S::Finish, -1},
                                               {"bo", 2, "", {}, S::Playing, -1},
                                               {"cem", 3, "", {}, S::Ready, -1},
                                               {"dia", 4, "", {}, S::Disconnect, -1},
                                               {"eda", 5, "", {}, S::Playing, -1}};
  // Sorts the same constant registry on every call, so the only thing that differs between the two
  // checks is the winner's name.
  const auto names = [&] {
    std::vector<std::string> order;
    for (const OBRPlayerInfo& info : results.OrderList(registry)) order.push_back(info.playerName);
    return order;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"bo", "eda", "ada", "dia", "cem"}));
  results.isWinnerPlayer = "eda";
  EXPECT_EQ(names(), (std::vector<std::string>{"eda", "bo", "ada", "dia", "cem"}));
}

TEST_F(OBRResultsTest, APlayerReportsOnlyTheStatesOfHisOwnCar) {
  // Both the number and its type matter: 0, 4 and 5 are accepted as integers, while 3, 6 and 99
  // are turned down. The string "4" and the floating-point 4.0 are refused too, although they
  // spell an accepted number.
  const std::pair<realtime::Value, std::optional<S>> cases[] = {
      {realtime::Value(0), S::None},        {realtime::Value(4), S::Finish},      {realtime::Value(5), S::TimeOut},
      {realtime::Value(6), std::nullopt},   {realtime::Value(3), std::nullopt},   {realtime::Value(99), std::nullopt},
      {realtime::Value("4"), std::nullopt}, {realtime::Value(4.0), std::nullopt},
  };
  for (const auto& [value, expected] : cases) EXPECT_EQ(ReportedStatusOf(value), expected);
}

TEST_F(OBRResultsTest, OnlyTheSoloModeNameSelectsTheSoloMatch) {
  // The comparison is exact and case-sensitive, so "obr" and an empty setting both fall to the
  // team match.
  for (const auto& [mode, team] : {std::pair{"OBR", false}, {"OBR_2V2", true}, {"", true}, {"obr", true}}) {
    OrvanePrefs::SetString("OBR_MODE", mode);
    EXPECT_EQ(obr::IsTeamMatch(), team) << '"' << mode << '"';
  }
}

TEST_F(OBRResultsTest, TheColliderTableKeepsTheLastBoxOfACar) {
  OBRColliderManager table;
  table.AddVar("m1", {Vec3(0, 1, 0), Vec3(2, 1, 4)});
  // The second call for "m1" replaces the first box instead of adding to it, so after the merge
  // the table holds two entries, m1 and m2, and m1 has the later values.
  table.AddVar("m1", {Vec3(0, 0.8f, 0), Vec3(1.9f, 1.1f, 4.2f)});
  OBRColliderManager more;
  more.AddVar("m2", {Vec3(0), Vec3(1)});
  table.Merge(more);
  ASSERT_EQ(table.carColliderInfos.size(), 2u);
  EXPECT_EQ(table.carColliderInfos.at("m1").at(1), Vec3(1.9f, 1.1f, 4.2f));
}

TEST_F(OBRResultsTest, AMatchThatEndsWithNobodyLeftShowsItsResultWithoutAnOwnRecord) {
  OrvanePrefs::SetString("OBR_MODE", "OBR");
  OnlineBattleRoyaleSystem* made = nullptr;
  SceneObject::Create("Match", [&made](SceneObject& root) {
    OnlineBattleRoyaleSystem& match = root.Add<OnlineBattleRoyaleSystem>();
    OBRResultManager& results = root.Add<OBRResultManager>();
    results.resultCanvas = root.AddChild("Result");
    // Hidden at the start, so finding it active later proves that ending the match opened it.
    results.resultCanvas->SetActive(false);
    results.noWinnerText = results.resultCanvas->AddChild("NoWinner").Add<Text>();
    match.obrResultManager = results;
    made = &match;
  });
  RunFrames();
  // Read before the match ends, so the check for no payout doesn't depend on what the database
  // starts with.
  const int cash = Database::Instance().Cash();
  // No player was registered, so the result has to be built without finding a record for the own
  // player.
  made->StartGameByTimer();  // the waiting window ends on an empty registry
  EXPECT_TRUE(made->obrResultManager->resultCanvas->ActiveSelf());
  EXPECT_FALSE(made->obrResultManager->isReward);
  EXPECT_EQ(Database::Instance().Cash(), cash);
  const Ref<Text> why = made->obrResultManager->noWinnerText;
  EXPECT_TRUE(why->Object().ActiveSelf()) << "a result with no rows says why";
  EXPECT_EQ(why->text, "Nobody else came, so nobody wins.");
}

TEST_F(OBRResultsTest, AMatchOverWithNoWinnerSaysWhyAndOneStillGoingOnSaysNothing) {
  struct Case {
    const char* what;
    std::vector<OBRPlayerInfo> records;
    const char* reason;
  };
  // Only name and status vary; car number and team are the same for all records, so those two
  // alone have to explain the different reasons.
  const auto record = [](const char* name, S status) { return OBRPlayerInfo{name, 1, "", {}, status, -1}; };
  // An empty reason means that the match is not over for lack of a winner. Disconnect and Finish
  // are told apart: with the own player in play, a disconnected rival gives the reason that the
  // others left, but a finished rival gives none, because then a winner can be found.
  const Case cases[] = {
      {"nobody at all", {}, "Nobody else came, so nobody wins."},
      {"the own car alone", {record("me", S::Playing)}, "Nobody else came, so nobody wins."},
      {"all out at one deadline",
       {record("me", S::TimeOut), record("bo", S::TimeOut), record("cem", S::Finish)},
       "Every player is out, so nobody wins."},
      {"the others gone before the start", {record("me", S::Playing), record("bo", S::Disconnect)},
       "The others left before the start, so nobody wins."},
      {"out while another still plays", {record("me", S::TimeOut), record("bo", S::Playing)}, ""},
      {"out while another still waits", {record("me", S::Finish), record("bo", S::Ready)}, ""},
      {"in play after the other fell: the win rule decides", {record("me", S::Playing), record("bo", S::Finish)}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(obr::NoWinnerReason(c.records, "me"), c.reason) << c.what;
}

TEST_F(OBRResultsTest, AFadeThatTurnsMidwayStartsFromTheVolumeItReached) {
  SceneObject& root = SceneObject::Create("Sounds");
  OnlineBattleRoyaleSoundManager& sounds = root.Add<OnlineBattleRoyaleSoundManager>();
  AudioSource& ambience = root.AddChild("Ambience").Add<AudioSource>();
  sounds.ambianceSound = ambience;
  sounds.increaseTime = 1;
  sounds.decreaseTime = 1;
  ambience.SetVolume(0.01f);
  RunFrames();
  sounds.ChangingAmbianceSoundVolume(true);
  // Half of the one-second rise, so the volume should be between its start and its top when the
  // direction turns.
  RunSeconds(0.5);
  const float reached = ambience.Volume();
  EXPECT_GT(reached, 0.03f);
  EXPECT_LT(reached, 0.08f);
  sounds.ChangingAmbianceSoundVolume(false);
  // Just one frame: a fade that began again from the top would show here as a jump, while a longer
  // run could hide it.
  RunFrames(1);
  EXPECT_NEAR(ambience.Volume(), reached, 0.01f) << "no jump back to the top before fading down";
  RunSeconds(2);
  EXPECT_LT(ambience.Volume(), reached);
  // The small margin allows for float rounding at the lower limit.
  EXPECT_GE(ambience.Volume(), sounds.ambianceSoundMinVolume - 1e-4f);
}

TEST_F(OBRResultsTest, TheLobbyShowsTheMinutesAndSecondsOfTheSearchAndStopsWithItsPanel) {
  OBRMenuLobbyUI* lobby = nullptr;
  SceneObject::Create("Lobby", [&lobby](SceneObject& root) {
    lobby = &root.Add<OBRMenuLobbyUI>();
    lobby->searchObj = Ref<SceneObject>(&root.AddChild("Searching"));
    lobby->minute = root.AddChild("Minute").Add<Text>();
    lobby->second = root.AddChild("Second").Add<Text>();
    lobby->searchObj->SetActive(false);
  });
  const DateTime start = DateTime::FromDate(2031, 7, 1, 8);
  Clock::Simulate(start);
  // The search time is measured from this moment on the clock, which is why moving the simulated
  // clock is enough to make an hour pass.
  lobby->StartSearchingUI();
  EXPECT_TRUE(lobby->searchObj->ActiveSelf());
  // After an hour the minutes start again from zero.
  Clock::Simulate(start + TimeSpan::FromSeconds(3600 + 2 * 60 + 5));
  // A little longer than one refresh, so the texts are rewritten at least once after the clock
  // moved. The span is 3725 seconds, 62 minutes and 5 seconds, and the minutes show 62 - 60 = 02.
  RunSeconds(1.2f * OBRMenuLobbyUI::kRefresh);
  EXPECT_EQ(lobby->minute->text, "02");
  EXPECT_EQ(lobby->second->text, "05");
  // A panel that goes away stops its clock.
  lobby->Object().SetActive(false);
  EXPECT_FALSE(lobby->Searching());
  EXPECT_FALSE(lobby->searchObj->ActiveSelf());
  Clock::Simulate(start + TimeSpan::FromSeconds(20 * 60));
  // Showing the panel again doesn't resume the search. Were it still running, the minute would now
  // read 20; the old 02 shows that nothing has written to it since.
  lobby->Object().SetActive(true);
  RunSeconds(1.2f * OBRMenuLobbyUI::kRefresh);
  EXPECT_EQ(lobby->minute->text, "02");
}

}  // namespace
}  // namespace zt
