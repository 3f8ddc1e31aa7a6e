#include "server/relay/relay_server.h"

#include <enet/enet.h>

#include "engine/base/text.h"
#include "platform/realtime/realtime_client.h"
#include "tests/support/network_test.h"

namespace zt::server {
namespace {

using namespace realtime;

class RelayTest : public NetworkTest {
 protected:
  RelayTest() {
    relay = std::make_unique<RelayServer>(RelayServer::Settings{.port = 0});
    pumped.push_back([this] { relay->Poll(); });
  }

  /// A client connected to the relay's default lobby, recording the events it receives.
  struct Peer {
    std::unique_ptr<RealtimeClient> client;
    std::vector<std::pair<int, int>> events;  ///< Code and sender.
    std::vector<int> values;
    int failures = 0;
    int lastFailure = 0;
  };

  std::unique_ptr<Peer> Join(const std::string& name, const std::string& version = "v0.0.5") {
    auto peer = std::make_unique<Peer>();
    peer->client = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay->Port()});
    Peer* raw = peer.get();
    peer->client->eventReceived.Add(this, [raw](uint8_t code, const Value& content, int sender) {
      raw->events.emplace_back(code, sender);
      if (content.Is<int32_t>()) raw->values.push_back(content.As<int32_t>());
    });
    const auto failed = [raw](int code, const std::string&) {
      ++raw->failures;
      raw->lastFailure = code;
    };
    peer->client->createRoomFailed.Add(this, failed);
    peer->client->joinRoomFailed.Add(this, failed);
    peer->client->joinRandomFailed.Add(this, failed);
    peer->client->connectedToMaster.Add(this, [raw] { raw->client->JoinLobby(); });
    EXPECT_TRUE(peer->client->Connect(version, "eu", name, name));
    EXPECT_TRUE(Pump([raw] { return raw->client->InLobby(); }));
    return peer;
  }

  bool Enter(Peer& peer, const std::string& room, const std::string& password = {}) {
    const int failures = peer.failures;
    peer.client->JoinRoom(room, password);
    return Pump([&] { return peer.client->InRoom() || peer.failures > failures; }) && peer.client->InRoom();
  }

  std::unique_ptr<RelayServer> relay;
};

TEST_F(RelayTest, ALateJoinerGetsBufferedEventsInOrderWithTheirTrueSenders) {
  auto a = Join("a");
  auto b = Join("b");
  ASSERT_TRUE(a->client->CreateRoom(
      "city", {.maxPlayers = 10, .properties = {{"Map", "ocean_city_dusk"}}, .lobbyProperties = {"Map"}}));
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  EXPECT_TRUE(a->client->IsMaster());
  EXPECT_EQ(a->client->ActorNumber(), 1);
  ASSERT_TRUE(Enter(*b, "city"));
  EXPECT_EQ(b->client->ActorNumber(), 2);

  for (int i = 0; i < 5; ++i) {
    a->client->RaiseEvent(10, i, {.buffering = Buffering::Add, .bufferKey = 1001});
    b->client->RaiseEvent(11, 100 + i, {.buffering = Buffering::Add, .bufferKey = 2001});
  }
  a->client->RaiseEvent(12, 99, {.target = Target::All});
  ASSERT_TRUE(Pump([&] { return b->events.size() == 6 && a->events.size() == 6; }));
  EXPECT_EQ(b->events.back(), (std::pair<int, int>{12, 1}));

  auto c = Join("c");
  ASSERT_TRUE(Enter(*c, "city"));
  ASSERT_TRUE(Pump([&] { return c->events.size() == 10; }));
  std::vector<int> fromA, fromB;
  for (size_t i = 0; i < c->events.size(); ++i) {
    (c->events[i].second == 1 ? fromA : fromB).push_back(c->values[i]);
  }
  EXPECT_EQ(fromA, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(fromB, (std::vector<int>{100, 101, 102, 103, 104}));
  EXPECT_EQ(c->client->Players().size(), 3u);

  // Destroying an object drops its buffered calls; a leaver's go with it.
  a->client->RemoveBuffered(1001);
  b->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return c->client->Players().size() == 2; }));
  auto d = Join("d");
  ASSERT_TRUE(Enter(*d, "city"));
  PumpFor(0.2);
  EXPECT_TRUE(d->events.empty());
}

TEST_F(RelayTest, APausedQueueHoldsEverythingBackAndLosesNothing) {
  auto a = Join("a");
  auto b = Join("b");
  a->client->CreateRoom("room", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "room"));
  // Pause from inside a notification, in the middle of a batch.
  b->client->eventReceived.Add(this, [&](uint8_t, const Value& content, int) {
    if (content.Is<int32_t>() && content.As<int32_t>() == 3) b->client->SetQueuePaused(true);
  });
  for (int i = 0; i < 20; ++i) a->client->RaiseEvent(1, i);
  a->client->FlushNow();
  PumpFor(0.3);
  EXPECT_EQ(b->values, (std::vector<int>{0, 1, 2, 3}));
  b->client->SetQueuePaused(false);
  ASSERT_TRUE(Pump([&] { return b->values.size() == 20; }));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(b->values[i], i);
}

TEST_F(RelayTest, TheMasterLeavesAndTheNextTakesOver) {
  auto a = Join("a");
  auto b = Join("b");
  auto c = Join("c");
  a->client->CreateRoom("room", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "room"));
  ASSERT_TRUE(Enter(*c, "room"));
  int switched = 0;
  c->client->masterSwitched.Add(this, [&](int master) { switched = master; });
  a->client.reset();  // gone without a word
  ASSERT_TRUE(Pump([&] { return switched != 0; }, 15));
  EXPECT_EQ(switched, 2);
  ASSERT_TRUE(Pump([&] { return b->client->IsMaster(); }));
  EXPECT_FALSE(c->client->IsMaster());
  // Only the master changes the room.
  EXPECT_FALSE(c->client->SetRoomFlags(false, true, 0));
  EXPECT_TRUE(b->client->SetRoomFlags(false, true, 0));
  auto d = Join("d");
  EXPECT_FALSE(Enter(*d, "room"));
  EXPECT_EQ(d->lastFailure, static_cast<int>(Refusal::RoomClosed));
}

TEST_F(RelayTest, FullClosedLockedAndDuplicateRoomsRefuse) {
  auto a = Join("a");
  a->client->CreateRoom(
      "small",
      {.maxPlayers = 2, .properties = {{"Password", "1234"}, {"Map", "m"}}, .lobbyProperties = {"Map", "Password"}});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  EXPECT_FALSE(a->client->RoomProperties().size() != 1);
  auto b = Join("b");
  ASSERT_TRUE(Pump([&] { return !b->client->RoomList().empty(); }));
  const RoomInfo& listed = b->client->RoomList().front();
  EXPECT_TRUE(listed.hasPassword);
  EXPECT_EQ(listed.properties, (ValueTable{{"Map", "m"}}));  // never the password

  struct Case {
    const char* room;
    const char* password;
    Refusal refusal;
  };
  for (const Case& c : {Case{"small", "", Refusal::WrongPassword},
                        {"small", "4321", Refusal::WrongPassword},
                        {"missing", "", Refusal::NoSuchRoom}}) {
    EXPECT_FALSE(Enter(*b, c.room, c.password)) << c.room;
    EXPECT_EQ(b->lastFailure, static_cast<int>(c.refusal)) << c.room;
  }
  b->client->JoinRandomRoom();
  ASSERT_TRUE(Pump([&] { return b->failures == 4; }));
  EXPECT_EQ(b->lastFailure, static_cast<int>(Refusal::NoMatch));
  ASSERT_TRUE(Enter(*b, "small", "1234"));
  auto c = Join("c");
  EXPECT_FALSE(Enter(*c, "small", "1234"));
  EXPECT_EQ(c->lastFailure, static_cast<int>(Refusal::RoomFull));
  c->client->CreateRoom("small", {});
  ASSERT_TRUE(Pump([&] { return c->failures == 2; }));
  EXPECT_EQ(c->lastFailure, static_cast<int>(Refusal::RoomExists));
  // Another version is another world.
  auto other = Join("e", "v9");
  EXPECT_FALSE(Enter(*other, "small", "1234"));
}

TEST_F(RelayTest, PropertiesMergeAndTravelOnJoining) {
  auto a = Join("a");
  auto b = Join("b");
  b->client->SetPlayerProperties({{"Customization", "red"}, {"data", int32_t{3}}});
  a->client->CreateRoom("room", {.properties = {{"Map", "BigCityMeshCombine"}}});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  a->client->SetRoomProperties({{"Map", "ocean_city_dusk"}, {"Vote", true}});
  EXPECT_EQ(a->client->RoomProperties().size(), 2u);  // own writes read at once
  ASSERT_TRUE(Enter(*b, "room"));
  EXPECT_EQ(*b->client->RoomProperties().front().second.As<std::string>().data(), 'o');
  ASSERT_TRUE(Pump([&] { return a->client->Players().size() == 2; }));
  EXPECT_EQ(a->client->FindPlayer(2)->properties, (ValueTable{{"Customization", "red"}, {"data", int32_t{3}}}));
  b->client->SetPlayerProperties({{"data", nullptr}});
  ASSERT_TRUE(Pump([&] { return a->client->FindPlayer(2)->properties.size() == 1; }));
  a->client->SetRoomProperties({{"Vote", nullptr}});
  ASSERT_TRUE(Pump([&] { return b->client->RoomProperties().size() == 1; }));
}

TEST_F(RelayTest, NamedLobbiesFilterRoomsAndGroupsNarrowWhoHears) {
  auto host = Join("host");
  host->client->CreateRoom(
      "", {.maxPlayers = 4, .properties = {{"C0", int32_t{7}}, {"C1", int32_t{2}}}, .lobby = "customSqlLobby"});
  ASSERT_TRUE(Pump([&] { return host->client->InRoom(); }));
  EXPECT_FALSE(host->client->RoomName().empty());  // a generated name
  auto seeker = Join("seeker");
  EXPECT_TRUE(seeker->client->RoomList().empty());  // the default lobby does not list it
  struct Case {
    const char* lobby;
    const char* filter;
    bool joins;
  };
  for (const Case& c : {Case{"customSqlLobby", "C0 > 8 AND C0 < 12 AND C1 = 2", false},
                        {"customSqlLobby", "C0 > 5 AND C0 < 9 AND C1 = 3", false},
                        {"", "", false},
                        {"customSqlLobby", "C9 = 1", false},
                        {"customSqlLobby", "C0 >", false},
                        {"customSqlLobby", "C0 > 5 AND C0 < 9 AND C1 = 2", true}}) {
    const int failures = seeker->failures;
    seeker->client->JoinRandomRoom(c.lobby, c.filter);
    ASSERT_TRUE(Pump([&] { return seeker->client->InRoom() || seeker->failures > failures; })) << c.filter;
    EXPECT_EQ(seeker->client->InRoom(), c.joins) << c.filter;
  }

  seeker->client->SetInterestGroups({}, {3});
  PumpFor(0.1);
  host->client->RaiseEvent(1, 10, {.group = 3});
  host->client->RaiseEvent(1, 11, {.group = 4});
  host->client->RaiseEvent(1, 12);
  ASSERT_TRUE(Pump([&] { return seeker->values.size() == 2; }));
  PumpFor(0.1);
  EXPECT_EQ(seeker->values, (std::vector<int>{10, 12}));
  host->client->SetSendingGroup(3, false);
  EXPECT_FALSE(host->client->RaiseEvent(1, 13, {.group = 3}));

  std::vector<RealtimeClient::FriendInfo> friends;
  host->client->friendList.Add(this, [&](const std::vector<RealtimeClient::FriendInfo>& list) { friends = list; });
  host->client->FindFriends({"seeker", "nobody"});
  ASSERT_TRUE(Pump([&] { return friends.size() == 2; }));
  EXPECT_TRUE(friends[0].online);
  EXPECT_EQ(friends[0].room, host->client->RoomName());
  EXPECT_FALSE(friends[1].online);
}

TEST_F(RelayTest, GarbageFromAPeerIsDroppedAndTheRoomGoesOn) {
  auto a = Join("a");
  auto b = Join("b");
  a->client->CreateRoom("room", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "room"));

  ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = relay->Port();
  ENetPeer* rogue = enet_host_connect(host, &address, 2, 0);
  const auto service = [&] {
    ENetEvent event;
    while (enet_host_service(host, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
    }
  };
  pumped.push_back(service);
  PumpFor(0.2);
  const std::string garbage[] = {std::string("\x0b\x01", 2), std::string("\x01\xff\xff\xff\xff\xff", 6), "",
                                 std::string(100'000, '\x0a'), std::string("\x04\x05room", 6)};
  for (int round = 0; round < 3; ++round) {
    for (const std::string& bytes : garbage) {
      enet_peer_send(rogue, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
    }
  }
  enet_host_flush(host);
  PumpFor(0.3);
  a->client->RaiseEvent(5, 42);
  ASSERT_TRUE(Pump([&] { return !b->values.empty(); }));
  EXPECT_EQ(b->values.back(), 42);
  EXPECT_EQ(relay->RoomCount(), 1);
  pumped.pop_back();
  enet_peer_reset(rogue);
  enet_host_destroy(host);
}

TEST_F(RelayTest, ADroppedPlayerKeepsTheirSlotAndAnEmptyRoomStaysForTheirTimeToLive) {
  auto a = Join("a");
  auto b = Join("b");
  RoomOptions options;
  options.playerTtl = 1500;
  options.emptyRoomTtl = 800;
  a->client->CreateRoom("kept", options);
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "kept"));
  const int actorOfB = b->client->ActorNumber();
  b->client.reset();  // Dropped, not left.
  PumpFor(0.5);
  EXPECT_EQ(a->client->Players().size(), 2u) << "the slot waits for its player";
  b = Join("b");
  ASSERT_TRUE(Enter(*b, "kept"));
  EXPECT_EQ(b->client->ActorNumber(), actorOfB) << "back in time, in the same slot";

  // Both leave for good: the room stays a while, then closes.
  b->client->LeaveRoom();
  a->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return !a->client->InRoom() && !b->client->InRoom(); }));
  auto c = Join("c");
  EXPECT_TRUE(Enter(*c, "kept")) << "an empty room waits for its time to live";
  c->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return !c->client->InRoom(); }));
  PumpFor(1.2);
  EXPECT_FALSE(Enter(*c, "kept"));
  EXPECT_EQ(c->lastFailure, static_cast<int>(Refusal::NoSuchRoom));
}

TEST_F(RelayTest, WithoutATimeToLiveADroppedPlayerGoesAtOnceAndTheMasterCanSetOne) {
  auto a = Join("a");
  auto b = Join("b");
  a->client->CreateRoom("plain", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "plain"));
  EXPECT_TRUE(a->client->SetRoomFlags(true, true, 0, 2000, -1));
  PumpFor(0.3);
  const int actorOfB = b->client->ActorNumber();
  b->client.reset();
  PumpFor(0.5);
  EXPECT_EQ(a->client->Players().size(), 2u) << "the time to live set later holds";
  ASSERT_TRUE(a->client->SetRoomFlags(true, true, 0, 0, -1));
  auto c = Join("c");
  ASSERT_TRUE(Enter(*c, "plain"));
  EXPECT_NE(c->client->ActorNumber(), actorOfB);
}

}  // namespace
}  // namespace zt::server
