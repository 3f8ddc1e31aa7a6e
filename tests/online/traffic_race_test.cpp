// Four players meet on the traffic race's screen through the backend's queue and drive the ocean city's traffic to
// the finish; every game ranks them alike by their rule scores, and pays itself by its rank.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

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

TEST(TrafficRace, FourMeetEveryGameRanksTheRedLightRunnerLastAndEachIsPaidByRankOnce) {
  OnlineSession session;
  const char* players[] = {"ayla", "bora", "cem", "deniz"};
  for (const char* player : players) {
    const std::string manner = std::string(player) == "deniz" ? "red-light" : "lawful";
    session.AddPlayer(player, "traffic_racer", {"--let", "manner=" + manner});
  }
  session.Finish();
  for (const char* player : players) ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();

  const std::string ranking = Ranking(session.Wait("ayla"));
  ASSERT_FALSE(ranking.empty()) << session.Describe();
  const std::string server = session.ServerOutput();
  constexpr int kGold[] = {30, 20, 10, 5};
  for (const char* player : players) {
    const OnlineSession::Outcome& outcome = session.Wait(player);
    EXPECT_EQ(Ranking(outcome), ranking) << player << " sees another ranking";
    const std::string me = outcome.Printed("me ");
    const int rank = Rank(ranking, me);
    ASSERT_GE(rank, 1) << me << " is not in " << ranking;
    if (std::string(player) == "deniz") {
      EXPECT_EQ(rank, 4) << "the red light costs the most: " << ranking;
    }
    constexpr int kNewPlayersGold = 50;
    const int paid = std::stoi(outcome.Printed("gold after ")) - kNewPlayersGold;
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
  }
  // A score is final once its player finished: both screens keep it, and the backend is paid it.
  for (const char* player : players) EXPECT_FALSE(session.Wait(player).Logged("comes too late")) << player;
}

}  // namespace
}  // namespace zt
