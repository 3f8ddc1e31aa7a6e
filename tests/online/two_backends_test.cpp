// One world on two machines: two whole `zentaro-server`s (backend, sign-in service and relay) on one PostgreSQL
// database and one Redis, each of the test's own. Two players on each backend befriend each other and chat in one
// clan across the backends; then one backend is killed: its players are told, move to the other, and keep what
// the servers acknowledged.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "server/backend/player_store.h"
#include "server/sql.h"
#include "tests/online/battle_royale_log.h"
#include "tests/online/online_session.h"
#include "tests/online/stored_friendships.h"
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
  EXPECT_EQ(StoredFriendships(store.Location()), (std::vector<std::set<std::string>>{{asker, friendName}}))
      << session.Describe();
  server::SqlDatabase db(store.Location());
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

/// The matched room that a player's game entered, or "" when none.
std::string RoomOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  return std::regex_search(outcome.log, match, std::regex("Joined the matched room (\\d+) as")) ? match[1].str() : "";
}

/// The order that a racer's ranked result screen showed: the first and the second racer.
std::string RankedOrderOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  return std::regex_search(outcome.log, match, std::regex(R"(\[ranked\] result: 1 (\S+) 2 (\S+))"))
             ? match[1].str() + " " + match[2].str()
             : "";
}

// The queue of two backends, on one world's relay: a race of a player of each meets in one room, and a battle royale
// of two players of each has one winner on every client, whose win counts on the week's board, once. A ranked race
// of a player of each, whose claim and concession reach different backends, moves both players' points once. Beside
// them a player of one backend befriends one of the other and invites him into his room, where he comes.
TEST(TwoBackends, QueuedPlayersOfBothMeetInOneRoomAFriendComesToARoomHeIsInvitedToAndAWinCountsForTheWeek) {
  TemporaryFolder folder;
  const TestPostgresServer postgres(ZENTARO_ONLINE_SCRIPTS "/../server/postgres_server.sh", folder.Path());
  const TestRedisServer redis(folder.Path());
  const TestStore store;
  uint16_t first = OnlineSession::FreePorts(), second = OnlineSession::FreePorts();
  while (second + 3 > first && first + 3 > second) second = OnlineSession::FreePorts();
  const std::string relays = "127.0.0.1:" + std::to_string(first + 2) + ",127.0.0.1:" + std::to_string(second + 2);
  // Every player is placed from the start, so that the one ranked race moves the points.
  const std::vector<std::string> shared = {"--store",    store.Location(), "--presence",        redis.Url(),
                                           "--relays",   relays,           "--ticket-key-file", folder.Path() + "/ticket.key",
                                           "--ranked-placement", "0"};
  OnlineSession session(shared, first);
  session.AddServer(shared, second);
  const auto on = [&](uint16_t port, std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), {"--more-servers", "127.0.0.1:" + std::to_string(port == first ? second : first)});
    return arguments;
  };
  session.AddPlayer("racer1", "matched", on(first, {"--let", "mode=ParkingRace", "--let", "group=race"}), first);
  session.AddPlayer("racer2", "matched", on(second, {"--let", "mode=ParkingRace", "--let", "group=race"}), second);
  const std::vector<std::string> counted = {"--let", "drive=on", "--let", "end=[ranked] match counted"};
  session.AddPlayer("ranker1", "ranked_racer", on(first, counted), first);
  session.AddPlayer("ranker2", "ranked_racer", on(second, counted), second);
  session.AddPlayer("inviter", "room_inviter", on(first, {}), first);
  session.AddPlayer("invitee", "room_invitee", on(second, {}), second);
  // Staged as in the battle royale's own test: a fall at the start, a car left outside the first zone, a fall in the
  // second round, and the survivor.
  const struct {
    const char* name;
    const char* start;
    const char* until;
    const char* then;
    uint16_t port;
  } fates[] = {{"faller", "off", "the rounds run from", "stay", first},
               {"outsider", "out", "the rounds run from", "stay", second},
               {"late", "in", "round 2 of 5", "off", first},
               {"survivor", "in", "round 2 of 5", "in", second}};
  for (const auto& fate : fates) {
    session.AddPlayer(fate.name, "royale",
                      on(fate.port, {"--let", "count=4", "--let", "group=solo", "--let", std::string("start=") + fate.start,
                                     "--let", std::string("until=") + fate.until, "--let",
                                     std::string("then=") + fate.then, "--let", "end=[OBR] the winner is"}),
                      fate.port);
  }
  session.Finish();
  for (const char* role :
       {"racer1", "racer2", "ranker1", "ranker2", "inviter", "invitee", "faller", "outsider", "late", "survivor"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  }
  const std::string inviter = session.Wait("inviter").Printed("me ");
  EXPECT_EQ(session.Wait("invitee").Printed("joined the room of "), inviter);
  EXPECT_EQ(session.Wait("inviter").Printed("in the garage "), session.Wait("invitee").Printed("me ") + ":m1");
  EXPECT_NE(RoomOf(session.Wait("racer1")), "");
  EXPECT_EQ(RoomOf(session.Wait("racer1")), RoomOf(session.Wait("racer2")));
  const std::string winner = session.Wait("survivor").Printed("me ");
  for (const auto& fate : fates) EXPECT_EQ(WinnerOf(session.Wait(fate.name)), winner) << fate.name;

  // The winner's result counted for the week on the backend that took it, from the room that the other backend's
  // relay saw; the others of the match earned nothing to count.
  server::SqlDatabase db(store.Location());
  server::SqlStatement week(db,
                            "SELECT p.username, w.points FROM weekly_points w JOIN players p ON p.idnumber = w.idnumber "
                            "WHERE w.points > 0");
  std::vector<std::pair<std::string, int64_t>> points;
  while (week.Step()) points.emplace_back(week.Text(0), week.Number(1));
  EXPECT_EQ(points, (std::vector<std::pair<std::string, int64_t>>{{winner, 1500}})) << session.Describe();

  // Both ranked racers saw one order, and the store moved each one's points once, by one stake.
  const OnlineSession::Outcome &ranker1 = session.Wait("ranker1"), &ranker2 = session.Wait("ranker2");
  const std::string order = RankedOrderOf(ranker1);
  ASSERT_NE(order, "") << ranker1.log;
  EXPECT_EQ(RankedOrderOf(ranker2), order);
  const std::set<std::string> rankers = {ranker1.Printed("me "), ranker2.Printed("me ")};
  EXPECT_EQ((std::set<std::string>{order.substr(0, order.find(' ')), order.substr(order.find(' ') + 1)}), rankers);
  server::PlayerStore players(store.Location());
  std::map<std::string, Json> ranked;
  for (const std::string& id : players.OrvaneIds()) {
    const auto player = players.Find(id);
    if (player && player->state["ranked"].IsObject()) ranked[player->username] = player->state["ranked"];
  }
  ASSERT_EQ(ranked.size(), 2u) << session.Describe();
  constexpr int kPlaced = 1650;
  const std::string rankedWinner = order.substr(0, order.find(' '));
  int stake = 0;
  for (const auto& [name, record] : ranked) {
    EXPECT_TRUE(rankers.contains(name)) << name;
    EXPECT_EQ(record["played"].AsInt(), 1) << name;
    const int moved = record["points"].AsInt() - kPlaced;
    EXPECT_EQ(moved > 0, name == rankedWinner) << name << " " << moved;
    stake += moved;
  }
  EXPECT_EQ(stake, 0) << "the winner gains what the loser gives up";
  for (const OnlineSession::Outcome* racer : {&ranker1, &ranker2}) {
    EXPECT_EQ(racer->Printed("RankPoint = "),
              std::to_string(ranked.at(racer->Printed("me "))["points"].AsInt()))
        << racer->output;
  }
}

}  // namespace
}  // namespace zt
