// Three games in one city room race street races, each a process of its own: the master and one player race the
// first, the other two the second while the master only watches, and every game sees the same standings of both.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

std::string NameOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  const std::regex me("me (\\S+)");
  return std::regex_search(outcome.output, match, me) ? match[1].str() : std::string();
}

/// The whole standings of each race that a game saw: every line with two finishers, in order.
std::vector<std::string> Standings(const std::string& log) {
  std::vector<std::string> races;
  const std::regex line("\\[RACING\\] Standings: (\\S+, \\S+)\n");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    races.push_back((*it)[1].str());
  }
  return races;
}

size_t Count(const std::string& log, const std::string& text) {
  size_t count = 0;
  for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++count;
  return count;
}

std::string RaceLines(const std::string& role, const std::string& log) {
  return LinesOf("race lines of " + role, log, ".*(\\[RACING\\]|Last 15|15 is over).*");
}

TEST(StreetRaceLong, ThreeGamesRaceTwoRacesToTheSameStandingsAndEachEndsForTheRoom) {
  OnlineSession session;
  session.AddPlayer("host", "street_host");
  session.AddPlayer("first", "street_first");
  session.AddPlayer("second", "street_second");
  session.Finish();
  const std::map<std::string, const OnlineSession::Outcome*> outcomes = {
      {"host", &session.Wait("host")}, {"first", &session.Wait("first")}, {"second", &session.Wait("second")}};
  std::string lines;
  for (const auto& [role, outcome] : outcomes) lines += RaceLines(role, outcome->log);
  for (const auto& [role, outcome] : outcomes) {
    ASSERT_EQ(outcome->status, 0) << role << "\n" << session.Describe() << lines;
  }
  const std::string host = NameOf(*outcomes.at("host")), first = NameOf(*outcomes.at("first")),
                    second = NameOf(*outcomes.at("second"));

  // Each race's finishers in the order their reports reached the room, the same in every game.
  const std::vector<std::string> seen = Standings(outcomes.at("host")->log);
  ASSERT_EQ(seen.size(), 2u) << lines;
  for (const auto& [role, outcome] : outcomes) EXPECT_EQ(Standings(outcome->log), seen) << role << "\n" << lines;
  EXPECT_TRUE(seen[0] == host + ", " + first || seen[0] == first + ", " + host) << seen[0];
  EXPECT_TRUE(seen[1] == first + ", " + second || seen[1] == second + ", " + first) << seen[1];

  // The second race ended for the room on the word of a master who did not drive it, and each ended on every game.
  const std::string& master = outcomes.at("host")->log;
  const size_t secondDone = master.find("[RACING] Standings: " + seen[1]);
  ASSERT_NE(secondDone, std::string::npos) << lines;
  EXPECT_NE(master.find("[RACING] Every racer is in, the race ends for the room", secondDone), std::string::npos)
      << lines;
  for (const auto& [role, outcome] : outcomes) {
    EXPECT_GE(Count(outcome->log, "[RACING] Finishing race..."), 2u) << role << "\n" << lines;
  }
}

}  // namespace
}  // namespace zt
