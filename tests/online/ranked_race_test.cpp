// Two games queue for the ranked race, each a process of its own: they meet in the ranked world, race with the game's
// driver to the finish, see the same order, and the backend moves their rank points in opposite directions by its own
// figures, once.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "engine/base/json.h"
#include "server/backend/player_store.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

std::string Printed(const OnlineSession::Outcome& outcome, const std::string& key) {
  std::smatch match;
  const std::regex line(key + " (\\S+)");
  return std::regex_search(outcome.output, match, line) ? match[1].str() : std::string();
}

/// The order the race's result screen showed: the first and the second racer.
std::optional<std::pair<std::string, std::string>> OrderIn(const std::string& log) {
  const std::regex line("\\[ranked\\] result: 1 (\\S+) 2 (\\S+)");
  std::smatch match;
  if (!std::regex_search(log, match, line)) return std::nullopt;
  return std::pair{match[1].str(), match[2].str()};
}

std::string RankedLines(const std::string& log) {
  std::string lines = "--- ranked lines:\n";
  const std::regex line(".*(\\[ranked\\]|OnlineRankRaceRelay|Oyun Modu|matchmaking|Widening|Found|Joined the room).*");
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    lines += it->str() + "\n";
  }
  return lines;
}

TEST(RankedRace, TwoGamesMeetRaceToTheFinishAndTheBackendMovesTheirPointsOnce) {
  // Every player is placed from the start, so that this one race moves the points.
  OnlineSession session({"--ranked-placement", "0"});
  session.AddPlayer("first", "ranked_racer");
  session.AddPlayer("second", "ranked_racer");
  session.Finish();
  const OnlineSession::Outcome& first = session.Wait("first");
  const OnlineSession::Outcome& second = session.Wait("second");
  ASSERT_EQ(first.status, 0) << session.Describe() << RankedLines(first.log) << RankedLines(second.log);
  ASSERT_EQ(second.status, 0) << session.Describe() << RankedLines(first.log) << RankedLines(second.log);

  // They met in the ranked world and saw one order.
  for (const OnlineSession::Outcome* player : {&first, &second}) {
    EXPECT_NE(player->log.find("[ranked] connecting to the ranked world v0.0.4"), std::string::npos)
        << RankedLines(player->log);
  }
  const auto seenByFirst = OrderIn(first.log), seenBySecond = OrderIn(second.log);
  ASSERT_TRUE(seenByFirst && seenBySecond) << RankedLines(first.log) << RankedLines(second.log);
  EXPECT_EQ(*seenByFirst, *seenBySecond);
  const std::string winner = seenByFirst->first;
  const OnlineSession::Outcome& won = Printed(first, "me") == winner ? first : second;
  const OnlineSession::Outcome& lost = &won == &first ? second : first;
  ASSERT_EQ(Printed(lost, "me"), seenByFirst->second);

  // The points moved in opposite directions by the same stake, as the backend decided them.
  constexpr int kNewPlayersPoints = 1650;  // A new profile's, and the backend's for a player placed at once.
  const int wonBefore = kNewPlayersPoints, lostBefore = kNewPlayersPoints;
  const int wonAfter = std::stoi(Printed(won, "points after")), lostAfter = std::stoi(Printed(lost, "points after"));
  EXPECT_GT(wonAfter, wonBefore);
  EXPECT_LT(lostAfter, lostBefore);
  EXPECT_EQ(wonAfter - wonBefore, lostBefore - lostAfter);

  // Both racers reported the game, about both of them; the store counted it once for each, at the points shown.
  server::PlayerStore store(session.ServerFolder() + "/server.sqlite");
  int racers = 0;
  for (const std::string& id : store.OrvaneIds()) {
    const std::optional<server::PlayerRecord> player = store.Find(id);
    if (!player || !player->state["ranked"].IsObject()) continue;
    ++racers;
    const Json& ranked = player->state["ranked"];
    EXPECT_EQ(ranked["played"].AsInt(), 1) << player->username;
    EXPECT_EQ(ranked["points"].AsInt(), player->username == winner ? wonAfter : lostAfter) << player->username;
  }
  EXPECT_EQ(racers, 2);
}

}  // namespace
}  // namespace zt
