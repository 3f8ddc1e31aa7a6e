// Who a player is online: the relay knows each player by the name that the backend holds for them, whatever their
// game would call itself.
#include <gtest/gtest.h>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

TEST(Identity, APlayerComesIntoAnothersCityRoomUnderTheNameTheBackendHolds) {
  OnlineSession session;
  session.AddPlayer("first", "known_first");
  session.AddPlayer("second", "known_second");
  session.Finish();
  const OnlineSession::Outcome& first = session.Wait("first");
  const OnlineSession::Outcome& second = session.Wait("second");
  ASSERT_EQ(first.status, 0) << session.Describe();
  ASSERT_EQ(second.status, 0) << session.Describe();

  const std::string secondName = second.Printed("second is ");
  ASSERT_FALSE(secondName.empty()) << second.output;
  EXPECT_EQ(first.Printed("first saw "), secondName + " come in") << first.output;
  EXPECT_EQ(second.log.find("No city room runs"), std::string::npos) << "the second player made a room of their own";
  const std::vector<std::string> names = session.StoredUsernames();
  EXPECT_NE(std::find(names.begin(), names.end(), secondName), names.end()) << session.Describe();
}

}  // namespace
}  // namespace zt
