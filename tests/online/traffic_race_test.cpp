// Four players meet on the traffic race's screen through the backend's queue and drive the ocean city's traffic to
// the finish; every game ranks them alike by their rule scores, and pays itself by its rank, as its screen shows and
// the backend holds: at the finish, when the time runs out, and to the one left alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "engine/scene/routine.h"
#include "game/ui/widgets/price_text.h"
#include "tests/online/online_session.h"
#include "tests/online/paid.h"

namespace zt {
namespace {

/// The names of a game's result, from first to last.
std::string Ranking(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  const std::regex line("The race's result shows \\d+ players, paid: ([^\\n]*)");
  return std::regex_search(outcome.log, match, line) ? match[1].str() : std::string();
}

int Rank(const std::string& ranking, const std::string& name) {
  int rank = 1;
  for (size_t at = 0; at < ranking.size();) {
    const size_t comma = ranking.find(", ", at);
    if (ranking.substr(at, comma - at) == name) return rank;
    if (comma == std::string::npos) break;
    at = comma + 2;
    ++rank;
  }
  return 0;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

constexpr int kGold[] = {30, 20, 10, 5};
constexpr int kCash[] = {3000, 2000, 1000, 500};

/// The player's game showed the `ranking` that `first` showed, and paid him by his rank in it once: the screen showed
/// the result's experience, gold and cash, and the backend holds them.
void ExpectPaidByRank(const OnlineSession& session, const OnlineSession::Outcome& outcome, const std::string& ranking) {
  const std::string server = session.ServerOutput();
  EXPECT_EQ(Ranking(outcome), ranking) << outcome.Printed("me ") << " sees another ranking";
  const std::string me = outcome.Printed("me ");
  const int rank = Rank(ranking, me);
  ASSERT_GE(rank, 1) << me << " is not in " << ranking;
  const int paid = std::stoi(outcome.Printed("gold after ")) - kNewProfile.gold;
  EXPECT_EQ(paid, kGold[rank - 1]) << me << " at rank " << rank;
  EXPECT_EQ(Count(server, "OTD_RESULT of " + me + ":"), 1u) << me;
  // The backend adds the experience that the result screen promised: the race's score and the rank's extra.
  std::smatch promised;
  ASSERT_TRUE(std::regex_search(outcome.log, promised, std::regex("The race's result promises (\\d+) experience")))
      << me;
  const int experience = std::stoi(promised[1].str());
  EXPECT_GT(experience, 0) << me;
  EXPECT_NE(server.find("OTD_RESULT of " + me + ": rank " + std::to_string(rank) + ", " + std::to_string(experience) +
                        " experience"),
            std::string::npos)
      << me << " was promised " << experience;
  // The result screen showed the promise, and the backend holds what the table pays by rank.
  const std::vector<std::string> shown = DumpedTexts(outcome.output, "result screen");
  for (const int amount : {experience, kGold[rank - 1], kCash[rank - 1]}) {
    EXPECT_NE(std::find(shown.begin(), shown.end(), FormatPrice(amount)), shown.end())
        << me << " was not shown " << amount << "\n"
        << outcome.output;
  }
  EXPECT_EQ(StoredBalancesOf(session, me),
            (StoredBalances{kNewProfile.xp + experience, kNewProfile.cash + kCash[rank - 1],
                            kNewProfile.gold + kGold[rank - 1]}))
      << me << " at rank " << rank;
}

class TrafficRaceOnEveryLink : public OnEveryLink {};

TEST_P(TrafficRaceOnEveryLink, FourMeetEveryGameRanksTheRedLightRunnerLastAndEachIsPaidByRankOnce) {
  OnlineSession& session = Session();
  const char* players[] = {"ayla", "bora", "cem", "deniz"};
  for (const char* player : players) {
    const std::string manner = std::string(player) == "deniz" ? "red-light" : "lawful";
    session.AddPlayer(player, "traffic_racer", {"--let", "manner=" + manner});
  }
  session.Finish();
  for (const char* player : players) ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();

  const std::string ranking = Ranking(session.Wait("ayla"));
  ASSERT_FALSE(ranking.empty()) << session.Describe();
  EXPECT_EQ(Rank(ranking, session.Wait("deniz").Printed("me ")), 4) << "the red light costs the most: " << ranking;
  for (const char* player : players) ExpectPaidByRank(session, session.Wait(player), ranking);
  // A score is final once its player finished: both screens keep it, and the backend is paid it.
  for (const char* player : players) EXPECT_FALSE(session.Wait(player).Logged("comes too late")) << player;
}

INSTANTIATE_TEST_SUITE_P(Links, TrafficRaceOnEveryLink, EveryLink(), LinkName);

// Two players stand at the start until the race's two minutes run out: both are still racing, so both are paid by
// their ranks, alike on both screens.
TEST(TrafficRace, TwoWhoAreStillRacingWhenTheTimeRunsOutArePaidByRank) {
  OnlineSession session;
  for (const char* player : {"first", "second"}) session.AddPlayer(player, "traffic_stander", {"--let", "count=2"});
  session.Finish();
  for (const char* player : {"first", "second"}) {
    ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();
    EXPECT_TRUE(session.Wait(player).Logged("Oyun Bitti")) << player << ": the race's clock never ran out";
    EXPECT_FALSE(session.Wait(player).Logged("Oyun Bitti. Ödüller verilecek.")) << player << " finished";
  }
  const std::string ranking = Ranking(session.Wait("first"));
  ASSERT_FALSE(ranking.empty()) << session.Describe();
  for (const char* player : {"first", "second"}) ExpectPaidByRank(session, session.Wait(player), ranking);
}

// One player drives into a wall until his score is down to 0 while the other still races: the one who is out is paid
// nothing, on his screen or by the backend, and the other, left racing alone after the first 15 s, by his rank.
TEST(TrafficRace, APlayerWhoseScoreFallsToZeroWhileTheOtherStillRacesIsPaidNothing) {
  OnlineSession session;
  session.AddPlayer("crasher", "traffic_crasher", {"--let", "count=2"});
  session.AddPlayer("stander", "traffic_stander", {"--let", "count=2"});
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& crasher = session.Wait("crasher");
  const OnlineSession::Outcome& stander = session.Wait("stander");
  const std::string me = crasher.Printed("me ");
  const std::string ranking = Ranking(stander);
  ASSERT_FALSE(ranking.empty()) << session.Describe();
  EXPECT_EQ(Rank(ranking, me), 2) << ranking;
  ExpectPaidByRank(session, stander, ranking);
  EXPECT_EQ(Count(session.ServerOutput(), "OTD_RESULT of " + me + ":"), 0u);
  EXPECT_EQ(std::stoi(crasher.Printed("gold after ")), kNewProfile.gold);
  EXPECT_EQ(StoredBalancesOf(session, me), kNewProfile);
  // His result screen promised none of the last rank's reward.
  const std::vector<std::string> shown = DumpedTexts(crasher.output, "result screen");
  for (const int amount : {kGold[1], kCash[1]}) {
    EXPECT_EQ(std::find(shown.begin(), shown.end(), FormatPrice(amount)), shown.end())
        << me << " was shown " << amount << "\n"
        << crasher.output;
  }
}

// The other player is killed 20 seconds into the race: the one left alone is paid by his rank; the leaver nothing.
TEST(TrafficRace, APlayerLeftAloneAfterFifteenSecondsOfRacingIsPaidByRank) {
  // The relay hears at once that the leaver is gone.
  OnlineSession session({"--peer-timeout", "2"});
  session.AddPlayer("stayer", "traffic_stander", {"--let", "count=2"});
  session.AddPlayer("leaver", "traffic_leaver");
  ASSERT_TRUE(session.AllPlayedThrough());
  const OnlineSession::Outcome& stayer = session.Wait("stayer");
  const OnlineSession::Outcome& leaver = session.Wait("leaver");
  EXPECT_TRUE(stayer.Logged("İstenilen Zaman Geçti. Exp Verilecek.")) << stayer.log;
  const std::string ranking = Ranking(stayer);
  ASSERT_FALSE(ranking.empty()) << session.Describe();
  ExpectPaidByRank(session, stayer, ranking);
  EXPECT_EQ(StoredBalancesOf(session, leaver.Printed("me ")), kNewProfile);
}

// The master's game sleeps late in the race, for longer than the relay waits for a silent player, and wakes with its
// own race clock still to run out: the relay dropped him, so the one who stayed, left alone, is paid by his rank. The
// sleeper's game, its clock run out, does not end the race on what it heard before it slept: the relay answers it no
// more, its connection is lost, and it goes back to the menu paid nothing, nor does the backend pay him.
TEST(TrafficRace, AMasterWhoseGameSleepsLateInTheRaceIsDroppedAndOnlyTheOneWhoStayedIsPaid) {
  OnlineSession session({"--peer-timeout", "5"});
  session.AddPlayer("sleeper", "traffic_sleeper");
  session.AddPlayer("rival", "traffic_sleepers_rival");
  ASSERT_TRUE(session.UntilLogged("sleeper", "The race clock runs", 600)) << session.Describe();
  const auto raceOn = std::chrono::steady_clock::now();
  // Asleep from 20 s before the race's two minutes run out until after them.
  std::this_thread::sleep_until(raceOn + std::chrono::seconds(100));
  session.Freeze("sleeper", true);
  std::this_thread::sleep_until(raceOn + std::chrono::seconds(125));
  session.Freeze("sleeper", false);
  ASSERT_TRUE(session.AllPlayedThrough());

  const OnlineSession::Outcome& rival = session.Wait("rival");
  const OnlineSession::Outcome& sleeper = session.Wait("sleeper");
  EXPECT_TRUE(rival.Logged("İstenilen Zaman Geçti. Exp Verilecek.")) << rival.log;
  const std::string ranking = Ranking(rival);
  ASSERT_FALSE(ranking.empty()) << session.Describe();
  EXPECT_EQ(Rank(ranking, rival.Printed("me ")), 1) << ranking;
  ExpectPaidByRank(session, rival, ranking);
  const std::string me = sleeper.Printed("me ");
  // Whether the woken game first finds its clock run out or its connection lost is its first frame's to say; either
  // way it ends on no result.
  EXPECT_FALSE(sleeper.Logged("The race's result shows")) << sleeper.log;
  EXPECT_EQ(Count(session.ServerOutput(), "OTD_RESULT of " + me + ":"), 0u);
  EXPECT_EQ(StoredBalancesOf(session, me), kNewProfile);
}

}  // namespace
}  // namespace zt
