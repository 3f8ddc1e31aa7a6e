#include "server/relay/relay_server.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <set>
#include <thread>

#include "engine/base/long_step.h"
#include "engine/base/text.h"
#include "platform/net/network_poller.h"
#include "platform/realtime/realtime_client.h"
#include "server/relay/relay_operations.h"
#include "tests/support/admission.h"
#include "tests/support/connect_flood.h"
#include "tests/support/network_test.h"
#include "tests/support/resident_memory.h"

namespace zt::server {
namespace {

using namespace realtime;

class RelayTest : public NetworkTest {
 protected:
  RelayTest() {
    relay = std::make_unique<RelayServer>(TestRelaySettings());
    pumped.push_back([this] { relay->Poll(); });
  }

  /// A client connected to the relay's default lobby, recording the events it receives.
  struct Peer {
    std::unique_ptr<RealtimeClient> client;
    std::vector<std::pair<int, int>> events;  ///< Code and sender.
    std::vector<int> values;
    int failures = 0;
    int lastFailure = 0;
    int listsInRoom = 0;  ///< Room lists that reached it in a room, where it is in no lobby.
  };

  std::unique_ptr<Peer> Join(const std::string& name, const std::string& version = "v0.0.5",
                             const std::string& region = "eu") {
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
    peer->client->roomListUpdated.Add(this, [raw] { raw->listsInRoom += raw->client->InRoom(); });
    EXPECT_TRUE(peer->client->Connect(version, region, TicketFor(name)));
    EXPECT_TRUE(Pump([raw] { return raw->client->InLobby(); }));
    return peer;
  }

  bool Enter(Peer& peer, const std::string& room, const std::string& password = {}) {
    const int failures = peer.failures;
    peer.client->JoinRoom(room, password);
    return Pump([&] { return peer.client->InRoom() || peer.failures > failures; }) && peer.client->InRoom();
  }

  /// A peer that speaks the relay's protocol byte by byte, for what the game's client never sends.
  struct RawPeer {
    ENetHost* host = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetPeer* peer = nullptr;
    ~RawPeer() {
      if (peer) enet_peer_reset(peer);
      enet_host_destroy(host);
    }
    std::vector<uint8_t> received;  ///< The operation of each packet that reached it, in order.
    void Service() {
      ENetEvent event;
      while (enet_host_service(host, &event, 0) > 0) {
        if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
        if (event.packet->dataLength > 0) received.push_back(event.packet->data[0]);
        enet_packet_destroy(event.packet);
      }
    }
    size_t Received(Op op) const { return std::count(received.begin(), received.end(), static_cast<uint8_t>(op)); }
    /// Without `flush`, the packet waits to go with the next one in a single datagram.
    void Send(const std::string& bytes, bool flush = true) {
      enet_peer_send(peer, 0, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
      if (flush) enet_host_flush(host);
    }
  };

  std::unique_ptr<RawPeer> ConnectRaw(const std::string& name) {
    auto raw = std::make_unique<RawPeer>();
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = relay->Port();
    raw->peer = enet_host_connect(raw->host, &address, 2, 0);
    RawPeer* peer = raw.get();
    pumped.push_back([peer] { peer->Service(); });
    EXPECT_TRUE(Pump([peer] { return peer->peer->state == ENET_PEER_STATE_CONNECTED; }));
    ValueWriter hello;
    hello.Byte(static_cast<uint8_t>(Op::Hello));
    for (const std::string& text : {std::string("v0.0.5"), std::string("eu"), TicketFor(name)}) hello.Text(text);
    hello.Write(Value(ValueTable{}));
    raw->Send(hello.Take());
    return raw;
  }

  /// Creates a room as the wire allows: with a password given beside the properties.
  static std::string CreateRoomPacket(const std::string& name, const ValueTable& properties,
                                      const std::string& password) {
    ValueWriter out;
    out.Byte(static_cast<uint8_t>(Op::CreateRoom));
    out.Text(name);
    out.Int(0);
    out.Byte(1);
    out.Byte(1);
    out.Write(Value(properties));
    out.Write(Value(ValueArray{}));
    out.Byte(1);
    out.Text(password);
    out.Write(Value(ValueTable{}));
    return out.Take();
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

TEST_F(RelayTest, AClientOfAnotherVersionOrRegionNeverSeesTheRoom) {
  auto host = Join("host");
  host->client->CreateRoom("city", {.maxPlayers = 6});
  ASSERT_TRUE(Pump([&] { return host->client->InRoom(); }));
  for (const auto& [version, region] : {std::pair{"v0.0.4", "eu"}, std::pair{"v0.0.5", "us"}}) {
    auto stranger = Join(std::string("ranked-") + version + region, version, region);
    PumpFor(0.1);
    EXPECT_TRUE(stranger->client->RoomList().empty()) << version << region;
    EXPECT_FALSE(Enter(*stranger, "city")) << version << region;
    EXPECT_EQ(stranger->lastFailure, static_cast<int>(Refusal::NoSuchRoom));
    stranger->client->JoinRandomRoom();
    ASSERT_TRUE(Pump([&] { return stranger->failures == 2; }));
    EXPECT_EQ(stranger->lastFailure, static_cast<int>(Refusal::NoMatch));
    std::vector<RealtimeClient::FriendInfo> friends;
    stranger->client->friendList.Add(this, [&](const auto& list) { friends = list; });
    stranger->client->FindFriends({"host"});
    ASSERT_TRUE(Pump([&] { return !friends.empty(); }));
    EXPECT_FALSE(friends[0].online) << "nor finds its players";
  }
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
  // The relay adds the id number of the player's admission ticket.
  EXPECT_EQ(a->client->FindPlayer(2)->properties,
            (ValueTable{{"Customization", "red"}, {"data", int32_t{3}}, {"idnumber", "1b"}}));
  b->client->SetPlayerProperties({{"data", nullptr}});
  ASSERT_TRUE(Pump([&] { return a->client->FindPlayer(2)->properties.size() == 2; }));
  a->client->SetRoomProperties({{"Vote", nullptr}});
  ASSERT_TRUE(Pump([&] { return b->client->RoomProperties().size() == 1; }));
}

TEST_F(RelayTest, APlayersIdNumberIsHisTicketsWhoeverClaimsAnother) {
  auto a = Join("a");
  auto b = Join("b");
  b->client->SetPlayerProperties({{"idnumber", "1a"}, {"Customization", "red"}});
  a->client->CreateRoom("room", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "room"));
  ASSERT_TRUE(Pump([&] { return a->client->Players().size() == 2; }));
  // What `viewer` sees of a player's property.
  const auto seen = [](const Peer& viewer, int actor, const std::string& key) {
    for (const auto& [name, value] : viewer.client->FindPlayer(actor)->properties) {
      if (name == key && value.Is<std::string>()) return value.As<std::string>();
    }
    return std::string();
  };
  EXPECT_EQ(seen(*a, 2, "idnumber"), "1b") << "claimed on arrival";
  // Nobody changes his own later either; the rest of such a change still counts.
  b->client->SetPlayerProperties({{"idnumber", "1a"}, {"Customization", "blue"}});
  a->client->SetPlayerProperties({{"idnumber", "1c"}, {"Customization", "green"}});
  ASSERT_TRUE(Pump([&] { return seen(*a, 2, "Customization") == "blue" && seen(*b, 1, "Customization") == "green"; }));
  EXPECT_EQ(seen(*a, 2, "idnumber"), "1b");
  EXPECT_EQ(seen(*b, 1, "idnumber"), "1a");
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

// The backend learns from here who quit a room of two: the meeting once both are in, then who left the other there;
// and who waited alone in one for nobody.
TEST_F(RelayTest, ARoomOfTwoTellsItsMeetingAndWhoLeftTheOtherInIt) {
  std::vector<RelayServer::PairEvent> seen;
  relay->WatchPairs([&seen](const RelayServer::PairEvent& pair) { seen.push_back(pair); });
  auto a = Join("a");
  auto b = Join("b");
  auto c = Join("c");
  a->client->CreateRoom("duel", {.maxPlayers = 2, .lobby = "customSqlLobby"});
  c->client->CreateRoom("city", {.maxPlayers = 6});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom() && c->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "duel"));
  // Closing the room keeps its size.
  a->client->SetRoomFlags(false, false, -1);
  PumpFor(0.1);
  b->client->Disconnect();
  ASSERT_TRUE(Pump([&] { return seen.size() == 2; }));
  a->client->LeaveRoom();
  PumpFor(0.2);
  ASSERT_EQ(seen.size(), 2u) << "the last one out leaves nobody behind";
  EXPECT_TRUE(seen[0].met);
  EXPECT_EQ(seen[0].lobby, "customSqlLobby");
  EXPECT_EQ((std::pair{seen[0].first, seen[0].second}), (std::pair{std::string("1a"), std::string("1b")}));
  EXPECT_FALSE(seen[1].met);
  EXPECT_EQ((std::pair{seen[1].first, seen[1].second}), (std::pair{std::string("1b"), std::string("1a")}));

  // A room of two that nobody else entered: its creator's wait for an opponent, and how long it lasted.
  ASSERT_TRUE(Pump([&] { return !a->client->InRoom(); }));
  a->client->CreateRoom("wait", {.maxPlayers = 2, .lobby = "customSqlLobby"});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  PumpFor(0.3);
  a->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return seen.size() == 3; }));
  EXPECT_FALSE(seen[2].met);
  EXPECT_EQ(seen[2].first, "1a");
  EXPECT_TRUE(seen[2].second.empty());
  EXPECT_GE(seen[2].seconds, 0.3);
}

TEST_F(RelayTest, AClientThatLeavesIsOutAtOnceAndConnectsAgainBeforeTheRelayConfirmedTheLeave) {
  // On a lossy line the relay's word on a leave can take many seconds: the game back in its menu must not wait for it
  // to look for its next match.
  auto host = Join("host");
  host->client->CreateRoom("race", {.maxPlayers = 2});
  ASSERT_TRUE(Pump([&] { return host->client->InRoom(); }));
  auto guest = Join("guest");
  ASSERT_TRUE(Enter(*guest, "race"));
  std::vector<std::string> causes;
  guest->client->disconnected.Add(this, [&causes](const std::string& cause) { causes.push_back(cause); });
  guest->client->Disconnect();
  EXPECT_FALSE(guest->client->IsConnected());
  EXPECT_FALSE(guest->client->InRoom());
  ASSERT_TRUE(guest->client->Connect("v0.0.5", "eu", TicketFor("guest")));
  ASSERT_TRUE(Pump([&] { return guest->client->InLobby(); }));
  EXPECT_EQ(causes, std::vector<std::string>{"disconnected"}) << "the leave is told once, and the new connection stays";
  ASSERT_TRUE(Enter(*guest, "race")) << "the old connection's place in the room is free again";
  PumpFor(0.3);
  EXPECT_TRUE(guest->client->IsConnected());
  EXPECT_EQ(host->client->Players().size(), 2u);
  EXPECT_EQ(causes.size(), 1u);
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

TEST_F(RelayTest, AClientKnowsTheRelaysTimeAndAFloodOfClockQuestionsIsAnsweredOnlyUpToItsRate) {
  auto a = Join("a");
  EXPECT_NEAR(a->client->ServerTime(), relay->RelayTime() / 1000.0, 0.05);

  auto raw = ConnectRaw("rogue");
  PumpFor(0.2);
  pumped.pop_back();
  std::vector<std::pair<int64_t, int64_t>> answers;  ///< The asked clock carried back, and the relay's time.
  pumped.push_back([&] {
    ENetEvent event;
    while (enet_host_service(raw->host, &event, 0) > 0) {
      if (event.type != ENET_EVENT_TYPE_RECEIVE) continue;
      ValueReader in(std::string_view(reinterpret_cast<const char*>(event.packet->data), event.packet->dataLength));
      if (static_cast<Op>(in.Byte()) == Op::ClockAnswer) {
        const int64_t asked = in.Int();
        answers.emplace_back(asked, in.Int());
      }
      enet_packet_destroy(event.packet);
    }
  });
  for (int question = 0; question < 50; ++question) {
    ValueWriter out;
    out.Byte(static_cast<uint8_t>(Op::Clock));
    out.Int(1000 + question);
    const std::string bytes = out.Take();
    enet_peer_send(raw->peer, 1, enet_packet_create(bytes.data(), bytes.size(), 0));
  }
  enet_host_flush(raw->host);
  ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
  PumpFor(0.3);
  // The rule's burst of ten, of the fifty.
  ASSERT_GE(answers.size(), 1u);
  EXPECT_LE(answers.size(), 10u);
  EXPECT_EQ(answers[0].first, 1000);
  EXPECT_NEAR(static_cast<double>(answers[0].second), relay->RelayTime(), 500);
  pumped.pop_back();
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

TEST_F(RelayTest, APlayerWhoFallsSilentIsGoneAfterThePeerTimeOut) {
  auto settings = TestRelaySettings();
  settings.peerTimeout = 1;
  relay = std::make_unique<RelayServer>(settings);
  auto a = Join("a");
  auto b = Join("b");
  a->client->CreateRoom("city", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "city"));
  ASSERT_TRUE(Pump([&] { return a->client->Players().size() == 2; }));
  // As a game that was killed: nothing more is sent or answered, and no goodbye.
  net::NetworkPoller::Unregister(b->client.get());
  ASSERT_TRUE(Pump([&] { return a->client->Players().size() == 1; }, 10));
  EXPECT_EQ(relay->PlayerCount(), 1);
}

// The script player polls its relay in the game's frames. Building a city holds a frame for many seconds on a busy
// machine, and the step keeps the game's connection answering meanwhile: the relay must answer it too, or the game
// counts it as gone as soon as the step outlasts its time-out.
TEST_F(RelayTest, PolledInTheGamesFramesTheRelayKeepsItsPlayersThroughALongStep) {
  auto settings = TestRelaySettings();
  settings.peerTimeout = 1;
  relay = std::make_unique<RelayServer>(settings);
  pumped.clear();
  net::NetworkPoller::Register(relay.get());
  struct Unregistered {
    RelayServer* relay;
    ~Unregistered() { net::NetworkPoller::Unregister(relay); }
  } unregistered{relay.get()};
  auto a = Join("a");
  auto b = Join("b");
  a->client->CreateRoom("city", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "city"));
  for (Peer* peer : {a.get(), b.get()}) peer->client->SetDisconnectTimeout(1);

  {
    LongStep step;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    while (std::chrono::steady_clock::now() < end) {
      LongStep::Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  a->client->RaiseEvent(12, 7);
  ASSERT_TRUE(Pump([&] { return !b->values.empty(); }))
      << "connected: " << a->client->IsConnected() << " " << b->client->IsConnected();
  EXPECT_EQ(b->values.front(), 7);
  EXPECT_TRUE(a->client->InRoom() && b->client->InRoom());
  EXPECT_EQ(relay->PlayerCount(), 2);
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

TEST_F(RelayTest, OnlyATicketThatTheBackendSignedAndThatHoldsLetsAPlayerOn) {
  const std::string forged = AdmissionTicket{.idNumber = "1", .username = "a", .expires = INT64_MAX}.Sign("guessed");
  struct Case {
    const char* what;
    std::string ticket;
  };
  for (const Case& c : {Case{"forged", forged}, {"expired", TicketFor("a", -1)}, {"garbage", "a.b.c"}, {"none", ""}}) {
    RealtimeClient client(RealtimeClient::Settings{.port = relay->Port()});
    std::string failure;
    client.connectionFailed.Add(this, [&](const std::string& reason) { failure = reason; });
    ASSERT_TRUE(client.Connect("v0.0.5", "eu", c.ticket));
    EXPECT_TRUE(Pump([&] { return !failure.empty(); })) << c.what;
    EXPECT_EQ(failure, "not admitted") << c.what;
    EXPECT_FALSE(client.JoinLobby() && Pump([&] { return client.InLobby(); }, 0.3)) << c.what;
  }
  // The name in a room is the ticket's, whatever the client would like to be called.
  auto a = Join("a");
  EXPECT_EQ(a->client->ServicePlayerCount(), 1) << "the refused are nobody";
  a->client->CreateRoom("room", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  EXPECT_EQ(a->client->FindPlayer(1)->userId, "a");
  EXPECT_EQ(a->client->FindPlayer(1)->nickname, "a");
}

// Two relays of one world share the key; each remembers only the tickets that it admitted, so each takes only the
// tickets that name it.
TEST_F(RelayTest, ATicketAdmitsOnceAndOnlyOnTheRelayThatItNames) {
  RelayServer::Settings first = TestRelaySettings(), second = TestRelaySettings();
  first.name = "10.0.0.1:1113";
  second.name = "10.0.0.2:1113";
  RelayServer one(first), two(second);
  pumped.push_back([&] {
    one.Poll();
    two.Poll();
  });
  const auto ticket = [](const std::string& name, const std::string& relay) {
    return AdmissionTicket{.idNumber = "1" + name, .username = name, .expires = INT64_MAX, .relay = relay}.Sign(
        kTestTicketKey);
  };
  /// Whether the relay admits the ticket.
  const auto admits = [&](RelayServer& relay, const std::string& ticket) {
    auto client = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay.Port()});
    bool failed = false, admitted = false;
    client->connectionFailed.Add(this, [&](const std::string&) { failed = true; });
    client->connectedToMaster.Add(this, [&] { admitted = true; });
    EXPECT_TRUE(client->Connect("v0.0.5", "eu", ticket));
    EXPECT_TRUE(Pump([&] { return failed || admitted; }));
    client->Disconnect();
    PumpFor(0.05);
    return admitted;
  };
  const std::string forOne = ticket("ayla", first.name);
  EXPECT_FALSE(admits(two, forOne)) << "a ticket for another relay";
  EXPECT_TRUE(admits(one, forOne)) << "its own relay still takes it: the refusal elsewhere used nothing";
  EXPECT_FALSE(admits(one, forOne)) << "a second time";
  EXPECT_FALSE(admits(two, forOne)) << "nor on the other relay once used";
  EXPECT_TRUE(admits(two, ticket("ayla", second.name)));
  EXPECT_FALSE(admits(one, ticket("bora", ""))) << "a ticket that names no relay";
  EXPECT_FALSE(admits(*relay, ticket("bora", first.name))) << "a relay without a name takes only such tickets";
  EXPECT_TRUE(admits(*relay, ticket("bora", "")));
}

TEST_F(RelayTest, APlayerConnectsOnceAStrangerTakesNoSlotAndEveryListHasEachPlayerOnce) {
  auto a = Join("a");
  auto b = Join("b");
  a->client->CreateRoom("kept", {.playerTtl = 5000});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "kept"));
  b->client.reset();  // dropped: the slot waits
  PumpFor(0.3);

  // A stranger can only be who their ticket says: a new slot, never b's.
  auto stranger = Join("mallory");
  ASSERT_TRUE(Enter(*stranger, "kept"));
  EXPECT_EQ(stranger->client->ActorNumber(), 3);
  EXPECT_EQ(stranger->client->Players().size(), 3u) << "b's waiting slot is listed to the newcomer too";

  // b comes back, and again while the first return still holds: the newest connection wins.
  b = Join("b");
  ASSERT_TRUE(Enter(*b, "kept"));
  EXPECT_EQ(b->client->ActorNumber(), 2);
  auto again = Join("b");
  ASSERT_TRUE(Pump([&] { return !b->client->IsConnected(); }));
  ASSERT_TRUE(Enter(*again, "kept"));
  EXPECT_EQ(again->client->ActorNumber(), 2);
  PumpFor(0.3);
  for (const Peer* peer : {a.get(), stranger.get(), again.get()}) {
    std::vector<int> actors;
    for (const Player& player : peer->client->Players()) actors.push_back(player.actor);
    EXPECT_EQ(actors, (std::vector<int>{1, 2, 3}));
  }
}

TEST_F(RelayTest, AMasterWhoDropsWithATimeToLiveHandsOverAndEveryoneIsTold) {
  auto a = Join("a");
  auto b = Join("b");
  auto c = Join("c");
  a->client->CreateRoom("kept", {.playerTtl = 5000});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "kept"));
  ASSERT_TRUE(Enter(*c, "kept"));
  std::vector<int> toldB, toldC;
  b->client->masterSwitched.Add(this, [&](int master) { toldB.push_back(master); });
  c->client->masterSwitched.Add(this, [&](int master) { toldC.push_back(master); });
  a->client.reset();
  ASSERT_TRUE(Pump([&] { return !toldB.empty() && !toldC.empty(); }));
  EXPECT_EQ(toldB, (std::vector<int>{2}));
  EXPECT_EQ(toldC, (std::vector<int>{2}));
  EXPECT_TRUE(b->client->IsMaster());
  EXPECT_EQ(c->client->Players().size(), 3u) << "a's slot still waits";
}

TEST_F(RelayTest, ExpectedUsersKeepTheirPlacesAgainstOthersAndComeInThemselves) {
  // A matched room of three whose master expects "b" and "c", naming himself and "b" twice.
  auto a = Join("a");
  a->client->CreateRoom("7", {.maxPlayers = 3, .isVisible = false, .expectedUsers = {"a", "b", "b", "c"}});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  // A stranger, at random or by name, finds no place: the other two are held for "b" and "c".
  auto stranger = Join("d");
  EXPECT_FALSE(Enter(*stranger, "7"));
  EXPECT_EQ(stranger->lastFailure, static_cast<int>(Refusal::RoomFull));
  // The expected come in, one naming the others again.
  auto c = Join("c");
  c->client->JoinRoom("7", "", {"a", "b", "c", "c"});
  ASSERT_TRUE(Pump([&] { return c->client->InRoom(); }));
  auto b = Join("b");
  ASSERT_TRUE(Enter(*b, "7"));
  EXPECT_EQ(b->client->Players().size(), 3u);
  EXPECT_EQ(a->client->MasterActor(), a->client->ActorNumber());
}

TEST_F(RelayTest, APlaceHeldForAnExpectedUserWhoNeverComesIsFreedInTime) {
  // Any joiner may name expected users, and made-up names that never come would otherwise fill the room for good.
  pumped.clear();
  auto settings = TestRelaySettings();
  settings.expectedSeconds = 0.5;
  relay = std::make_unique<RelayServer>(settings);
  pumped.push_back([this] { relay->Poll(); });
  auto a = Join("a");
  a->client->CreateRoom("held", {.maxPlayers = 3});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  // Mallory comes in naming two players who never come, and leaves: their places are held, and the room is full.
  auto mallory = Join("mallory");
  mallory->client->JoinRoom("held", "", {"nobody-1", "nobody-2"});
  ASSERT_TRUE(Pump([&] { return mallory->client->InRoom(); }));
  mallory->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return a->client->Players().size() == 1; }));
  auto b = Join("b");
  EXPECT_FALSE(Enter(*b, "held"));
  EXPECT_EQ(b->lastFailure, static_cast<int>(Refusal::RoomFull));
  PumpFor(0.6);
  EXPECT_TRUE(Enter(*b, "held")) << "the held place is free again";
}

TEST_F(RelayTest, AnyNonEmptyPasswordLocksTheRoomWhateverItsType) {
  auto joiner = Join("joiner");
  struct Case {
    const char* room;
    ValueTable properties;
    const char* given;  ///< Beside the properties, at the creation.
    const char* password;
  };
  const Case cases[] = {
      {"text", {{"Password", "1234"}}, "", "1234"},
      {"number", {{"Password", int32_t{1234}}}, "", "1234"},
      {"long", {{"Password", int64_t{98765432101}}}, "", "98765432101"},
      {"fraction", {{"Password", 12.5}}, "", "12.5"},
      {"blank-property", {{"Password", ""}}, "secret", "secret"},
      {"both", {{"Password", "other"}}, "secret", "secret"},
  };
  std::vector<std::unique_ptr<RawPeer>> hosts;
  for (const Case& c : cases) {
    hosts.push_back(ConnectRaw(std::string("host-") + c.room));
    hosts.back()->Send(CreateRoomPacket(c.room, c.properties, c.given));
  }
  ASSERT_TRUE(Pump([&] { return relay->RoomCount() == static_cast<int>(std::size(cases)); }));
  ASSERT_TRUE(Pump([&] { return joiner->client->RoomList().size() == std::size(cases); }));
  for (const RoomInfo& listed : joiner->client->RoomList()) EXPECT_TRUE(listed.hasPassword) << listed.name;
  for (const Case& c : cases) {
    EXPECT_FALSE(Enter(*joiner, c.room)) << c.room;
    EXPECT_EQ(joiner->lastFailure, static_cast<int>(Refusal::WrongPassword)) << c.room;
    ASSERT_TRUE(Enter(*joiner, c.room, c.password)) << c.room;
    joiner->client->LeaveRoom();
    ASSERT_TRUE(Pump([&] { return !joiner->client->InRoom(); }));
  }

  // The master sets a number later: it locks the room as well; a blank one opens it again.
  auto host = Join("host");
  host->client->CreateRoom("later", {});
  ASSERT_TRUE(Pump([&] { return host->client->InRoom(); }));
  host->client->SetRoomProperties({{"Password", int32_t{77}}});
  PumpFor(0.2);
  EXPECT_FALSE(Enter(*joiner, "later"));
  ASSERT_TRUE(Enter(*joiner, "later", "77"));
  joiner->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return !joiner->client->InRoom(); }));
  host->client->SetRoomProperties({{"Password", ""}});
  PumpFor(0.2);
  EXPECT_TRUE(Enter(*joiner, "later"));
}

TEST_F(RelayTest, ARoomsBufferIsCappedInCountAndBytesAndRefusesBeyond) {
  auto a = Join("a");
  auto b = Join("b");
  a->client->CreateRoom("small", {});
  ASSERT_TRUE(Pump([&] { return a->client->InRoom(); }));
  ASSERT_TRUE(Enter(*b, "small"));
  const RelayServer::Settings limits;
  const size_t count = limits.maxBufferedEvents;
  for (size_t i = 0; i < count + 20; ++i) {
    a->client->RaiseEvent(1, static_cast<int32_t>(i), {.buffering = Buffering::Add, .bufferKey = 7});
    if (i % 100 == 0) PumpFor(0.01);
  }
  a->client->RaiseEvent(2, 0);  // not buffered: still goes
  ASSERT_TRUE(Pump([&] { return !b->events.empty() && b->events.back().first == 2; }, 20));
  EXPECT_EQ(b->events.size(), count + 1) << "the refused events reach nobody";
  EXPECT_EQ(b->values.at(count - 1), static_cast<int>(count - 1));
  auto late = Join("late");
  ASSERT_TRUE(Enter(*late, "small"));
  ASSERT_TRUE(Pump([&] { return late->events.size() == count; }, 20));
  PumpFor(0.2);
  EXPECT_EQ(late->events.size(), count);

  // Removing what was kept makes room again; large events meet the byte cap first, and what the relay holds stays
  // near the cap however many are sent.
  a->client->RemoveBuffered(7);
  PumpFor(0.2);
  ::malloc_trim(0);  // what was freed goes back, so that the figures count what is held
  const int64_t before = ResidentKilobytes();
  const std::string big(60'000, 'x');
  constexpr int kSent = 100;
  for (int i = 0; i < kSent; ++i) {
    a->client->RaiseEvent(3, big, {.buffering = Buffering::Add, .bufferKey = 8});
    if (i % 10 == 0) PumpFor(0.01);
  }
  // Sent after them on the same ordered channel: once it arrives, the relay has dealt with every one of them.
  a->client->RaiseEvent(4, 0);
  ASSERT_TRUE(Pump([&] { return b->events.back().first == 4; }, 30));
  PumpFor(0.2);
  auto later = Join("later");
  ASSERT_TRUE(Enter(*later, "small"));
  PumpFor(1);
  const size_t kept = later->events.size();
  EXPECT_GT(kept, 10u);
  EXPECT_LE(kept * big.size(), limits.maxBufferedBytes);
  EXPECT_GT((kept + 1) * (big.size() + 100), limits.maxBufferedBytes);
  ::malloc_trim(0);
  const int64_t grown = ResidentKilobytes() - before;
  if (kResidentSizeCountsOnlyWhatIsHeld) {
    EXPECT_LT(grown, static_cast<int64_t>(3 * limits.maxBufferedBytes / 1024)) << "kilobytes";
  }
  std::printf("a room's buffer at its cap: %zu of %d events of 60 KB kept (%zu KB); the process grew by %lld KB\n",
              kept, kSent, kept * big.size() / 1024, static_cast<long long>(grown));
}

TEST_F(RelayTest, AFloodOfConnectionRequestsFromManyAddressesKeepsNoPlayerOut) {
  // 1,500 requests from one address hold only its share of the slots.
  ConnectFlood one("127.0.0.2");
  ASSERT_TRUE(one.Bound());
  one.Send(relay->Port(), 1500);
  PumpFor(0.2);
  auto first = Join("first");
  EXPECT_TRUE(first->client->InLobby());

  // 8,000 requests from 400 addresses at once take every slot; more keep coming while two players connect, one
  // after the other.
  std::vector<std::unique_ptr<ConnectFlood>> many;
  for (int i = 0; i < 400; ++i) {
    many.push_back(std::make_unique<ConnectFlood>(fmt::format("127.0.{}.{}", 1 + i / 200, 2 + i % 200).c_str()));
    ASSERT_TRUE(many.back()->Bound());
    many.back()->Send(relay->Port(), 20);
    if (i % 5 == 4) relay->Poll();  // as fast as the relay reads them, so that the system drops none
  }
  ASSERT_TRUE(Pump([&] { return relay->ConnectionCount() == static_cast<int>(TestRelaySettings().maxPeers); }))
      << relay->ConnectionCount() << " slots are taken";
  size_t next = 0;
  pumped.push_back([&] {
    for (int i = 0; i < 50; ++i) many[next++ % many.size()]->Send(relay->Port(), 1);
  });
  for (const char* name : {"second", "third"}) {
    auto player = Join(name);
    EXPECT_TRUE(player->client->InLobby()) << name << " is kept out";
  }
  pumped.pop_back();
}

TEST_F(RelayTest, AConnectionThatNeverShowsATicketIsLetGo) {
  RelayServer::Settings settings = TestRelaySettings();
  settings.greetingSeconds = 0.5;
  relay = std::make_unique<RelayServer>(settings);
  RawPeer silent;
  ENetAddress address{};
  enet_address_set_host_ip(&address, "127.0.0.1");
  address.port = relay->Port();
  silent.peer = enet_host_connect(silent.host, &address, 2, 0);
  pumped.push_back([&] { silent.Service(); });
  ASSERT_TRUE(Pump([&] { return silent.peer->state == ENET_PEER_STATE_CONNECTED; }));
  EXPECT_EQ(relay->ConnectionCount(), 1);
  EXPECT_TRUE(Pump([&] { return relay->ConnectionCount() == 0; }));
  auto player = Join("player");
  EXPECT_TRUE(player->client->InLobby());
  pumped.pop_back();
}

TEST_F(RelayTest, ATicketAdmitsOnce) {
  struct Attempt {
    std::unique_ptr<RealtimeClient> client;
    std::string failure;
  };
  const auto attempt = [&](const std::string& with) {
    auto tried = std::make_unique<Attempt>();
    tried->client = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relay->Port()});
    Attempt* raw = tried.get();
    tried->client->connectionFailed.Add(this, [raw](const std::string& reason) { raw->failure = reason; });
    tried->client->connectedToMaster.Add(this, [raw] { raw->client->JoinLobby(); });
    EXPECT_TRUE(tried->client->Connect("v0.0.5", "eu", with));
    EXPECT_TRUE(Pump([raw] { return raw->client->InLobby() || !raw->failure.empty(); }));
    return tried;
  };

  // Ayla's ticket, learnt by Mallory once she came in with it, neither admits him nor sends her off.
  const std::string ayla = TicketFor("ayla");
  auto her = attempt(ayla);
  ASSERT_TRUE(her->client->InLobby());
  auto him = attempt(ayla);
  EXPECT_EQ(him->failure, "not admitted");
  PumpFor(0.3);
  EXPECT_TRUE(her->client->IsConnected() && her->client->InLobby());
  // Nor does it admit her again after she left, for all the time it would have held.
  her->client->Disconnect();
  ASSERT_TRUE(Pump([&] { return !her->client->IsConnected(); }));
  EXPECT_EQ(attempt(ayla)->failure, "not admitted");
  // A fresh one from the backend lets her back in.
  auto back = attempt(TicketFor("ayla"));
  EXPECT_TRUE(back->client->InLobby());
}

TEST_F(RelayTest, APlayerWhoLeavesRoomsFullOfEventsBehindHoldsOnlyHisShareOfTheRelay) {
  const RelayServer::Settings limits;
  auto bora = Join("bora");
  bora->client->CreateRoom("bora's", {.cleanupCacheOnLeave = false, .emptyRoomTtl = 300'000});
  ASSERT_TRUE(Pump([&] { return bora->client->InRoom(); }));
  bora->client->RaiseEvent(1, std::string(1000, 'b'), {.buffering = Buffering::Add});
  bora->client->LeaveRoom();
  ASSERT_TRUE(Pump([&] { return !bora->client->InRoom() && relay->BufferedBytes() > 1000; }));
  const size_t borasBytes = relay->BufferedBytes();

  // Mallory makes rooms that stay for five minutes once empty, fills the first ones with a megabyte of events each
  // that stay when he goes, and leaves every one of them; as fast as the relay lets him make rooms.
  auto mallory = Join("mallory");
  const std::string big(60'000, 'm');
  const auto spree = [&](int from, int to, int events) {
    for (int i = from; i < to; ++i) {
      for (int tries = 0; !mallory->client->InRoom(); ++tries) {
        const int failures = mallory->failures;
        mallory->client->CreateRoom(fmt::format("junk{}", i), {.cleanupCacheOnLeave = false, .emptyRoomTtl = 300'000});
        ASSERT_TRUE(Pump([&] { return mallory->client->InRoom() || mallory->failures > failures; })) << i;
        if (mallory->client->InRoom()) break;
        ASSERT_EQ(mallory->lastFailure, static_cast<int>(Refusal::TooMany)) << "room " << i;
        ASSERT_LT(tries, 10) << "room " << i;
        PumpFor(0.25);
      }
      for (int e = 0; e < events; ++e) mallory->client->RaiseEvent(1, big, {.buffering = Buffering::Add});
      // Raised after them on the same ordered channel, and to himself too: once it is back, the relay has the rest.
      mallory->client->RaiseEvent(2, i, {.target = Target::All});
      ASSERT_TRUE(Pump([&] { return !mallory->events.empty() && mallory->events.back().first == 2; }, 20)) << i;
      mallory->events.clear();
      mallory->client->LeaveRoom();
      ASSERT_TRUE(Pump([&] { return !mallory->client->InRoom(); }));
    }
  };
  spree(0, 6, 17);
  EXPECT_LE(relay->BufferedBytes(), borasBytes + limits.maxBufferedBytesPerPlayer);
  EXPECT_GT(relay->BufferedBytes(), borasBytes + limits.maxBufferedBytesPerPlayer - big.size() - 100)
      << "his share is his";
  spree(6, 24, 1);
  EXPECT_LE(relay->BufferedBytes(), borasBytes + limits.maxBufferedBytesPerPlayer);
  EXPECT_EQ(relay->RoomCount(), static_cast<int>(limits.maxRoomsPerPlayer) + 1) << "his newest rooms and bora's";
  // Bora's room was kept, with what it holds.
  auto cem = Join("cem");
  ASSERT_TRUE(Enter(*cem, "bora's"));
  EXPECT_TRUE(Pump([&] { return cem->events.size() == 1; }));
}

TEST_F(RelayTest, TheRelaysRoomsAndBuffersHaveTheirMostWhateverThePlayers) {
  RelayServer::Settings settings = TestRelaySettings();
  settings.maxRooms = 5;
  settings.maxRoomsPerPlayer = 3;
  settings.maxBufferedBytesPerPlayer = 50'000;
  settings.maxBufferedBytesTotal = 120'000;
  relay = std::make_unique<RelayServer>(settings);
  // Players who each leave two rooms behind, with events in them: the relay's oldest empty rooms give way.
  std::vector<std::unique_ptr<Peer>> players;
  size_t most = 0;
  for (int p = 0; p < 4; ++p) {
    players.push_back(Join(fmt::format("p{}", p)));
    Peer& player = *players.back();
    for (int r = 0; r < 2; ++r) {
      player.client->CreateRoom(fmt::format("p{}r{}", p, r), {.cleanupCacheOnLeave = false, .emptyRoomTtl = 300'000});
      ASSERT_TRUE(Pump([&] { return player.client->InRoom() || player.failures > 0; }));
      ASSERT_TRUE(player.client->InRoom()) << "refused: " << player.lastFailure;
      for (int e = 0; e < 3; ++e) player.client->RaiseEvent(1, std::string(10'000, 'x'), {.buffering = Buffering::Add});
      player.client->RaiseEvent(2, 0, {.target = Target::All});
      ASSERT_TRUE(Pump([&] { return !player.events.empty() && player.events.back().first == 2; }));
      player.events.clear();
      EXPECT_LE(relay->BufferedBytes(), settings.maxBufferedBytesTotal);
      most = std::max(most, relay->BufferedBytes());
      EXPECT_LE(relay->RoomCount(), 5);
      player.client->LeaveRoom();
      ASSERT_TRUE(Pump([&] { return !player.client->InRoom(); }));
    }
  }
  EXPECT_EQ(relay->RoomCount(), 5);
  EXPECT_GT(most, settings.maxBufferedBytesTotal - 10'100) << "the relay's share was filled";

  // Rooms that players are in never give way: with every room in use, one more is refused.
  settings.maxRooms = 2;
  relay = std::make_unique<RelayServer>(settings);
  std::vector<std::unique_ptr<Peer>> hosts;
  for (const char* name : {"a", "b", "c"}) {
    hosts.push_back(Join(name));
    hosts.back()->client->CreateRoom(name, {});
    ASSERT_TRUE(Pump([&] { return hosts.back()->client->InRoom() || hosts.back()->failures > 0; }));
  }
  EXPECT_TRUE(hosts[0]->client->InRoom() && hosts[1]->client->InRoom());
  EXPECT_EQ(hosts[2]->lastFailure, static_cast<int>(Refusal::TooMany));
  EXPECT_EQ(relay->RoomCount(), 2);
}

TEST_F(RelayTest, EveryOperationHasOneRuleAndAFloodOfOneIsRefusedBeyondItsRate) {
  // Each operation that a client sends is in the table once, so that none goes unchecked.
  std::set<uint8_t> codes;
  for (const RelayOperation& rule : RelayOperations()) {
    EXPECT_TRUE(codes.insert(static_cast<uint8_t>(rule.op)).second) << rule.name;
  }
  for (int op = static_cast<int>(Op::Hello); op <= static_cast<int>(Op::Clock); ++op) {
    EXPECT_TRUE(codes.contains(static_cast<uint8_t>(op))) << op;
  }
  // A client that makes and leaves rooms as fast as it can makes as many as the burst allows.
  RelayServer::Settings settings = TestRelaySettings();
  settings.maxRoomsPerPlayer = 1000;
  // Rooms on the serving thread, so that every leave is done before the next packet is read, and all 200 count
  // against the rate at once.
  settings.workers = 0;
  relay = std::make_unique<RelayServer>(settings);
  auto mallory = ConnectRaw("mallory");
  ASSERT_TRUE(Pump([&] { return relay->PlayerCount() == 1; }));
  for (int i = 0; i < 100; ++i) {
    ValueWriter create;
    create.Byte(static_cast<uint8_t>(Op::CreateRoom));
    create.Text(fmt::format("r{}", i));
    create.Int(0);
    create.Byte(1);
    create.Byte(1);
    create.Write(Value(ValueTable{}));
    create.Write(Value(ValueArray{}));
    create.Byte(1);
    create.Text("");
    create.Write(Value(ValueTable{}));
    create.Text("");
    create.Int(0);
    create.Int(300'000);
    mallory->Send(create.Take());
    ValueWriter leave;
    leave.Byte(static_cast<uint8_t>(Op::LeaveRoom));
    mallory->Send(leave.Take());
  }
  const auto carried = [&] { return relay->Carried().messagesIn; };
  ASSERT_TRUE(Pump([&] { return carried() >= 201; }));
  const RelayOperation& create = *FindRelayOperation(static_cast<uint8_t>(Op::CreateRoom));
  EXPECT_GE(relay->RoomCount(), static_cast<int>(create.burst));
  EXPECT_LE(relay->RoomCount(), static_cast<int>(create.burst) + 2);
}

TEST_F(RelayTest, RoomsOnSeveralWorkersCarryEachRoomsEventsInOrderAndNothingAcross) {
  RelayServer::Settings settings = TestRelaySettings();
  settings.workers = 3;
  relay = std::make_unique<RelayServer>(settings);
  ASSERT_EQ(relay->WorkerThreads(), 3u);
  constexpr int kRooms = 9, kMembers = 3, kEvents = 60;
  std::vector<std::vector<std::unique_ptr<Peer>>> rooms(kRooms);
  for (int r = 0; r < kRooms; ++r) {
    for (int m = 0; m < kMembers; ++m) {
      rooms[r].push_back(Join(fmt::format("p{}m{}", r, m)));
      Peer& peer = *rooms[r].back();
      if (m == 0) {
        ASSERT_TRUE(peer.client->CreateRoom(fmt::format("room{}", r), {.maxPlayers = kMembers + 1}));
        ASSERT_TRUE(Pump([&] { return peer.client->InRoom(); }));
      } else {
        ASSERT_TRUE(Enter(peer, fmt::format("room{}", r)));
      }
    }
  }
  // Every member of every room at once: each room's code is its own, each value names the room and its order.
  for (int i = 0; i < kEvents; ++i) {
    for (int r = 0; r < kRooms; ++r) {
      for (auto& member : rooms[r]) {
        member->client->RaiseEvent(static_cast<uint8_t>(r + 1), r * 1000 + i, {.reliable = i % 2 == 0});
      }
    }
  }
  const size_t reliable = (kMembers - 1) * kEvents / 2;
  ASSERT_TRUE(Pump([&] {
    for (auto& room : rooms) {
      for (auto& member : room) {
        if (member->events.size() < reliable) return false;
      }
    }
    return true;
  }));
  PumpFor(0.3);
  for (int r = 0; r < kRooms; ++r) {
    for (auto& member : rooms[r]) {
      std::map<int, std::vector<int>> bySender;
      for (size_t i = 0; i < member->events.size(); ++i) {
        EXPECT_EQ(member->events[i].first, r + 1) << "an event of another room";
        EXPECT_EQ(member->values[i] / 1000, r) << "an event of another room";
        bySender[member->events[i].second].push_back(member->values[i] % 1000);
      }
      EXPECT_EQ(bySender.size(), static_cast<size_t>(kMembers - 1));
      EXPECT_EQ(member->listsInRoom, 0) << "the lobby's list reached a player in a room";
      for (auto& [sender, series] : bySender) {
        EXPECT_NE(sender, member->client->ActorNumber());
        EXPECT_TRUE(std::is_sorted(series.begin(), series.end())) << "out of order from " << sender;
        EXPECT_EQ(std::adjacent_find(series.begin(), series.end()), series.end()) << "twice from " << sender;
        // The reliable half, all of it, in order.
        std::vector<int> even;
        std::copy_if(series.begin(), series.end(), std::back_inserter(even), [](int i) { return i % 2 == 0; });
        EXPECT_EQ(even.size(), static_cast<size_t>(kEvents / 2));
      }
    }
  }
  // A peer that leaves one room and at once asks for another, which another worker holds, without waiting for the
  // relay's word: it ends in the new room, and the old one lets it go.
  auto mover = ConnectRaw("mover");
  const auto join = [](const std::string& room) {
    ValueWriter out;
    out.Byte(static_cast<uint8_t>(Op::JoinRoom));
    out.Text(room);
    out.Text("");
    out.Write(Value(ValueTable{}));
    out.Write(Value(ValueArray{}));
    return out.Take();
  };
  mover->Send(join("room0"));
  ASSERT_TRUE(Pump([&] { return rooms[0][0]->client->Players().size() == kMembers + 1; }));
  ValueWriter leave;
  leave.Byte(static_cast<uint8_t>(Op::LeaveRoom));
  mover->Send(leave.Take());
  mover->Send(join("room1"));
  ASSERT_TRUE(Pump([&] { return rooms[1][0]->client->Players().size() == kMembers + 1; }));
  PumpFor(0.3);
  EXPECT_EQ(rooms[0][0]->client->Players().size(), static_cast<size_t>(kMembers));
  EXPECT_EQ(rooms[1][0]->client->Players().size(), static_cast<size_t>(kMembers + 1));
  EXPECT_EQ(relay->RoomCount(), kRooms);
}

// A player alone in a room leaves it and makes one of its name again, both in one datagram, as a rematch does: the
// room that closed as he left is gone from the lobby before his new one is made, whichever worker held it.
TEST_F(RelayTest, APlayerWhoLeavesHisRoomMakesOneOfItsNameAtOnce) {
  // Each relay's players stay until the end, as the pump serves them all.
  std::vector<std::unique_ptr<RawPeer>> makers;
  std::vector<std::unique_ptr<Peer>> others;
  for (const int workers : {0, 2}) {
    SCOPED_TRACE(fmt::format("{} workers", workers));
    RelayServer::Settings settings = TestRelaySettings();
    settings.workers = workers;
    relay = std::make_unique<RelayServer>(settings);
    RawPeer& maker = *makers.emplace_back(ConnectRaw(fmt::format("maker{}", workers)));
    ASSERT_TRUE(Pump([&] { return maker.Received(Op::Welcome) == 1; }));
    maker.Send(CreateRoomPacket("again", {}, ""));
    ASSERT_TRUE(Pump([&] { return maker.Received(Op::Joined) == 1; }));
    ValueWriter leave;
    leave.Byte(static_cast<uint8_t>(Op::LeaveRoom));
    maker.Send(leave.Take(), false);
    maker.Send(CreateRoomPacket("again", {}, ""));
    ASSERT_TRUE(Pump([&] { return maker.Received(Op::Joined) == 2 || maker.Received(Op::Failed) > 0; }));
    EXPECT_EQ(maker.Received(Op::Failed), 0u) << "the second room was refused";
    EXPECT_EQ(maker.Received(Op::LeftRoom), 1u);
    Peer& other = *others.emplace_back(Join(fmt::format("other{}", workers)));
    ASSERT_TRUE(Enter(other, "again"));
    EXPECT_EQ(other.client->Players().size(), 2u);
    EXPECT_EQ(relay->RoomCount(), 1);
  }
}

}  // namespace
}  // namespace zt::server
