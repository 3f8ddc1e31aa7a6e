// One world on two machines: two whole `zentaro-server`s (backend, sign-in service and relay) on one PostgreSQL
// database and one Redis, each of the test's own. Two players on each backend befriend each other and chat in one
// clan across the backends; then one backend is killed: its players are told, move to the other, and keep what
// the servers acknowledged.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/sql.h"
#include "tests/online/online_session.h"
#include "tests/support/test_redis.h"
#include "tests/support/test_store.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

TEST(TwoBackends, PlayersOfBothBefriendAndChatInOneClanAndThoseOfAKilledOneMoveToTheOtherKeepingAll) {
  TemporaryFolder folder;
  const TestPostgresServer postgres(ZENTARO_ONLINE_SCRIPTS "/../server/postgres_server.sh", folder.Path());
  const TestRedisServer redis(folder.Path());
  const TestStore store;
  const std::vector<std::string> shared = {"--store", store.Location(), "--presence", redis.Url()};
  OnlineSession session(shared);
  const uint16_t first = session.Port();
  const uint16_t second = session.AddServer(shared);
  const std::vector<std::string> thenSecond = {"--more-servers", session.ServerAddress() + ":" + std::to_string(second)};
  const std::vector<std::string> thenFirst = {"--more-servers", session.ServerAddress() + ":" + std::to_string(first)};
  session.AddPlayer("asker", "two_backends_asker", thenSecond, first);
  session.AddPlayer("member", "two_backends_member", thenSecond, first);
  session.AddPlayer("friend", "two_backends_friend", thenFirst, second);
  session.AddPlayer("leader", "two_backends_leader", thenFirst, second);
  // The first backend goes once its players have befriended and chatted across the two.
  ASSERT_TRUE(session.UntilShared("ready_asker", 600)) << session.Describe();
  ASSERT_TRUE(session.UntilShared("ready_member", 600)) << session.Describe();
  session.KillServerOf(first);
  session.Finish();
  for (const char* role : {"asker", "member", "friend", "leader"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  }
  const std::string asker = session.Wait("asker").Printed("me "), member = session.Wait("member").Printed("me ");
  const std::string friendName = session.Wait("friend").Printed("me "), leader = session.Wait("leader").Printed("me ");
  EXPECT_EQ(session.Wait("asker").Printed("answered "), friendName);
  EXPECT_EQ(session.Wait("asker").Printed("still friends "), friendName);
  EXPECT_EQ(session.Wait("friend").Printed("online "), asker);
  EXPECT_EQ(session.Wait("member").Printed("heard "), leader);
  EXPECT_EQ(session.Wait("leader").Printed("heard again "), member);
  for (const char* moved : {"asker", "member"}) {
    EXPECT_TRUE(session.Wait(moved).Logged("The menu tells that the servers are away")) << moved;
  }

  // The one store holds what both backends acknowledged, before the kill and after it.
  server::SqlDatabase db(store.Location());
  server::SqlStatement friends(db,
                               "SELECT pa.username, pb.username FROM friends f JOIN players pa ON pa.idnumber = f.a "
                               "JOIN players pb ON pb.idnumber = f.b");
  ASSERT_TRUE(friends.Step()) << session.Describe();
  EXPECT_EQ((std::set<std::string>{friends.Text(0), friends.Text(1)}), (std::set<std::string>{asker, friendName}));
  EXPECT_FALSE(friends.Step());
  server::SqlStatement members(db,
                               "SELECT p.username, m.rank FROM clan_members m JOIN players p ON p.idnumber = m.idnumber "
                               "ORDER BY m.rank DESC");
  std::vector<std::pair<std::string, int64_t>> ranks;
  while (members.Step()) ranks.emplace_back(members.Text(0), members.Number(1));
  EXPECT_EQ(ranks, (std::vector<std::pair<std::string, int64_t>>{{leader, 2}, {member, 0}}));
  server::SqlStatement lines(db, "SELECT count(*) FROM clan_messages");
  ASSERT_TRUE(lines.Step());
  EXPECT_EQ(lines.Number(0), 3) << "a line before the kill on each side, and one after it";
}

}  // namespace
}  // namespace zt
