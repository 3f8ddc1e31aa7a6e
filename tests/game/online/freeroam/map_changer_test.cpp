/*
 * Checks MapChanger::Decision, which takes the votes and the number of players and returns the
 * chosen map or nothing. Each row of a table is turned into an ordered map of voters and compared
 * with the expected result.
 */
#include "game/online/freeroam/map_changer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zt {
namespace {

struct DecisionCase {
  const char* what;
  int players;
  std::vector<std::pair<std::string, Weather>> votes;  ///< In the order they came.
  std::optional<Weather> decided;
};

// The votes for a map must exceed half the players: with four players 2 is only half, and with six
// 3 is too few. In the tie row each map has 2 votes in a room of 2, so both pass.
TEST(MapChanger, AMapNeedsTheVotesOfMoreThanHalfTheRoom) {
  constexpr Weather Ocean = Weather::Day, Big = Weather::BigCity;
  const std::vector<DecisionCase> cases = {
      {"alone, the first vote decides", 1, {{"a", Big}}, Big},
      {"two players: one vote is not enough", 2, {{"a", Big}}, std::nullopt},
      {"two players agreeing decide", 2, {{"a", Big}, {"b", Big}}, Big},
      {"three players: two decide", 3, {{"a", Ocean}, {"b", Big}, {"c", Ocean}}, Ocean},
      {"four players: two are not enough", 4, {{"a", Ocean}, {"b", Ocean}}, std::nullopt},
      {"six players need four", 6, {{"a", Big}, {"b", Big}, {"c", Big}, {"d", Ocean}}, std::nullopt},
      // Votes of players who left stay: with fewer players both maps pass half, and the one voted first wins.
      {"a tie goes to the map voted first", 2, {{"a", Ocean}, {"b", Big}, {"c", Big}, {"d", Ocean}}, Ocean},
      {"no votes decide nothing", 1, {}, std::nullopt},
  };
  for (const DecisionCase& test : cases) {
    // Filled in the order of the row, since the tie is settled by who voted first.
    OrderedMap<std::string, Weather> voters;
    for (const auto& [voter, map] : test.votes) voters[voter] = map;
    EXPECT_EQ(MapChanger::Decision(voters, test.players), test.decided) << test.what;
  }
}

}  // namespace
}  // namespace zt
