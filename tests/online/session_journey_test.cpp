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

// The two players' evening again, each game and the server a host of its own on the test network's good and poor
// links: every mode comes out the same for both games, and the backend pays each once, as on loopback.
class SessionJourneyOnEveryLink : public OnEveryLink {};

TEST_P(SessionJourneyOnEveryLink, TwoPlayersPlayEveryOnlineModeInARowInOneGameEach) {
  OnlineSession& session = Session({"--ranked-placement", "0"});
  PlayEveningOfTwo(PlayersOf(session));
  session.Finish();
}

INSTANTIATE_TEST_SUITE_P(Links, SessionJourneyOnEveryLink, testing::Values(kGoodLink, kPoorLink), LinkName);

}  // namespace
}  // namespace zt
