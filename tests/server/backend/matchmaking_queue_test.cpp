#include "server/backend/matchmaking_queue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace zt::server {
namespace {

/// A queue whose pushes are recorded, with players 1 to 6 on connections of their own number.
class MatchmakingQueueTest : public testing::Test {
 protected:
  struct Pushed {
    uint64_t connection;
    std::string event;
    Json payload;
  };

  // A push that names no connection goes to the player's own, of his number.
  MatchmakingQueue queue{[this](const MatchmakingQueue::Player& player, const std::string& event,
                                const Json& payload) {
                           pushes.push_back(
                               {player.connection != 0 ? player.connection : std::stoull(player.idNumber), event, payload});
                         },
                         [this](const std::string& idNumber) { return !offline.contains(idNumber); }};
  std::vector<Pushed> pushes;
  std::set<std::string> offline;

  static MatchmakingQueue::Player P(int n) {
    return {.connection = static_cast<uint64_t>(n), .idNumber = std::to_string(n), .username = "p" + std::to_string(n)};
  }
  static Json Ask(const std::string& type, bool alone = false, const std::string& region = "eu") {
    return Json::Object{{"room_type", type}, {"region", region}, {"relay_version", "v0.0.5"}, {"will_start_single", alone}};
  }
  /// The players that "INITIATE_GAME" named to each connection, by connection.
  std::map<uint64_t, std::vector<std::string>> Started() const {
    std::map<uint64_t, std::vector<std::string>> started;
    for (const Pushed& push : pushes) {
      if (push.event != "INITIATE_GAME") continue;
      for (const Json& player : push.payload["room"]["players"].Items()) {
        started[push.connection].push_back(player["username"].AsString());
      }
    }
    return started;
  }
};

TEST_F(MatchmakingQueueTest, EachTypeStartsWhenFullOrAfterItsWaitWithTheFirstPlayerAsMaster) {
  struct Case {
    const char* type;
    int players;
    double waited;  ///< Seconds after the last player sat down.
    bool alone;
    bool starts;
  };
  const double wait = MatchmakingQueue::kFillWait;
  for (const Case& c : {Case{"ParkingRace", 2, 0, false, true}, Case{"ParkingRace", 1, wait + 1, false, false},
                        Case{"OTD", 2, 0, false, false}, Case{"OTD", 2, wait + 1, false, true},
                        Case{"OTD", 4, 0, false, true}, Case{"OBR", 1, 0, true, true},
                        Case{"OBR_2V2", 3, wait + 1, false, false}, Case{"OBR_2V2", 4, 0, false, true}}) {
    MatchmakingQueue fresh(queue);
    pushes.clear();
    for (int n = 1; n <= c.players; ++n) {
      const Json answer = fresh.Find(P(n), Ask(c.type, c.alone), 100);
      ASSERT_EQ(answer["status"].AsInt(), 1) << c.type;
      EXPECT_TRUE(answer["room"]["players"].Items().front()["isMaster"].AsBool());
    }
    for (int n = 1; n <= c.players; ++n) fresh.Heartbeat(P(n), Json::Object{}, 100 + c.waited);
    fresh.Tick(100 + c.waited);
    const auto started = Started();
    EXPECT_EQ(started.size(), c.starts ? static_cast<size_t>(c.players) : 0u) << c.type << " " << c.players;
    for (const auto& [connection, names] : started) EXPECT_EQ(names.front(), "p1") << c.type;
  }
}

TEST_F(MatchmakingQueueTest, AGoneOrSilentPlayerLeavesTheOtherSearchingInsteadOfStartingWithHim) {
  // The first's game closed its connection; the third's went silent.
  for (const int gone : {1, 3}) {
    MatchmakingQueue fresh(queue);
    pushes.clear();
    fresh.Find(P(gone), Ask("OTD"), 0);
    fresh.Find(P(2), Ask("OTD"), 0);
    if (gone == 1) fresh.Disconnected("", 1);
    for (double t = 1; t <= 3 * MatchmakingQueue::kFillWait; t += 1) {
      fresh.Heartbeat(P(2), Json::Object{}, t);
      fresh.Tick(t);
    }
    EXPECT_TRUE(Started().empty()) << gone;
    EXPECT_TRUE(fresh.SeatOf("2")) << gone;
    EXPECT_FALSE(fresh.SeatOf(std::to_string(gone))) << gone;
    // A heartbeat of a player who holds no seat stops his search.
    const Json refused = fresh.Heartbeat(P(gone), Json::Object{{"room_name", 1}}, 40);
    EXPECT_EQ(refused["status"].AsInt(), 2);
    EXPECT_EQ(refused["code"].AsInt(), 1);
  }
}

TEST_F(MatchmakingQueueTest, RegionsAndVersionsAreWorldsApart) {
  queue.Find(P(1), Ask("ParkingRace", false, "eu"), 0);
  queue.Find(P(2), Ask("ParkingRace", false, "us"), 0);
  queue.Tick(1);
  EXPECT_TRUE(Started().empty());
  EXPECT_NE(queue.SeatOf("1"), queue.SeatOf("2"));
}

TEST_F(MatchmakingQueueTest, APartyNeedsAnInvitationStaysLockedUntilItsLeaderOpensItAndPlaysOnOneTeam) {
  // An answer to an invitation that nobody sent seats nobody.
  EXPECT_EQ(queue.ReplyInvite(P(2), Json::Object{{"friend_id", "1"}, {"reply", true}}, 0)["status"].AsInt(), 0);
  EXPECT_FALSE(queue.SeatOf("1"));

  ASSERT_EQ(queue.Invite(P(1), Json::Object{{"friend_id", "2"}}, Json::Object{{"username", "p1"}})["status"].AsInt(), 1);
  ASSERT_EQ(pushes.back().event, "INVITATION_TO_OBR");
  EXPECT_EQ(pushes.back().connection, 2u);
  Json accept = Ask("OBR_2V2");
  accept.Set("friend_id", "1");
  accept.Set("reply", true);
  const Json party = queue.ReplyInvite(P(2), accept, 0);
  ASSERT_EQ(party["status"].AsInt(), 1);
  EXPECT_EQ(pushes.back().event, "REPLY_INVITATION_FOR_OBR");
  EXPECT_EQ(pushes.back().connection, 1u);
  const int number = party["room"]["name"].AsInt();
  // Only the leader opens it; until then solos go elsewhere.
  EXPECT_EQ(queue.Unlock(P(2), Json::Object{{"room_name", number}}, 0)["status"].AsInt(), 0);
  queue.Find(P(3), Ask("OBR_2V2"), 0);
  queue.Find(P(4), Ask("OBR_2V2"), 0);
  EXPECT_NE(queue.SeatOf("3"), number);
  const Json opened = queue.Unlock(P(1), Json::Object{{"room_name", number}}, 0);
  ASSERT_EQ(opened["status"].AsInt(), 1);
  std::map<std::string, int> teams;
  for (const Json& player : opened["room"]["players"].Items()) teams[player["username"].AsString()] = player["team"].AsInt();
  ASSERT_EQ(teams.size(), 4u);
  EXPECT_EQ(teams["p1"], teams["p2"]);
  EXPECT_EQ(teams["p3"], teams["p4"]);
  EXPECT_NE(teams["p1"], teams["p3"]);
  // The party's member keeps his place through the heartbeat, which names the room he now sits in.
  EXPECT_EQ(queue.Heartbeat(P(2), Json::Object{{"room_name", number}}, 1)["room"]["name"].AsInt(),
            opened["room"]["name"].AsInt());
  queue.Tick(1);
  EXPECT_EQ(Started().size(), 4u);
}

}  // namespace
}  // namespace zt::server

namespace zt::server {
namespace {

TEST_F(MatchmakingQueueTest, AQueueRoomsChatLineGoesToEveryMemberOfTheSendersOwnRoomOnly) {
  queue.Find(P(1), Ask("OBR"), 0);
  queue.Find(P(2), Ask("OBR"), 0);
  queue.Find(P(3), Ask("ParkingRace"), 0);
  const int room = *queue.SeatOf("1");
  const auto say = [&](int who, const Json& text, int roomName) {
    pushes.clear();
    const std::string id(32, 'a');
    return queue.RoomMessage(P(who), Json::Object{{"room_name", roomName}, {"message", text}, {"message_id", id}});
  };
  const Json answer = say(1, "  hello there  ", room);
  EXPECT_EQ(answer["status"].AsInt(), 1);
  ASSERT_EQ(pushes.size(), 2u);
  for (const Pushed& push : pushes) {
    EXPECT_EQ(push.event, "ROOM_MSG");
    EXPECT_EQ(push.payload["sender_id"].AsString(), "1") << "the sender is who sent it, whatever the line says";
    EXPECT_EQ(push.payload["sender_username"].AsString(), "p1");
    EXPECT_EQ(push.payload["message"].AsString(), "hello there");
  }
  EXPECT_EQ((std::set<uint64_t>{pushes[0].connection, pushes[1].connection}), (std::set<uint64_t>{1, 2}));
  // Nowhere: a room that is not the sender's, a player in no room of it, before a room is named, blanks, no text.
  EXPECT_EQ(say(3, "hi", room)["status"].AsInt(), 0);
  EXPECT_EQ(say(1, "hi", -1)["status"].AsInt(), 0);
  EXPECT_EQ(say(1, "   ", room)["status"].AsInt(), 0);
  EXPECT_EQ(say(1, 5, room)["status"].AsInt(), 0);
  EXPECT_EQ(say(1, std::string(MatchmakingQueue::kLongestMessage + 1, 'x'), room)["status"].AsInt(), 0);
  EXPECT_TRUE(pushes.empty());
}

}  // namespace
}  // namespace zt::server

namespace zt::server {
namespace {

// Two backends share one queue: each loads the record, acts and saves it, as they do under the record's lock. Players
// of both are matched into one room, numbered once, started once, and a closed connection unseats only the player
// of the backend that held it, whatever its number.
TEST_F(MatchmakingQueueTest, TwoBackendsSharingTheRecordMatchTheirPlayersOnceAndNumberRoomsOnce) {
  MatchmakingQueue a(queue), b(queue);
  Json record;
  const auto on = [&](MatchmakingQueue& backend, auto act) {
    backend.Load(record);
    const Json answer = act(backend);
    record = backend.Save();
    return answer;
  };
  const auto player = [](int n, const char* node) {
    MatchmakingQueue::Player p = P(n);
    p.node = node;
    p.connection = 7;  // each backend numbers its connections alike
    return p;
  };
  on(a, [&](MatchmakingQueue& q) { return q.Find(player(1, "a"), Ask("ParkingRace"), 0); });
  const Json second = on(b, [&](MatchmakingQueue& q) { return q.Find(player(2, "b"), Ask("ParkingRace"), 0); });
  EXPECT_EQ(second["room"]["players"].Items().size(), 2u) << "the second backend seats its player in the first's room";
  on(a, [&](MatchmakingQueue& q) { return q.Find(player(3, "a"), Ask("OTD"), 0); });
  on(b, [&](MatchmakingQueue& q) { return q.Find(player(4, "b"), Ask("OTD"), 0); });
  // The first backend's connection 7 closes: its player goes, the other backend's player of connection 7 stays.
  on(a, [&](MatchmakingQueue& q) {
    q.Disconnected("a", 7);
    return Json();
  });
  b.Load(record);
  EXPECT_FALSE(b.SeatOf("3"));
  EXPECT_TRUE(b.SeatOf("4"));
  EXPECT_FALSE(b.SeatOf("1")) << "the first backend's connection 7 also held player 1";
  EXPECT_TRUE(b.SeatOf("2"));
  const int room = *b.SeatOf("2");
  // A room started by one backend is gone for the other; numbers go on from the record.
  pushes.clear();
  on(b, [&](MatchmakingQueue& q) {
    q.Find(player(5, "b"), Ask("ParkingRace"), 1);
    q.Tick(1);
    return Json();
  });
  const auto started = [&] {
    return std::count_if(pushes.begin(), pushes.end(), [](const Pushed& push) { return push.event == "INITIATE_GAME"; });
  };
  EXPECT_EQ(started(), 2) << "players 2 and 5 start, pushed once each";
  on(a, [&](MatchmakingQueue& q) {
    q.Tick(2);
    return Json();
  });
  EXPECT_EQ(started(), 2) << "a started room is not started again";
  const Json next = on(a, [&](MatchmakingQueue& q) { return q.Find(player(6, "a"), Ask("QUIZ"), 3); });
  EXPECT_GT(next["room"]["name"].AsInt(), room);
}

// A shared queue that came back empty takes back from a backend the seats of its own open connections, in their rooms
// of the same number where it can, and nothing that stands already.
TEST_F(MatchmakingQueueTest, ARestoredSeatKeepsItsRoomUnlessThePlayerSitsElsewhereOrTheNumberIsTaken) {
  const auto on = [](int n, const char* node) {
    MatchmakingQueue::Player player = P(n);
    player.node = node;
    return player;
  };
  // Before: players 4 of node "b" and 3 of "a" in room 1 (an OBR), player 1 of "a" in room 2 (a QUIZ), and player 5
  // of "a", whose connection has closed since, in room 3.
  MatchmakingQueue before{[](const auto&, const auto&, const auto&) {}, [](const std::string&) { return true; }};
  before.Find(on(1, "a"), Ask("OBR"), 0);
  before.Find(on(4, "b"), Ask("OBR"), 0);
  before.Find(on(3, "a"), Ask("OBR"), 0);
  before.Leave(on(1, "a"));
  before.Find(on(1, "a"), Ask("QUIZ", false, "us"), 0);
  before.Find(on(5, "a"), Ask("QUIZ", false, "asia"), 0);
  const Json saved = before.Save();
  ASSERT_EQ(before.SeatOf("1"), 2);
  ASSERT_EQ(before.SeatOf("3"), 1);
  ASSERT_EQ(before.SeatOf("5"), 3);

  // After: player 4's own backend put him back in room 1 already, and player 6 made a room 2 of another type.
  queue.Find(on(4, "b"), Ask("OBR"), 0);
  queue.Find(on(6, "b"), Ask("GroupTest"), 0);
  ASSERT_EQ(queue.SeatOf("6"), 2);
  queue.Restore(saved, "a", [](uint64_t connection) { return connection != 5; }, 50);
  EXPECT_EQ(queue.SeatOf("3"), 1) << "beside player 4 in the room of his number";
  EXPECT_EQ(queue.SeatOf("6"), 2);
  EXPECT_GT(queue.SeatOf("1").value_or(0), 3) << "room 2 is another now: a new number";
  EXPECT_FALSE(queue.SeatOf("5")) << "his connection closed";
  queue.Restore(saved, "a", [](uint64_t) { return true; }, 50);
  const Json after = queue.Save();
  int seats = 0;
  for (const Json& room : after["rooms"].Items()) seats += static_cast<int>(room["seats"].Size());
  EXPECT_EQ(seats, 5) << "a second restore doubles nothing; player 5 alone comes back: " << after.Dump();
}

}  // namespace
}  // namespace zt::server

