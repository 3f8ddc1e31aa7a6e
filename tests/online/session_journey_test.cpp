// A player's evening online in one game process from start to end, as players have it: one mode after another, the
// menu coming back after each, with no restart; two players meeting in every mode, and one player alone. After each
// mode the games agree on its result, and each game holds what the backend holds.
#include <gtest/gtest.h>

#include "tests/online/online_session.h"
#include "tests/online/session_journey.h"

namespace zt {
namespace {

TEST(SessionJourney, OnePlayerAlonePlaysTheCityAndEachModeAgainstTheBotInOneGame) {
  OnlineSession session;
  PlayEveningAlone(PlayersOf(session));
  session.Finish();
}

TEST(SessionJourney, TwoPlayersPlayEveryOnlineModeInARowInOneGameEach) {
  // Every player is placed from the start, so that the one ranked race moves the points.
  OnlineSession session({"--ranked-placement", "0"});
  PlayEveningOfTwo(PlayersOf(session));
  session.Finish();
}

}  // namespace
}  // namespace zt
