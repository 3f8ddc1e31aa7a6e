// Three players matched for the group test see the same five questions; a wrong answer puts one out with the standing
// of the players still in the room, and the other two are asked on until they pass.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/routine.h"
#include "tests/online/online_session.h"

namespace zt {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(GroupTest, TheRoomIsAskedEveryQuestionAndAWrongAnswerPutsAPlayerOutWithHisStanding) {
  OnlineSession session;
  session.AddPlayer("first", "group_test_passer");
  session.AddPlayer("second", "group_test_passer");
  session.AddPlayer("out", "group_test_leaver");
  session.Finish();
  for (const char* player : {"first", "second", "out"}) {
    ASSERT_EQ(session.Wait(player).status, 0) << player << "\n" << session.Describe();
  }
  const OnlineSession::Outcome& out = session.Wait("out");
  EXPECT_EQ(out.Printed("ou"), "t");
  // Out while all three were in the room, and out once: the time limit did not end the test a second time.
  EXPECT_EQ(Count(out.log, "in the leaderboard"), 1u) << out.log;
  EXPECT_EQ(Count(out.log, "Im 3 in the leaderboard"), 1u) << out.log;
  for (const char* player : {"first", "second"}) {
    const OnlineSession::Outcome& passed = session.Wait(player);
    EXPECT_EQ(Count(passed.log, "in the leaderboard"), 0u) << player;
    EXPECT_EQ(passed.Printed("pass"), "ed") << player;
  }
}

}  // namespace
}  // namespace zt
