// Two games on one server, each a process of its own, as two players on two machines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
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

  // Each learnt the name that the other holds at the backend, and the two are the backend's two players.
  const std::string firstName = first.Printed("first is "), secondName = second.Printed("second is ");
  ASSERT_FALSE(firstName.empty()) << first.output;
  ASSERT_NE(firstName, secondName);
  EXPECT_EQ(first.Printed("first met "), secondName) << first.output;
  EXPECT_EQ(second.Printed("second met "), firstName) << second.output;
  std::vector<std::string> names = session.StoredUsernames();
  std::ranges::sort(names);
  std::vector<std::string> both = {firstName, secondName};
  std::ranges::sort(both);
  EXPECT_EQ(names, both) << session.Describe();
}

}  // namespace
}  // namespace zt
