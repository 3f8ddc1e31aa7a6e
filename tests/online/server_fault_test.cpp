// The servers killed and started again under players who are online: in a match, and during uploads and results.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

// Two games racing each other down the drag strip lose the servers to a kill: each says on screen and in its log that
// the connection is lost and is back in the menu, and once the servers are back on the same ports each proves itself
// again and the two meet in a new room. The profiles the backend had stored are still there, and nobody was made
// twice.
TEST(ServerFault, ADragRaceLosesTheServersAndBothGamesComeBackToMeetAgain) {
  OnlineSession session({"--peer-timeout", "3"});
  session.AddPlayer("challenger", "fault_challenger");
  session.AddPlayer("rival", "fault_rival");
  ASSERT_TRUE(session.UntilShared("challengerracing", 500) && session.UntilShared("rivalracing", 200))
      << session.Describe();
  session.KillServer();
  ASSERT_TRUE(session.UntilShared("challengerlost", 300) && session.UntilShared("rivallost", 300))
      << session.Describe();
  session.RestartServer();
  session.Share("restarted", "yes");
  session.Finish();

  const auto& challenger = session.Wait("challenger");
  const auto& rival = session.Wait("rival");
  ASSERT_EQ(challenger.status, 0) << session.Describe();
  ASSERT_EQ(rival.status, 0) << session.Describe();
  const std::string challengerName = challenger.Printed("me "), rivalName = rival.Printed("me ");
  EXPECT_EQ(challenger.Printed("met again "), rivalName);
  EXPECT_EQ(rival.Printed("met again "), challengerName);
  for (const auto* game : {&challenger, &rival}) {
    EXPECT_TRUE(game->Logged("Told the player: The connection to the online city was lost.")) << game->output;
    EXPECT_FALSE(game->Logged("Drag race result:")) << "a race cut short has no result";
  }
  const std::vector<std::string> stored = session.StoredUsernames();
  EXPECT_NE(std::find(stored.begin(), stored.end(), challengerName), stored.end());
  EXPECT_NE(std::find(stored.begin(), stored.end(), rivalName), stored.end());
  EXPECT_EQ(stored.size(), 2u) << "no player was made twice";
}

}  // namespace
}  // namespace zt
