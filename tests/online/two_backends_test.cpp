// One world on two machines: two whole `zentaro-server`s (backend, sign-in service and relay) on one PostgreSQL
// database and one Redis, each of the test's own, and four players, two on each backend. They befriend each other,
// race a ranked race and a battle royale, invite into a room and chat in one clan across the backends; then one
// backend is killed while its players are in a room and on the clan screen: they are told there, move to the other,
// and keep what the servers acknowledged, and all four see the week's board as the store holds it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/json.h"
#include "platform/realtime/realtime_client.h"
#include "platform/security/secrets.h"
#include "server/backend/backend_server.h"
#include "server/backend/player_store.h"
#include "server/relay/admission_ticket.h"
#include "server/sql.h"
#include "tests/online/battle_royale_log.h"
#include "tests/online/online_session.h"
#include "tests/online/stored_friendships.h"
#include "tests/support/test_redis.h"
#include "tests/support/test_store.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

/// The order that a racer's ranked result screen showed: the first and the second racer.
std::string RankedOrderOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  return std::regex_search(outcome.log, match, std::regex(R"(\[ranked\] result: 1 (\S+) 2 (\S+))"))
             ? match[1].str() + " " + match[2].str()
             : "";
}

/// This week's board as the store holds it, as the leaderboard's rows show it: "NAME POINTS, …", first first.
std::string StoredWeekBoard(const std::string& store) {
  server::SqlDatabase db(store);
  server::SqlStatement week(db,
                            "SELECT p.username, w.points FROM weekly_points w JOIN players p ON p.idnumber = w.idnumber "
                            "WHERE w.points > 0 ORDER BY w.points DESC");
  std::string rows;
  while (week.Step()) rows += (rows.empty() ? "" : ", ") + week.Text(0) + " " + std::to_string(week.Number(1));
  return rows;
}

/// The players' ranked records that the store holds, by username.
std::map<std::string, Json> StoredRankedRecords(const std::string& store) {
  server::PlayerStore players(store);
  std::map<std::string, Json> ranked;
  for (const std::string& id : players.OrvaneIds()) {
    const auto player = players.Find(id);
    if (player && player->state["ranked"].IsObject()) ranked[player->username] = player->state["ranked"];
  }
  return ranked;
}

// An evening of one world on two machines, A and B, with the world's rooms on B's relay:
//   asker (A) and friend (B): befriend, race a ranked race, and the friend comes into the asker's room;
//   member (A) and leader (B): the member applies to the leader's clan and both chat;
//   all four: a battle royale that the member wins;
//   A is killed while the asker is in his room and the member on the clan screen: both are told there and move to B,
//   the room and the friendship stay, the member chats on; then all four open the week's board.
TEST(TwoBackends, FourPlayersOfTwoBackendsPlayTheirEveningAndThoseOfAKilledOneMoveToTheOtherKeepingAll) {
  TemporaryFolder folder;
  const char* wanted = std::getenv("ZENTARO_PICTURES");  // a folder to keep the screens in; else they go
  const std::string pictures = wanted && *wanted ? std::string(wanted) : folder.Path();
  const TestPostgresServer postgres(ZENTARO_ONLINE_SCRIPTS "/../server/postgres_server.sh", folder.Path());
  const TestRedisServer redis(folder.Path());
  const TestStore store;
  uint16_t a = OnlineSession::FreePorts(), b = OnlineSession::FreePorts();
  while (b + 3 > a && a + 3 > b) b = OnlineSession::FreePorts();
  // In the order that places the players' world on B's relay, whose rooms outlive A.
  const std::string relayA = "127.0.0.1:" + std::to_string(a + 2), relayB = "127.0.0.1:" + std::to_string(b + 2);
  std::vector<std::string> relays = {relayA, relayB};
  if (server::BackendServer::RelayOfWorld(relays, "v0.0.5", "us") != relayB) std::swap(relays[0], relays[1]);
  // Every player is placed from the start, so that the one ranked race moves the points.
  const std::vector<std::string> shared = {"--store",           store.Location(),
                                           "--presence",        redis.Url(),
                                           "--relays",          relays[0] + "," + relays[1],
                                           "--ticket-key-file", folder.Path() + "/ticket.key",
                                           "--ranked-placement", "0"};
  OnlineSession session(shared, a);
  session.AddServer(shared, b);
  const auto on = [&](uint16_t port) {
    return std::vector<std::string>{"--more-servers", "127.0.0.1:" + std::to_string(port == a ? b : a), "--let",
                                    "pictures=" + pictures};
  };
  session.AddPlayer("asker", "two_backends_asker", on(a), a);
  session.AddPlayer("member", "two_backends_member", on(a), a);
  session.AddPlayer("friend", "two_backends_friend", on(b), b);
  session.AddPlayer("leader", "two_backends_leader", on(b), b);
  // A goes once the asker and his friend are in the room and the two of the clan on its screen.
  for (const char* ready : {"ready_asker", "ready_friend", "ready_member", "ready_leader"}) {
    if (!session.UntilShared(ready, 900)) {
      session.Finish();
      FAIL() << "nobody reached " << ready << "\n" << session.Describe();
    }
  }
  session.KillServerOf(a);
  session.Finish();
  const std::vector<std::string> roles = {"asker", "member", "friend", "leader"};
  for (const std::string& role : roles) ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  std::map<std::string, std::string> name;
  for (const std::string& role : roles) name[role] = session.Wait(role).Printed("me ");
  const OnlineSession::Outcome &asker = session.Wait("asker"), &member = session.Wait("member");
  const OnlineSession::Outcome &friendOf = session.Wait("friend"), &leader = session.Wait("leader");

  // Across the backends: the friendship and its push, the room and the car in it, the clan's chat.
  EXPECT_EQ(asker.Printed("answered "), name["friend"]);
  EXPECT_EQ(friendOf.Printed("online "), name["asker"]);
  EXPECT_EQ(friendOf.Printed("joined the room of "), name["asker"]);
  EXPECT_EQ(asker.Printed("in the garage "), name["friend"] + ":m1");
  EXPECT_EQ(member.Printed("heard "), name["leader"]);
  EXPECT_EQ(leader.Printed("heard "), name["member"]);

  // The ranked race: both games showed one order, and each racer's rank points are those that the store moved once.
  const std::string order = RankedOrderOf(asker);
  ASSERT_NE(order, "") << asker.log;
  EXPECT_EQ(RankedOrderOf(friendOf), order);
  EXPECT_TRUE(order == name["asker"] + " " + name["friend"] || order == name["friend"] + " " + name["asker"]) << order;
  const std::map<std::string, Json> ranked = StoredRankedRecords(store.Location());
  ASSERT_EQ(ranked.size(), 2u) << session.Describe();
  constexpr int kPlaced = 1650;
  int stake = 0;
  for (const OnlineSession::Outcome* racer : {&asker, &friendOf}) {
    const std::string me = racer->Printed("me ");
    ASSERT_TRUE(ranked.contains(me)) << me;
    EXPECT_EQ(ranked.at(me)["played"].AsInt(), 1) << me;
    const int moved = ranked.at(me)["points"].AsInt() - kPlaced;
    EXPECT_EQ(moved > 0, order.starts_with(me + " ")) << me << " " << moved;
    stake += moved;
    EXPECT_EQ(racer->Printed("RankPoint = "), std::to_string(ranked.at(me)["points"].AsInt())) << racer->output;
  }
  EXPECT_EQ(stake, 0) << "the winner gains what the loser gives up";

  // The battle royale had one winner on every game: the member, whose result A acknowledged before it went.
  for (const std::string& role : roles) EXPECT_EQ(WinnerOf(session.Wait(role)), name["member"]) << role;

  // A's players were told where they were, over the room and the clan screen, and moved to B; B's stayed.
  for (const char* told : {"told in the room", "still in the room"}) {
    EXPECT_NE(asker.output.find(told), std::string::npos) << told << "\n" << asker.output;
  }
  EXPECT_NE(member.output.find("told on the clan screen"), std::string::npos) << member.output;
  for (const OnlineSession::Outcome* moved : {&asker, &member}) {
    EXPECT_TRUE(moved->Logged("The menu tells that the servers are away")) << moved->Printed("me ");
  }
  for (const OnlineSession::Outcome* stayed : {&friendOf, &leader}) {
    EXPECT_FALSE(stayed->Logged("are lost: moving to")) << stayed->Printed("me ");
  }
  // Nor does a game that quits, after the board, take the connection that it closes for a lost one; the backend
  // answers its last upload first.
  for (const std::string& role : roles) {
    const std::string& log = session.Wait(role).log;
    const size_t shown = log.find("The weekly leaderboard shows");
    ASSERT_NE(shown, std::string::npos) << role;
    EXPECT_EQ(log.find("are lost: moving to", shown), std::string::npos) << role;
    EXPECT_NE(log.find("Emit Callback SET_USER : ", shown), std::string::npos) << role;
  }
  EXPECT_EQ(asker.Printed("still friends "), name["friend"]);
  EXPECT_EQ(leader.Printed("heard again "), name["member"]);

  // The week's board that each game showed after the kill is the store's, with the win that A acknowledged.
  const std::string board = StoredWeekBoard(store.Location());
  EXPECT_EQ(board, name["member"] + " 1500") << "the win alone counts for the week";
  for (const std::string& role : roles) EXPECT_EQ(session.Wait(role).Printed("board "), board) << role;

  // The one store holds what both backends acknowledged, before the kill and after it.
  EXPECT_EQ(StoredFriendships(store.Location()), (std::vector<std::set<std::string>>{{name["asker"], name["friend"]}}));
  server::SqlDatabase db(store.Location());
  server::SqlStatement members(db,
                               "SELECT p.username, m.rank FROM clan_members m JOIN players p ON p.idnumber = m.idnumber "
                               "ORDER BY m.rank DESC");
  std::vector<std::pair<std::string, int64_t>> ranks;
  while (members.Step()) ranks.emplace_back(members.Text(0), members.Number(1));
  EXPECT_EQ(ranks, (std::vector<std::pair<std::string, int64_t>>{{name["leader"], 2}, {name["member"], 0}}));
  server::SqlStatement lines(db, "SELECT count(*) FROM clan_messages");
  ASSERT_TRUE(lines.Step());
  EXPECT_EQ(lines.Number(0), 3) << "a line of each before the kill, and the member's after it";
}

/// The matched room that a player's game entered, as it logged it: the room's name, "master" or "member", and the
/// players it held then; empty when it entered none.
struct MatchedRoom {
  std::string name, role;
  int players = 0;
};
MatchedRoom MatchedRoomOf(const OnlineSession::Outcome& outcome) {
  std::smatch match;
  if (!std::regex_search(outcome.log, match, std::regex(R"(Joined the matched room (\S+) as (\w+) with (\d+) players)"))) {
    return {};
  }
  return {match[1].str(), match[2].str(), std::stoi(match[3].str())};
}

// Two players of two backends queue for the parking race: the queue that the backends share in Redis matches them,
// and places their room on the less loaded of the world's two relays, where both move and enter the one room.
TEST(TwoBackends, APlayerOfEachQueuedForTheParkingRaceMeetsTheOtherInOneRoom) {
  TemporaryFolder folder;
  const TestPostgresServer postgres(ZENTARO_ONLINE_SCRIPTS "/../server/postgres_server.sh", folder.Path());
  const TestRedisServer redis(folder.Path());
  const TestStore store;
  uint16_t a = OnlineSession::FreePorts(), b = OnlineSession::FreePorts();
  while (b + 3 > a && a + 3 > b) b = OnlineSession::FreePorts();
  const std::string relays = "127.0.0.1:" + std::to_string(a + 2) + ",127.0.0.1:" + std::to_string(b + 2);
  const std::string key = "the world's own admission key, 32+";
  Secrets::WriteOwnerOnly(folder.Path() + "/ticket.key", key);
  const std::vector<std::string> shared = {"--store",  store.Location(), "--presence",        redis.Url(),
                                           "--relays", relays,           "--ticket-key-file", folder.Path() + "/ticket.key"};
  OnlineSession session(shared, a);
  session.AddServer(shared, b);
  // Three players of another game stay on the first relay, which holds the racers' world: the second is the less
  // loaded, and their room goes there.
  std::atomic<bool> done = false;
  std::thread others([&] {
    std::vector<std::unique_ptr<realtime::RealtimeClient>> clients;
    const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    for (int n = 0; n < 3; ++n) {
      auto& client = clients.emplace_back(std::make_unique<realtime::RealtimeClient>(
          realtime::RealtimeClient::Settings{.host = "127.0.0.1", .port = static_cast<uint16_t>(a + 2)}));
      const server::AdmissionTicket ticket{.idNumber = "9" + std::to_string(n), .username = "other" + std::to_string(n),
                                           .expires = static_cast<int64_t>(now + 300),
                                           .relay = "127.0.0.1:" + std::to_string(a + 2)};
      client->Connect("v0.0.5", "eu", ticket.Sign(key));
    }
    while (!done) {
      for (auto& client : clients) client->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  struct Join {
    std::atomic<bool>& done;
    std::thread& thread;
    ~Join() {
      done = true;
      thread.join();
    }
  } join{done, others};
  for (const auto& [role, port, other] : {std::tuple{"racer1", a, b}, std::tuple{"racer2", b, a}}) {
    session.AddPlayer(role, "matched",
                      {"--let", "mode=ParkingRace", "--let", "group=race", "--more-servers",
                       "127.0.0.1:" + std::to_string(other)},
                      port);
  }
  session.Finish();
  for (const char* role : {"racer1", "racer2"}) {
    ASSERT_EQ(session.Wait(role).status, 0) << role << "\n" << session.Describe();
  }
  const MatchedRoom first = MatchedRoomOf(session.Wait("racer1")), second = MatchedRoomOf(session.Wait("racer2"));
  ASSERT_NE(first.name, "") << session.Describe();
  // One room, and in it the two of them: the one who made it, and the other who found him there.
  EXPECT_EQ(second.name, first.name) << session.Describe();
  EXPECT_EQ((std::set<std::string>{first.role, second.role}), (std::set<std::string>{"master", "member"}));
  EXPECT_EQ((first.role == "member" ? first : second).players, 2);
  // Each waited on the world's relay, and entered the room on the second.
  const std::string lighter = "127.0.0.1:" + std::to_string(b + 2);
  for (const char* role : {"racer1", "racer2"}) {
    const std::string& log = session.Wait(role).log;
    const std::string joined = log.substr(0, log.find("Joined the matched room"));
    EXPECT_NE(joined.find("connecting to the relay of the world at "), std::string::npos) << role;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(joined, match, std::regex(R"(connecting to the relay of the matched room \d+ at (\S+))")))
        << role << "\n" << session.Describe();
    EXPECT_EQ(match[1].str(), lighter) << role;
  }
}

}  // namespace
}  // namespace zt
