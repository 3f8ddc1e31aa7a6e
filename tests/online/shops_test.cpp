// Two games in one city room, each a process of its own: a shop bought by one opens its collect panel for its owner's
// car only, never for the other player's car standing in its area.
#include <gtest/gtest.h>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

TEST(Shops, AnotherPlayersCarInAnOwnedShopsAreaNeverOpensItsCollectPanel) {
  OnlineSession session;
  session.AddPlayer("owner", "shop_owner");
  session.AddPlayer("visitor", "shop_visitor");
  session.Finish();
  const OnlineSession::Outcome& owner = session.Wait("owner");
  const OnlineSession::Outcome& visitor = session.Wait("visitor");
  ASSERT_EQ(owner.status, 0) << session.Describe();
  ASSERT_EQ(visitor.status, 0) << session.Describe();
  EXPECT_NE(owner.output.find("Cash = 0"), std::string::npos) << "the shop cost all 1,500,000\n" << owner.output;
  EXPECT_NE(owner.output.find("no collect panel while"), std::string::npos) << owner.output;
  EXPECT_NE(owner.output.find("my own car opened the collect panel"), std::string::npos) << owner.output;
  EXPECT_NE(visitor.output.find("offered the shop that"), std::string::npos) << visitor.output;
}

}  // namespace
}  // namespace zt
