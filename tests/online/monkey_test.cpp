// Four games in one city room tapping and driving at random, each from a seed of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/scene/routine.h"
#include "server/sql.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

/// The lines of a game's log that the engine's safety net wrote.
std::string CaughtFailures(const std::string& log) {
  std::string caught;
  for (size_t at = log.find(" FAILURE: "); at != std::string::npos; at = log.find(" FAILURE: ", at + 1)) {
    const size_t start = log.rfind('\n', at) + 1;  // npos + 1 is the log's start
    caught += log.substr(start, log.find('\n', at) - start) + "\n";
  }
  return caught;
}

/// Plays the four for `minutes` game minutes each and checks what they leave: no caught failure and no negative
/// balance in any game (the script player fails on either), a profile that reads back in each game and in the
/// backend's store, and, for every drag race between two of them, the same result in the winner's game as in the
/// other's.
void PlayFourMonkeys(double minutes) {
  OnlineSession session({"--peer-timeout", "5"});
  const std::vector<std::string> names = {"monkey1", "monkey2", "monkey3", "monkey4"};
  for (size_t i = 0; i < names.size(); ++i) {
    session.AddPlayer(names[i], i == 0 ? "monkey_opener" : "monkey_joiner",
                      {"--let", "seed=" + std::to_string(3601 + i), "--let", "minutes=" + std::to_string(minutes)});
  }
  session.Finish();

  std::map<std::string, std::string> logOf;  ///< Username -> log.
  for (const std::string& name : names) {
    const OnlineSession::Outcome& game = session.Wait(name);
    ASSERT_EQ(game.status, 0) << name << "\n" << session.Describe();
    const std::string summary = game.Printed("monkey seed ");
    EXPECT_NE(summary, "") << game.output;
    std::printf("%s: monkey seed %s\n", name.c_str(), summary.c_str());  // what each one went through
    EXPECT_EQ(CaughtFailures(game.log), "") << name;
    logOf[game.Printed("me ")] = game.log;
  }

  const std::regex result("Drag race result: (\\S+) won in \\S+ s at \\S+ km/h");
  for (const auto& [player, log] : logOf) {
    for (auto it = std::sregex_iterator(log.begin(), log.end(), result); it != std::sregex_iterator(); ++it) {
      const std::string winner = (*it)[1].str();
      if (winner == player || !logOf.contains(winner)) continue;
      EXPECT_NE(logOf[winner].find(it->str()), std::string::npos)
          << player << " saw \"" << it->str() << "\", which the winner's game did not";
    }
  }

  server::SqlDatabase store(session.ServerFolder() + "/server.sqlite");
  server::SqlStatement select(store, "SELECT username, game_data FROM players WHERE game_data != ''");
  int stored = 0;
  while (select.Step()) {
    ++stored;
    const std::optional<Json> profile = Json::TryParse(select.Text(1));
    ASSERT_TRUE(profile && profile->IsObject()) << select.Text(0) << "'s stored profile does not read";
    for (const char* balance : {"Cash", "Gold"}) {
      if ((*profile)[balance].IsInteger()) {
        EXPECT_GE((*profile)[balance].AsInt64(), 0) << select.Text(0);
      }
    }
  }
  // A game may have deleted its account or signed out on the way, so the count is not the four players'.
  EXPECT_GT(stored, 0);
}

TEST(Monkey, FourGamesInOneCityRoomForTwoMinutes) { PlayFourMonkeys(2); }

// The long run, on request (under the sanitizers with the programs of a sanitizer build):
// zentaro-online-tests --gtest_also_run_disabled_tests --gtest_filter='MonkeyLong.*'
TEST(MonkeyLong, DISABLED_FourGamesInOneCityRoomForTenMinutes) { PlayFourMonkeys(10); }

}  // namespace
}  // namespace zt
