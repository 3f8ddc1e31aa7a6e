// Games in a free-roam city room, each a process of its own, change the city: the whole room by a vote, or one player
// alone through the gate.
#include <gtest/gtest.h>

#include <string>

#include "tests/online/online_session.h"

namespace zt {
namespace {

// The master opens the poll from the room menu, which it reaches with Escape: the room's clock must go on meanwhile.
TEST(MapChange, AVoteOfThreeGamesMovesTheWholeRoomToTheOtherCity) {
  OnlineSession session;
  session.AddPlayer("host", "vote_host");
  session.AddPlayer("second", "vote_second");
  session.AddPlayer("third", "vote_third");
  session.Finish();
  for (const char* role : {"host", "second", "third"}) {
    const OnlineSession::Outcome& outcome = session.Wait(role);
    ASSERT_EQ(outcome.status, 0) << role << "\n" << session.Describe();
    EXPECT_FALSE(outcome.Printed("moved ").empty()) << role;
    // The room moved as one: nobody went through the lobby on the way.
    EXPECT_FALSE(outcome.Logged("The gate takes the player")) << role;
  }
  // The master wrote the new map, and only the master decided it.
  EXPECT_TRUE(session.Wait("host").Logged("The room moves to the map 0"));
}

TEST(MapChange, APlayerAloneTakesTheGateToTheOtherCity) {
  OnlineSession session;
  session.AddPlayer("alone", "gate_alone");
  session.Finish();
  const OnlineSession::Outcome& outcome = session.Wait("alone");
  ASSERT_EQ(outcome.status, 0) << session.Describe();
  EXPECT_FALSE(outcome.Printed("arrived ").empty());
  EXPECT_TRUE(outcome.Logged("Loading Next Scene :ocean_city_dusk"));
}

}  // namespace
}  // namespace zt
