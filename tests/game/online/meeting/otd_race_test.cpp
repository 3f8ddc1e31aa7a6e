/*
 * Checks the race's bookkeeping without a room: how scores become ranks, when a score is final,
 * what lookups answer for strangers, which reports count, and how much gold a day pays. The table
 * tests share a fixture of four players and change scores either directly through the table or
 * through the manager's message handler, which adds the checks on finished and dropped players.
 * The gold tests need the simulated clock and the trusted time set to the same moment first.
 */
#include <string>
#include <vector>

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "game/backend/safe_date_time.h"
#include "game/data/database.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_player_manager.h"
#include "game/online/meeting/otd_rewards.h"
#include "platform/realtime/realtime_client.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

using realtime::Value;
using realtime::ValueArray;

/// Four players A to D (actors 1 to 4) in the race table, each at 50.
class OTDTableTest : public EngineTest {
 protected:
  OTDTableTest() {
    for (int actor = 1; actor <= 4; ++actor) {
      players.InGame_AddPlayer({.playerID = actor, .playerName = Name(actor), .exp = 50, .order = actor});
    }
  }

  // Actor 1 gives "A" and actor 3 gives "C", so a ranking reads as a plain string.
  static std::string Name(int actor) { return std::string(1, static_cast<char>('A' + actor - 1)); }

  /// The players from rank 1 down, as letters.
  std::string Ranking() {
    std::string ranking;
    for (int rank = 1; rank <= 4; ++rank) {
      const OTD_PlayerInGameInfo* record = players.InGame_GetPlayerInGameByOrder(rank);
      // A rank that nobody holds shows as "?", so a gap or a doubled rank fails the comparison
      // instead of passing unseen.
      ranking += record ? record->playerName : "?";
    }
    return ranking;
  }

  OTDPlayerManager& players = SceneObject::Create("Race").Add<OTDPlayerManager>();
};

TEST_F(OTDTableTest, EveryClientRanksEqualScoresInTheSameOrder) {
  struct Case {
    std::vector<int> exps;  ///< Of A, B, C and D.
    std::string ranking;
  };
  // Equal scores do not simply keep actor order: when D falls to 40, A, B and C still tie at 50,
  // yet the ranks read BCAD. The strings pin this exact outcome, since clients that broke ties
  // differently would show different ranks. A score of 0 also takes its player out of the race, so
  // that case stands last, with none after it to inherit the state.
  const Case cases[] = {
      {{50, 50, 50, 50}, "ABCD"},
      {{50, 50, 50, 40}, "BCAD"},
      {{50, 60, 50, 50}, "BACD"},
      {{0, 50, 50, 50}, "BCDA"},
  };
  for (const Case& c : cases) {
    for (int actor = 1; actor <= 4; ++actor) players.CalculatorForExp(c.exps[actor - 1], actor);
    EXPECT_EQ(Ranking(), c.ranking) << c.exps[0] << " " << c.exps[1] << " " << c.exps[2] << " " << c.exps[3];
    // Puts the scores level again, so that the next case starts from a tie.
    for (int actor = 1; actor <= 4; ++actor) players.CalculatorForExp(50, actor);
  }
}

TEST_F(OTDTableTest, NoScoreOrLeavingPutsAPlayerOutAndTheRanksStillCoverEveryone) {
  // The two ways out, a score of 0 and a lost connection, must leave the same record: out of the
  // race, status Player_EXP, score 0.
  players.CalculatorForExp(0, 1);
  players.PlayerDisconnectUpdate(3);
  for (const int actor : {1, 3}) {
    const OTD_PlayerInGameInfo* record = players.InGame_GetPlayerInfoByID(actor);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->isInGame);
    EXPECT_EQ(record->playerStatus, OTDPlayerStatus::Player_EXP);
    EXPECT_EQ(record->exp, 0);
  }
  EXPECT_EQ(Ranking(), "BDCA") << "the exchange order of the two at 0";
}

TEST_F(OTDTableTest, AScoreIsFinalOnceItsPlayerFinishedOrDroppedOut) {
  // The manager sits on an object of its own, yet its ExpChange works on the fixture's table, as
  // B's score shows.
  OTDGameManager& race = SceneObject::Create("Manager").Add<OTDGameManager>();
  players.InGame_GetPlayerInfoByID(1)->isFinishedGame = true;  // A finished at 50
  race.ExpChange(Value(ValueArray{30, 2}), 2);                 // B fails a rule
  players.CalculatorForExp(0, 3);                              // C dropped out
  // Sent by A about A, so only the finish can be the reason to ignore it.
  race.ExpChange(Value(ValueArray{45, 1}), 1);                 // A crashes after the finish
  race.ExpChange(Value(ValueArray{20, 3}), 3);                 // C passes a rule after dropping out
  race.ExpChange(Value(ValueArray{40, 2}), 2);
  EXPECT_EQ(players.InGame_GetEXPPlayerByID(1), 50);
  EXPECT_EQ(players.InGame_GetEXPPlayerByID(2), 40) << "a player still racing";
  EXPECT_EQ(players.InGame_GetEXPPlayerByID(3), 0);
  EXPECT_FALSE(players.InGame_GetIsInGamePlayerByID(3));
  // A and D stay at 50, B ends at 40 after 30, and C keeps 0 because the 20 came too late.
  EXPECT_EQ(Ranking(), "ADBC");
}

TEST_F(OTDTableTest, LookupsAnswerTheirDefaultsForAnUnknownPlayer) {
  // The OTD_ calls read car records, kept apart from the race records of the fixture: B has raced
  // since the constructor but gets a car record only here. The second add for actor 2 changes
  // nothing.
  players.OTD_AddPlayerInfo(2, "B", "7", true, 0, 2001, nullptr);
  players.OTD_AddPlayerInfo(2, "again", "8", false, 0, 2002, nullptr);
  EXPECT_EQ(players.OTD_GetPlayerIconName(2), "7") << "a known car keeps its first record";
  EXPECT_TRUE(players.OTD_GetZTClubStatusByID(2));
  EXPECT_EQ(players.OTD_GetPlayerViewIDbyID(2), 2001);
  ASSERT_NE(players.OTD_GetOTDPlayerInfoByID(2), nullptr);
  EXPECT_EQ(players.OTD_GetOTDPlayerInfoByID(2)->playerName, "B");

  players.InGame_AddPlayer({.playerID = 3, .playerName = "twice", .exp = 80});
  EXPECT_EQ(players.InGame_GetEXPPlayerByID(3), 50) << "a known player keeps his race record";

  const int unknown = 9;
  EXPECT_EQ(players.OTD_GetPlayerIconName(unknown), "failed");
  EXPECT_FALSE(players.OTD_GetZTClubStatusByID(unknown));
  EXPECT_EQ(players.OTD_GetPlayerViewIDbyID(unknown), -1);
  EXPECT_FALSE(players.OTD_GetPlayerCarByID(unknown));
  EXPECT_EQ(players.OTD_GetOTDPlayerInfoByID(unknown), nullptr);
  EXPECT_EQ(players.InGame_GetEXPPlayerByID(unknown), -1);
  EXPECT_EQ(players.InGame_GetOrderPlayerByID(unknown), -1);
  // An unknown player reads as playing, so the status alone does not tell that a record exists;
  // the -1 answers and the null record do.
  EXPECT_EQ(players.InGame_GetStatusPlayerByID(unknown), OTDPlayerStatus::Player_Playing);
  EXPECT_FALSE(players.InGame_GetIsInGamePlayerByID(unknown));
  EXPECT_FALSE(players.InGame_GetIsFinishedPlayerByID(unknown));
  EXPECT_EQ(players.InGame_GetIconNamePlayerByID(unknown), "1");
  EXPECT_FALSE(players.InGame_GetIsZTPlayerByID(unknown));
  EXPECT_EQ(players.InGame_GetPlayerInfoByID(unknown), nullptr);
  EXPECT_EQ(players.InGame_GetPlayerInGameByOrder(5), nullptr);
  // Actor 1 is in the race table, but these lookups read the room's players, and there is no room
  // here.
  EXPECT_EQ(players.GetRelay_PlayerNameByID(1), "failed") << "outside a room";
  EXPECT_EQ(players.GetRelay_PlayerInfoByID(1), nullptr);
  EXPECT_TRUE(players.GetRelay_PlayerList().empty());
}

TEST(OTDMessages, AReportIsBelievedOnlyAboutItsSenderAndInItsShape) {
  struct Case {
    Value content;
    // Where the actor number stands in the array, and the length the array needs: an experience
    // report is {score, actor}, so 1 and 2; a finish is {actor}, so 0 and 1.
    size_t index, size;
    int sender;
    std::optional<int> actor;
  };
  // An answer needs the right shape and an actor equal to the sender: {70, 3} from 3 gives 3, {0,
  // 2} from 3 gives nothing. A 64-bit 3 is refused although the number matches.
  const Case cases[] = {
      {Value(ValueArray{70, 3}), 1, 2, 3, 3},                  // own experience
      {Value(ValueArray{0, 2}), 1, 2, 3, std::nullopt},        // zeroing another player
      {Value(ValueArray{2}), 0, 1, 2, 2},                      // own finish
      {Value(ValueArray{4}), 0, 1, 2, std::nullopt},           // finishing for another
      {Value(ValueArray{int64_t{3}}), 0, 1, 3, std::nullopt},  // another type
      {Value(ValueArray{70}), 1, 2, 3, std::nullopt},          // too short
      {Value("3"), 0, 1, 3, std::nullopt},                     // no array
  };
  for (const Case& c : cases) EXPECT_EQ(OTDGameManager::OwnActor(c.content, c.index, c.size, c.sender), c.actor);
}

/// The daily gold cap on trusted time that the test sets.
class OTDGoldCapTest : public EngineTest {
 protected:
  OTDGoldCapTest() {
    Clock::Simulate(now);
    SafeDateTime::Trust(now.ToString());
  }
  // The trusted time is static and would outlive the fixture, so it is cleared for the tests that
  // follow.
  ~OTDGoldCapTest() override { SafeDateTime::Reset(); }

  DateTime now = DateTime::FromDate(2026, 12, 30, 12);
};

TEST_F(OTDGoldCapTest, PaysWhatTheRollingDayStillAllows) {
  struct Case {
    const char* what;
    int used;
    double windowAgeHours;  ///< Negative: no window yet.
    int amount, granted, usedAfter;
  };
  // The cap is 60 in a window of 24 hours. With 50 used, a request for 20 gets 60 - 50 = 10; at 23
  // hours a full window still pays 0, while at exactly 24 the count restarts and 20 passes whole.
  const Case cases[] = {
      {"the first grant passes whole", 0, -1, 30, 30, 30},
      {"50 used leaves 10", 50, 1, 20, 10, 60},
      {"60 used leaves nothing", 60, 23, 20, 0, 60},
      {"a day later the window starts again", 60, 24, 20, 20, 20},
  };
  Database& db = Database::Instance();
  for (const Case& c : cases) {
    db.SetOtdWinLimit(c.used);
    db.SetOtdWinLimitTime(c.windowAgeHours < 0 ? DateTime{} : now.AddHours(-c.windowAgeHours));
    EXPECT_EQ(OTDRewardManager::WinLimitChecker(c.amount), c.granted) << c.what;
    EXPECT_EQ(db.OtdWinLimit(), c.usedAfter) << c.what;
    // Where a window opens, its start must move to now; otherwise the next grant would find it
    // expired again and the cap would never hold.
    if (c.windowAgeHours < 0 || c.windowAgeHours >= 24) {
      EXPECT_EQ(db.OtdWinLimitTime(), now) << c.what;
    }
  }
}

}  // namespace
}  // namespace zt
