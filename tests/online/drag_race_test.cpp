// Two games in one city room race each other down its city's drag strip, each a process of its own: one challenges the
// other from the player list, both see the same winner, time and speed, and a racer whose game is killed on the start
// line ends the race for the other.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"
#include "tests/online/paid.h"

namespace zt {
namespace {

struct Result {
  std::string winner, time, speed;
  bool operator==(const Result&) const = default;
};

std::optional<Result> ResultIn(const std::string& log) {
  const std::regex line("Drag race result: (\\S+) won in (\\S+) s at (\\S+) km/h");
  std::smatch match;
  if (!std::regex_search(log, match, line)) return std::nullopt;
  return Result{match[1].str(), match[2].str(), match[3].str()};
}

/// The race's lines of a game's log, for the message of a failed check.
std::string RaceLines(const std::string& log) {
  std::string lines = "--- drag race lines:\n";
  const std::regex line(".*[Dd]rag race.*");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    lines += it->str() + "\n";
  }
  return lines;
}

std::string NameOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  const std::regex me("me (\\S+)");
  return std::regex_search(outcome.output, match, me) ? match[1].str() : std::string();
}

struct City {
  const char* scene;
  const char* label;    ///< Its name in the room panel's map stepper.
  const char* mapStep;  ///< The stepper's button that leads there from the first city.
};

void PrintTo(const City& city, std::ostream* out) { *out << city.scene; }

// A killed game leaves the room once the relay has heard nothing from it for two seconds.
const std::vector<std::string> kServerArguments = {"--peer-timeout", "2"};

void RaceToTheSameResult(OnlineSession& session, const City& city) {
  session.AddPlayer("challenger", "drag_challenger",
                    {"--let", std::string("scene=") + city.scene, "--let", std::string("city=") + city.label, "--let",
                     std::string("mapStep=") + city.mapStep});
  session.AddPlayer("rival", "drag_rival");
  session.Finish();
  const OnlineSession::Outcome& challenger = session.Wait("challenger");
  const OnlineSession::Outcome& rival = session.Wait("rival");
  ASSERT_EQ(challenger.status, 0) << session.Describe() << RaceLines(challenger.log) << RaceLines(rival.log);
  ASSERT_EQ(rival.status, 0) << session.Describe();

  const std::optional<Result> seenByChallenger = ResultIn(challenger.log);
  const std::optional<Result> seenByRival = ResultIn(rival.log);
  ASSERT_TRUE(seenByChallenger && seenByRival) << session.Describe();
  EXPECT_EQ(*seenByChallenger, *seenByRival);
  const std::set<std::string> racers{NameOf(challenger), NameOf(rival)};
  EXPECT_TRUE(racers.count(seenByChallenger->winner)) << seenByChallenger->winner;
  // The winner crossed the line moving, whichever finish message left first.
  EXPECT_NE(seenByChallenger->speed, "0.00");
  EXPECT_GT(std::stod(seenByChallenger->time), 0);

  // The one who stayed saw the second race end when the other game was killed on the start line.
  EXPECT_NE(challenger.output.find("race ended for " + NameOf(challenger)), std::string::npos);
  // A drag race pays nothing: no experience reached the backend, and no gold the profile.
  const StoredBalances held = StoredBalancesOf(session, NameOf(challenger));
  EXPECT_EQ(held.xp, kNewProfile.xp) << Describe(held);
  EXPECT_EQ(held.gold, kNewProfile.gold) << Describe(held);
}

constexpr City kBigCity{"BigCityMeshCombine", "BIG CITY", "Previous"};

class DragRace : public testing::TestWithParam<City> {};

TEST_P(DragRace, TwoGamesRaceToTheSameResultAndALeaverEndsTheRace) {
  OnlineSession session(kServerArguments);
  RaceToTheSameResult(session, GetParam());
}

// The stepper's first city is the big one, and going back from it stays there.
INSTANTIATE_TEST_SUITE_P(Cities, DragRace, testing::Values(kBigCity, City{"ocean_city_dusk", "OCEAN CITY", "Next"}),
                         [](const testing::TestParamInfo<City>& info) { return std::string(info.param.scene); });

// The big city's race again on the test network's good and poor links.
class DragRaceOnEveryLink : public OnEveryLink {};

// The relay keeps its own time-out here. It counts a player gone once nothing that it sent him reliably has been
// acknowledged for that long, and on the poor link two seconds of that come in the middle of a race now and then, one
// packet in thirty being lost each way: twice it took a racer who still drove for one who had left.
TEST_P(DragRaceOnEveryLink, TwoGamesRaceToTheSameResultAndALeaverEndsTheRace) {
  RaceToTheSameResult(Session(), kBigCity);
}

INSTANTIATE_TEST_SUITE_P(Links, DragRaceOnEveryLink, testing::Values(kGoodLink, kPoorLink), LinkName);

}  // namespace
}  // namespace zt
