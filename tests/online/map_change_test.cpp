// Games in a free-roam city room, each a process of its own, change the city: the whole room by a vote, or one player
// alone through the gate.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/routine.h"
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

// The refusal ends the offer for the whole room, and takes it out of the room, so that another may come.
TEST(MapChange, OneNoEndsTheOfferAndTheRoomMayBeOfferedAgain) {
  OnlineSession session;
  session.AddPlayer("host", "offer_host");
  session.AddPlayer("refuser", "offer_refuser");
  session.Finish();
  for (const char* role : {"host", "refuser"}) {
    const OnlineSession::Outcome& outcome = session.Wait(role);
    ASSERT_EQ(outcome.status, 0) << role << "\n" << session.Describe();
    EXPECT_FALSE(outcome.Printed("offered again ").empty()) << role;
  }
  const OnlineSession::Outcome& host = session.Wait("host");
  EXPECT_TRUE(host.Logged("Birisi hayır verdi"));
  EXPECT_FALSE(host.Logged("There's already a proposal running!"));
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
