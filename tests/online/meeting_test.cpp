// Two games on one server, each a process of its own, as two players on two machines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/online/online_session.h"

namespace zt {
namespace {

TEST(Meeting, TwoGuestsOnOneServerLearnEachOthersNames) {
  OnlineSession session;
  session.AddPlayer("first", "first");
  session.AddPlayer("second", "second");
  session.Finish();
  const OnlineSession::Outcome& first = session.Wait("first");
  const OnlineSession::Outcome& second = session.Wait("second");
  ASSERT_EQ(first.status, 0) << session.Describe();
  ASSERT_EQ(second.status, 0) << session.Describe();

  const std::vector<std::string> names = session.StoredUsernames();
  ASSERT_EQ(names.size(), 2u) << session.Describe();
  EXPECT_NE(names[0], names[1]);
  // Each learnt the name that the other holds at the backend, whichever signed up first.
  const bool firstWasFirst = first.output.find("first met " + names[1]) != std::string::npos;
  EXPECT_NE(first.output.find("first met " + names[firstWasFirst ? 1 : 0]), std::string::npos) << first.output;
  EXPECT_NE(second.output.find("second met " + names[firstWasFirst ? 0 : 1]), std::string::npos) << second.output;
}

}  // namespace
}  // namespace zt
