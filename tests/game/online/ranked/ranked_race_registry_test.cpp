// The ranked race's registry and result screens on one side of a race: who is first after the end reports, which
// screen shows, and what the result panel tells.
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "game/online/ranked/ranked_matching.h"
#include "game/social/rank_leauge_infos.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using S = OnlineRankedRacePlayerState;

/// One race scene with the local racer "me" and the rival "rival" registered, and a race running for `elapsed`.
class RankedRegistryTest : public EngineTest {
 protected:
  // Wires by hand the panel, the texts and one row for each racer. The username is set first,
  // which makes "me" the local racer, and the two register only after a frame has run with the
  // references in place. The order of registration gives the rows: "me" has row 0 and "rival" row
  // 1.
  RankedRegistryTest() {
    Database::Instance().SetUsername("me");
    SceneObject& race = SceneObject::Create("OnlineRankedRace");
    system = &race.Add<OnlineRankedRaceSystem>();
    registry = &race.Add<OnlineRankedRacePlayerInfoController>();
    screens = &race.Add<OnlineRankedRaceUIController>();
    screens->leagueInfoList = DefaultLeaugeTable();
    screens->finishPanel = race.AddChild("Finish");
    screens->finishPanel->SetActive(false);
    for (Ref<Text>* text : {&screens->pointText, &screens->rank1PlayerNameText, &screens->rank2PlayerNameText,
                            &screens->rank1TimeText, &screens->rank2TimeText}) {
      *text = race.AddChild("Text").Add<Text>();
    }
    for (int i = 0; i < 2; ++i) {
      SceneObject& row = race.AddChild("Row");
      OnlineRankedRaceUI& ui = row.Add<OnlineRankedRaceUI>();
      ui.playerRankText = row.AddChild("Rank").Add<Text>();
      ui.playerNameText = row.AddChild("Name").Add<Text>();
      registry->playerUI.emplace_back(&ui);
    }
    RunFrames();
    registry->AddPlayerInGameInfo("me", 1001, "111", "3");
    registry->AddPlayerInGameInfo("rival", 2001, "222", "5");
  }

  // 0 means that no order is fixed yet. The name must be registered, as the result of FindInGame
  // is used unchecked.
  int OrderOf(const std::string& name) { return registry->FindInGame(name)->playerOrder; }

  OnlineRankedRaceSystem* system = nullptr;
  OnlineRankedRacePlayerInfoController* registry = nullptr;
  OnlineRankedRaceUIController* screens = nullptr;
};

TEST_F(RankedRegistryTest, RowsShowTheRegistrationAndTheDebugTextEachRecord) {
  EXPECT_EQ(registry->playerUI[0]->playerRankText->text, "1");
  EXPECT_EQ(registry->playerUI[0]->playerNameText->text, "-*me");
  EXPECT_EQ(registry->playerUI[1]->playerRankText->text, "2");
  EXPECT_TRUE(registry->playersReady);
  registry->AddPlayerInGameInfo("third", 3001, "333", "1");
  EXPECT_EQ(registry->playerInGameInfo.size(), 2u) << "two rows, two racers";
  registry->UpdateStatePlayerInGameInfo("me", S::Waiting);
  EXPECT_EQ(registry->DebugText(), "me-1001-Waiting- PlayerRank0\n\nrival-2001-Default- PlayerRank1\n\n");
}

TEST_F(RankedRegistryTest, TheLiveOrderPutsTheLocalRowFirstOnlyWhileItLeads) {
  registry->standingsPanel = registry->playerUI[0]->Object().Parent();
  // The first number is the local racer's order, the second the rival's. The fixture gives the
  // race object a finish panel, five texts and two rows, so row 0 starts at index 6, goes to 7
  // when the rival leads and to 0 when the local racer does.
  registry->UpdatePlayerOrder(2, 1);
  EXPECT_EQ(registry->playerUI[0]->playerRankText->text, "2");
  EXPECT_EQ(registry->playerUI[0]->Object().SiblingIndex(), registry->playerUI[0]->Object().Parent()->ChildCount() - 1);
  registry->UpdatePlayerOrder(1, 2);
  EXPECT_EQ(registry->playerUI[0]->Object().SiblingIndex(), 0);
  EXPECT_EQ(OrderOf("rival"), 2);
}

TEST_F(RankedRegistryTest, TheFirstFinishFixesTheOrderAndATimeOutNeverRanksAboveAFinisher) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, S>> reports;
    int myOrder;      ///< After the reports; 0 when no order was fixed.
    bool resultShown;
  };
  const Case cases[] = {
      {"the rival finishes first", {{"rival", S::Finish}, {"me", S::Finish}}, 2, true},
      {"I finish first", {{"me", S::Finish}, {"rival", S::Finish}}, 1, true},
      // A time-out is no finish: the rival's alone shows nothing, and my finish after it wins.
      {"the rival's time-out alone", {{"rival", S::TimeOut}}, 0, false},
      {"my finish after the rival's time-out", {{"rival", S::TimeOut}, {"me", S::Finish}}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one registry and one screen, so the marks of the previous race are cleared
    // first; a result already shown would keep later reports from changing anything.
    system->isRaceFinish = false;
    screens->isResultShow = false;
    for (OnlineRankedRacePlayerInGameInfo& info : registry->playerInGameInfo) info.playerOrder = 0;
    for (const auto& [name, state] : c.reports) registry->UpdateFinishPlayerInGameInfo(name, state);
    EXPECT_EQ(OrderOf("me"), c.myOrder);
    EXPECT_EQ(screens->isResultShow, c.resultShown);
  }
}

TEST_F(RankedRegistryTest, ALeaverWinsOnlyHavingFinishedAndIsReportedOnlyAfterFifteenSeconds) {
  struct Case {
    const char* name;
    bool rivalFinished;
    float elapsed;
    int myOrder;
    const char* shownPoints;  ///< Without a match id nothing is sent, so the report's figure never shows.
  };
  const Case cases[] = {
      {"left having finished", true, 40, 2, "0"},
      {"left at 14.9 s", false, 14.9f, 1, "0"},
      {"left at 15 s", false, 15, 1, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    system->isRaceFinish = false;
    screens->isResultShow = false;
    // The timer counts down from tempTimer, so the elapsed time is tempTimer - timer: 40 s into
    // the race it stands 40 below its start.
    system->timer = system->tempTimer - c.elapsed;
    registry->FindInGame("rival")->playerState = c.rivalFinished ? S::Finish : S::Play;
    registry->UpdateFinishPlayerInGameInfo("rival", S::Disconnect);
    EXPECT_TRUE(screens->isResultShow);
    EXPECT_EQ(OrderOf("me"), c.myOrder);
    EXPECT_EQ(screens->pointText->text, c.shownPoints);
    // The first result screen stays: a later finish changes nothing.
    registry->UpdateFinishPlayerInGameInfo("me", S::Finish);
    EXPECT_EQ(OrderOf("me"), c.myOrder);
  }
}

TEST_F(RankedRegistryTest, OnlyTheRacerWhoReachedTheFinishShowsATimeOnEitherSide) {
  struct Case {
    const char* first;  ///< Who reported his finish first.
    const char* second;
  };
  for (const Case& c : {Case{"me", "rival"}, Case{"rival", "me"}}) {
    SCOPED_TRACE(c.first);
    system->isRaceFinish = false;
    screens->isResultShow = false;
    // Both racers start each round unplaced and in Play, so nothing the first round set on "me"
    // carries over into the second, where "me" is the one left without a finish.
    for (OnlineRankedRacePlayerInGameInfo& info : registry->playerInGameInfo) {
      info.playerOrder = 0;
      info.playerState = S::Play;
    }
    system->timer = system->tempTimer - 65.042f;
    registry->UpdateFinishPlayerInGameInfo(c.first, S::Finish);
    EXPECT_EQ(screens->rank1PlayerNameText->text, c.first);
    EXPECT_EQ(screens->rank1TimeText->text, "1:05, 42");
    EXPECT_EQ(screens->rank2PlayerNameText->text, c.second);
    EXPECT_EQ(screens->rank2TimeText->text, "-") << "the second never finished";
    EXPECT_TRUE(screens->finishPanel->ActiveSelf());
  }
}

TEST(RankedFigures, RaceTimesLeaguesAndTheSearchWindow) {
  // Milliseconds take at least two digits and are then filled with a space to three characters:
  // 500 stays as it is, 42 becomes " 42" and 7 becomes " 07".
  EXPECT_EQ(OnlineRankedRaceUIController::FormatRaceTime(65.5f), "1:05,500");
  EXPECT_EQ(OnlineRankedRaceUIController::FormatRaceTime(5.007f), "0:05, 07");
  // A lower bound belongs to the league it opens, so 1500 is already Silver. Diamond is the top,
  // so GetNextLeauge stays there.
  const std::pair<int, Leauge> leagues[] = {{1499, Leauge::Bronze},   {1500, Leauge::Silver}, {2499, Leauge::Gold},
                                            {2500, Leauge::Platinium}, {2999, Leauge::Platinium}, {3000, Leauge::Diamond}};
  for (const auto& [points, league] : leagues) EXPECT_EQ(GetLeauge(points), league) << points;
  EXPECT_EQ(GetNextLeauge(2999), Leauge::Diamond);
  EXPECT_EQ(GetNextLeauge(3000), Leauge::Diamond);

  // The result shows the change the backend made: none while the player is still placed by his first matches.
  const auto change = [](int before, int answered) {
    const OnlineRankedRaceUIController::PointChange moved = OnlineRankedRaceUIController::ChangeOf(before, answered);
    return std::pair(moved.change, moved.total);
  };
  EXPECT_EQ(change(1650, 1700), std::pair(50, 1700));
  EXPECT_EQ(change(1650, 1612), std::pair(-38, 1612));
  // -1 is an answer without a total: taken as points it would show a change of -1651, so the old
  // total stays with a change of 0.
  EXPECT_EQ(change(1650, -1), std::pair(0, 1650));

  // The second argument is the search stage and widens the window: 0 takes 100 points to each side
  // of 1650, 2 takes 500. It also goes into the filter as C1, so only rooms of the same stage
  // match. Both bounds are open: at stage 0 a rating of 1750 is already out.
  EXPECT_EQ(RankedMatching::Filter(1650, 0), "C0 > 1550 AND C0 < 1750 AND C1=0");
  EXPECT_EQ(RankedMatching::Filter(1650, 2), "C0 > 1150 AND C0 < 2150 AND C1=2");
  EXPECT_EQ(RankedMatching::BotWait(2500), std::pair(20, 29));
  // 3000 still belongs to the band of 30 to 39 and the wait steps up only above it, unlike the
  // league, which changes at 3000 itself.
  EXPECT_EQ(RankedMatching::BotWait(3000), std::pair(30, 39));
  EXPECT_EQ(RankedMatching::BotWait(3001), std::pair(35, 44));
  EXPECT_EQ(RankedMatching::MapOfDraw(50), "festival_night");
  EXPECT_EQ(RankedMatching::MapOfDraw(51), "CountryCity");
  // With 2 the 1234 passed in gives way to 2000, with 4 it comes back unchanged.
  EXPECT_EQ(RankedMatching::PlacementPoints(2, 1234), 2000);
  EXPECT_EQ(RankedMatching::PlacementPoints(4, 1234), 1234);
}

// The panel's line on a found rival was written in English whatever the player's language.
TEST(RankedFigures, TheFoundLinesSpeakThePlayersLanguage) {
  Database& db = Database::Instance();
  // The Database is a shared instance, so the language is put back at the end. The checks are
  // EXPECTs, which go on after a failure, so the last line is reached even when a text is wrong.
  const int before = db.Lang();
  const struct {
    Language language;
    const char* player;
    const char* room;
  } cases[] = {
      {Language::English, "Found a player! Player is Bob", "Found a room!"},
      {Language::German, "Spieler gefunden! Es ist Bob", "Raum gefunden!"},
      {Language::Japanese, "プレイヤーが見つかりました！相手は Bob", "ルームが見つかりました！"},
  };
  for (const auto& c : cases) {
    db.SetLang(static_cast<int>(c.language));
    // Both texts follow the language set just before the call, so a change needs no reload.
    EXPECT_EQ(RankedMatching::FoundPlayerText("Bob"), c.player);
    EXPECT_EQ(RankedMatching::FoundRoomText(), c.room);
  }
  db.SetLang(before);
}

}  // namespace
}  // namespace zt
