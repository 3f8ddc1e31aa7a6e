// A racer who stays silent after his opponent claims the win: the claim counts only when the relay saw him quit the
// room that the two shared, and each meeting counts for one game at most.
#include "server/backend/ranked_ledger.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <list>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "server/backend/player_store.h"

namespace zt::server {
namespace {

class RankedLedgerTest : public ::testing::Test {
 protected:
  static constexpr double kConfirm = 20;

  RankedLedgerTest() : ledger(store, kConfirm, 0) {
    alice = store.Create("orvane-alice", "alice");
    bob = store.Create("orvane-bob", "bob");
  }

  static std::string Game(int n) { return fmt::format("{:08x}-1111-4222-8333-444455556666", n); }

  /// `who` claims the win of game `n` against `against` at `now`; the answer once the ledger gives it.
  std::optional<Json>& Claim(const PlayerRecord& who, const PlayerRecord& against, int n, double now) {
    ledger.Poll(now);
    answers.emplace_back();
    std::optional<Json>& answer = answers.back();
    ledger.Report(*store.Find(who.orvaneId),
                  Json::Object{{"game_id", Game(n)}, {"opp_idnumber", against.idNumber}, {"winner_id", who.idNumber}},
                  now, [&answer](Json reply) { answer = std::move(reply); });
    return answer;
  }

  int Points(const PlayerRecord& player) { return store.Find(player.orvaneId)->state["ranked"]["points"].AsInt(); }
  int Played(const PlayerRecord& player) {
    const Json ranked = store.Find(player.orvaneId)->state["ranked"];  // the record found is a copy
    return ranked.IsObject() ? ranked["played"].AsInt() : 0;
  }

  PlayerStore store{""};
  RankedLedger ledger;
  PlayerRecord alice, bob;
  std::list<std::optional<Json>> answers;
};

TEST_F(RankedLedgerTest, ASilentOpponentsQuitCountsTheClaimOnlyWhenTheRelaySawHimLeaveAfterTheStart) {
  struct Case {
    const char* what;
    bool met;
    double leftAfter;  ///< Seconds after the meeting that bob left; negative: he stayed.
    bool aliceLeft;    ///< Alice left first instead.
    bool counts;
  };
  const Case cases[] = {
      {"bob quit the race alice stayed in", true, 40, false, true},
      {"bob left before the race could be judged", true, 5, false, false},
      {"bob stayed in the room and is just silent", true, -1, false, false},
      {"alice left first", true, 40, true, false},
      {"they never shared a room", false, -1, false, false},
  };
  int n = 0;
  double now = 1000;
  for (const Case& c : cases) {
    now += 2000;  // Past every earlier meeting.
    const int aliceBefore = Played(alice), bobBefore = Played(bob);
    if (c.met) ledger.NoteMeeting(alice.idNumber, bob.idNumber, now);
    if (c.leftAfter >= 0) {
      ledger.NoteDeparture(c.aliceLeft ? alice.idNumber : bob.idNumber, c.aliceLeft ? bob.idNumber : alice.idNumber,
                           now + c.leftAfter);
    }
    std::optional<Json>& answer = Claim(alice, bob, ++n, now + 60);
    EXPECT_FALSE(answer) << c.what << ": the opponent still has time to report";
    ledger.Poll(now + 60 + kConfirm + 1);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ((*answer)["status"].AsInt(), c.counts ? 1 : 0) << c.what << " " << answer->Dump();
    EXPECT_EQ(Played(alice), aliceBefore + (c.counts ? 1 : 0)) << c.what;
    EXPECT_EQ(Played(bob), bobBefore + (c.counts ? 1 : 0)) << c.what << ": the quitter's loss counts with the win";
  }
}

// The game's search leaves its room and opens a wider one twice before it brings the bot, so that the player waits
// only 6 to 15 s alone in the last room: a win after such a search was never counted, nor ever paid.
TEST_F(RankedLedgerTest, AWinAgainstTheBotCountsOnceForTheTimeAloneInAllTheRoomsOfOneSearch) {
  const struct {
    const char* what;
    std::vector<double> rooms;  ///< Seconds alone in each room of the search.
    bool counts;
  } cases[] = {
      {"the widening search of the shortest bot wait", {5, 5, 6}, true},
      {"one long wait", {25}, true},
      {"one room left early", {5}, false},
      {"no search at all", {}, false},
  };
  int n = 100;
  double now = 1000;
  for (const auto& c : cases) {
    now += 2000;  // Past every earlier wait.
    for (const double seconds : c.rooms) ledger.NoteWait(alice.idNumber, seconds, now += seconds + 2);
    const int before = Played(alice);
    for (int race = 0; race < 2; ++race) {
      ledger.Poll(now + 60);
      std::optional<Json> answer;
      ledger.Report(*store.Find(alice.orvaneId),
                    Json::Object{{"game_id", Game(++n)},
                                 {"opp_idnumber", RankedLedger::kBotSentinel},
                                 {"winner_id", alice.idNumber}},
                    now + 60, [&answer](Json reply) { answer = std::move(reply); });
      ASSERT_TRUE(answer) << c.what;
      EXPECT_EQ((*answer)["status"].AsInt(), c.counts && race == 0 ? 1 : 0) << c.what << ", race " << race;
    }
    EXPECT_EQ(Played(alice), before + (c.counts ? 1 : 0)) << c.what << ": one win a search";
  }
}

TEST_F(RankedLedgerTest, OneMeetingSettlesOneGameAndTheQuittersLateReportChangesNothing) {
  ledger.NoteMeeting(alice.idNumber, bob.idNumber, 100);
  ledger.NoteDeparture(bob.idNumber, alice.idNumber, 150);
  std::optional<Json>& first = Claim(alice, bob, 1, 160);
  ledger.Poll(160 + kConfirm + 1);
  ASSERT_TRUE(first);
  ASSERT_EQ((*first)["status"].AsInt(), 1) << first->Dump();
  const int aliceWon = Points(alice), bobLost = Points(bob);
  EXPECT_GT(aliceWon, RankedLedger::kUnplaced);

  // A second claim of another game borrows the same meeting in vain.
  std::optional<Json>& second = Claim(alice, bob, 2, 200);
  ledger.Poll(200 + kConfirm + 1);
  ASSERT_TRUE(second);
  EXPECT_EQ((*second)["description"].AsString(), "unconfirmed");

  // The quitter, back later, claims the first game himself: it was counted for him already.
  std::optional<Json>& late = Claim(bob, alice, 1, 300);
  ASSERT_TRUE(late);
  EXPECT_EQ((*late)["ranked_points"].AsInt(), bobLost);
  EXPECT_EQ(Points(alice), aliceWon);
  EXPECT_EQ(Points(bob), bobLost);
}

// The claims are answered a few times a second; one made long after the last of those still waits its whole time
// for the opponent's word, counted from when it was made.
TEST_F(RankedLedgerTest, AClaimWaitsForTheOpponentsWordFromWhenItIsMadeNotFromTheLastAnswering) {
  ledger.NoteMeeting(alice.idNumber, bob.idNumber, 100);
  ledger.Poll(100);
  std::optional<Json> won;
  ledger.Report(*store.Find(alice.orvaneId),
                Json::Object{{"game_id", Game(1)}, {"opp_idnumber", bob.idNumber}, {"winner_id", alice.idNumber}},
                100 + kConfirm, [&won](Json reply) { won = std::move(reply); });
  ledger.Poll(100 + kConfirm + 1);
  ASSERT_FALSE(won) << won->Dump();
  ledger.Poll(100 + 2 * kConfirm + 1);
  ASSERT_TRUE(won);
  EXPECT_EQ((*won)["description"].AsString(), "unconfirmed");
}

TEST_F(RankedLedgerTest, AGameConcededInTheRoomLeavesNoMeetingForALaterClaim) {
  ledger.NoteMeeting(alice.idNumber, bob.idNumber, 100);
  std::optional<Json>& won = Claim(alice, bob, 1, 150);
  std::optional<Json> conceded;
  ledger.Report(*store.Find(bob.orvaneId),
                Json::Object{{"game_id", Game(1)}, {"opp_idnumber", alice.idNumber}, {"winner_id", alice.idNumber}},
                150, [&conceded](Json reply) { conceded = std::move(reply); });
  ASSERT_TRUE(won && conceded);
  // The loser leaves after conceding, as the result screen does.
  ledger.NoteDeparture(bob.idNumber, alice.idNumber, 160);
  std::optional<Json>& again = Claim(alice, bob, 2, 170);
  ledger.Poll(170 + kConfirm + 1);
  ASSERT_TRUE(again);
  EXPECT_EQ((*again)["description"].AsString(), "unconfirmed");
  EXPECT_EQ(Played(alice), 1);
  EXPECT_EQ(Played(bob), 1);
}

// Three backends share one record: the relay beside the third sees the race, alice claims on the first and bob
// concedes on the second. The game counts once for each, and alice's answer comes back to the first; a silent quit
// seen by one backend's relay still counts a claim that another backend took, once its time is up; and a claim that
// comes after the concession is answered at once.
TEST_F(RankedLedgerTest, BackendsSharingTheRecordSettleAClaimTakenOnOneAndConcededOnAnotherOnce) {
  RankedLedger first(store, kConfirm, 0), second(store, kConfirm, 0), third(store, kConfirm, 0);
  first.NameNode("first");
  second.NameNode("second");
  third.NameNode("third");
  Json record;
  double clock = 0;
  const auto on = [&](RankedLedger& node, double now, const auto& work) {
    node.Load(record);
    node.Poll(clock = now);
    work();
    record = node.Save();
  };
  const auto report = [&](RankedLedger& node, const PlayerRecord& who, const PlayerRecord& winner, int n,
                          std::optional<Json>& answer) {
    const PlayerRecord& against = who.idNumber == alice.idNumber ? bob : alice;
    node.Report(*store.Find(who.orvaneId),
                Json::Object{{"game_id", Game(n)}, {"opp_idnumber", against.idNumber}, {"winner_id", winner.idNumber}},
                clock, [&answer](Json reply) { answer = std::move(reply); });
  };
  std::optional<Json> won, conceded, late;
  on(third, 100, [&] { third.NoteMeeting(alice.idNumber, bob.idNumber, 100); });
  on(first, 150, [&] { report(first, alice, alice, 1, won); });
  EXPECT_FALSE(won) << "the claim waits for bob";
  on(second, 151, [&] { report(second, bob, alice, 1, conceded); });
  ASSERT_TRUE(conceded);
  EXPECT_EQ((*conceded)["status"].AsInt(), 1);
  EXPECT_FALSE(won) << "the second backend does not hold alice's reply";
  on(first, 152, [] {});
  ASSERT_TRUE(won) << "the first backend answers alice's claim";
  EXPECT_EQ((*won)["ranked_points"].AsInt(), Points(alice));
  EXPECT_GT(Points(alice), Points(bob));
  on(second, 153, [&] { report(second, bob, alice, 1, late); });
  EXPECT_EQ(Played(alice), 1);
  EXPECT_EQ(Played(bob), 1) << "a repeated concession counts nothing more";

  // A quit: the third's relay saw bob leave, the first took the claim, the second finds its time up.
  std::optional<Json> quit;
  on(third, 1000, [&] { third.NoteMeeting(alice.idNumber, bob.idNumber, 1000); });
  on(third, 1040, [&] { third.NoteDeparture(bob.idNumber, alice.idNumber, 1040); });
  on(first, 1050, [&] { report(first, alice, alice, 2, quit); });
  on(second, 1050 + kConfirm + 1, [] {});
  EXPECT_FALSE(quit);
  on(first, 1050 + kConfirm + 2, [] {});
  ASSERT_TRUE(quit);
  EXPECT_EQ((*quit)["status"].AsInt(), 1);
  EXPECT_EQ(Played(alice), 2);
  EXPECT_EQ(Played(bob), 2);
  EXPECT_FALSE(Json(record["answered"]).Items().size()) << "each answer is handed over once";

  // The concession first: the claim that the first backend's request read before it is answered as counted at once,
  // not left to wait for a concession that came already and then refused as unconfirmed.
  std::optional<Json> first3, conceded3;
  on(third, 2000, [&] { third.NoteMeeting(alice.idNumber, bob.idNumber, 2000); });
  const PlayerRecord aliceBefore = *store.Find(alice.orvaneId);
  on(second, 2050, [&] { report(second, bob, alice, 3, conceded3); });
  on(first, 2051, [&] {
    first.Report(aliceBefore,
                 Json::Object{{"game_id", Game(3)}, {"opp_idnumber", bob.idNumber}, {"winner_id", alice.idNumber}},
                 clock, [&first3](Json reply) { first3 = std::move(reply); });
  });
  ASSERT_TRUE(first3);
  EXPECT_EQ((*first3)["status"].AsInt(), 1) << first3->Dump();
  EXPECT_EQ((*first3)["ranked_points"].AsInt(), Points(alice));
  EXPECT_EQ(Played(alice), 3);
  EXPECT_EQ(Played(bob), 3);

  // The two reports at one moment: the concession's backend read the shared record just before the claim was kept
  // there, and settled the game without it. The claim, when its time is up, finds the win counted and says so.
  std::optional<Json> won4, conceded4;
  on(third, 3000, [&] { third.NoteMeeting(alice.idNumber, bob.idNumber, 3000); });
  const Json beforeTheClaim = record;
  on(first, 3050, [&] { report(first, alice, alice, 4, won4); });
  const Json withTheClaim = record;
  on(second, 3050, [&] {
    second.Load(beforeTheClaim);
    report(second, bob, alice, 4, conceded4);
  });
  record = withTheClaim;
  ASSERT_TRUE(conceded4);
  EXPECT_EQ((*conceded4)["status"].AsInt(), 1);
  on(first, 3050 + kConfirm + 1, [] {});
  ASSERT_TRUE(won4);
  EXPECT_EQ((*won4)["status"].AsInt(), 1) << won4->Dump();
  EXPECT_EQ((*won4)["ranked_points"].AsInt(), Points(alice));
  EXPECT_EQ(Played(alice), 4);
  EXPECT_EQ(Played(bob), 4);
}

}  // namespace
}  // namespace zt::server
