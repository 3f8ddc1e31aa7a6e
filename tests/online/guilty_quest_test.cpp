// Two games in one city room, each a process of its own, play the guilty-car quest together: both join the quest area
// that the master opens, follow the guilty car that the master's game drives, and both see it stopped at its end
// with both of them still in the quest.
#include <gtest/gtest.h>

#include "tests/online/online_session.h"

namespace zt {
namespace {

TEST(GuiltyCarQuest, TwoPlayersJoinTheAreaFollowTheCarAndSeeItStoppedAtTheEnd) {
  OnlineSession session;
  session.AddPlayer("host", "quest_host");
  session.AddPlayer("partner", "quest_partner");
  session.Finish();
  const OnlineSession::Outcome& host = session.Wait("host");
  const OnlineSession::Outcome& partner = session.Wait("partner");
  ASSERT_EQ(host.status, 0) << session.Describe();
  ASSERT_EQ(partner.status, 0) << session.Describe();
  EXPECT_EQ(host.Printed("ended with "), "2 players") << host.output;
  EXPECT_EQ(partner.Printed("ended with "), "2 players") << partner.output;
  // Only the master drives the guilty car; the partner's copy follows it.
  EXPECT_TRUE(host.Logged("the guilty car drives off")) << host.log;
  EXPECT_FALSE(partner.Logged("the guilty car drives off")) << partner.log;
}

}  // namespace
}  // namespace zt
