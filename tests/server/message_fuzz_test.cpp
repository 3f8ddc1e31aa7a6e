// Mutated messages at the relay and at the backend: a hostile client sends well-formed messages of every kind with
// bytes flipped, cut, repeated and spliced, and values of the wrong type or size. The servers must stay up and keep
// serving the honest players, and nothing the hostile client sends may change another player's state.
//
// Each target runs for a few seconds in the default run and under the sanitizers; MessageFuzzLong runs each for ten
// minutes (ZENTARO_FUZZ_SECONDS changes it):
//   build-sanitize/zentaro-tests --gtest_also_run_disabled_tests --gtest_filter='MessageFuzzLong.*'
#include <enet/enet.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "engine/base/json.h"
#include "platform/realtime/realtime_protocol.h"
#include "platform/realtime/realtime_value.h"
#include "server/backend/backend_server.h"
#include "server/backend/player_store.h"
#include "server/relay/relay_server.h"
#include "tests/server/backend/backend_client.h"
#include "tests/support/admission.h"
#include "tests/support/network_test.h"
#include "tests/support/protocol_peer.h"
#include "tests/support/raw_socket_io.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

using namespace realtime;

double FuzzSeconds(double fallback) {
  const char* set = std::getenv("ZENTARO_FUZZ_SECONDS");
  return set && *set ? std::max(1.0, std::atof(set)) : fallback;
}

/// Changes a message a little, in the ways that find decoders' faults: bits and bytes, the boundary values of a
/// length, cuts, repeats and pieces of other messages.
class Mutator {
 public:
  explicit Mutator(uint32_t seed) : random_(seed) {}

  std::string Mutate(std::string bytes, const std::vector<std::string>& corpus) {
    const int changes = Between(1, 4);
    for (int i = 0; i < changes; ++i) {
      const size_t at = bytes.empty() ? 0 : static_cast<size_t>(Between(0, static_cast<int>(bytes.size()) - 1));
      switch (Between(0, 7)) {
        case 0:
          if (!bytes.empty()) bytes[at] = static_cast<char>(bytes[at] ^ (1 << Between(0, 7)));
          break;
        case 1: {
          static constexpr uint8_t kBoundaries[] = {0x00, 0x01, 0x7f, 0x80, 0xfe, 0xff};
          if (!bytes.empty()) bytes[at] = static_cast<char>(kBoundaries[Between(0, 5)]);
          break;
        }
        case 2:
          bytes.insert(at, std::string(static_cast<size_t>(Between(1, 8)), static_cast<char>(Between(0, 255))));
          break;
        case 3:
          bytes.erase(at, static_cast<size_t>(Between(1, 16)));
          break;
        case 4:
          bytes.resize(at);
          break;
        case 5:
          if (!bytes.empty()) bytes.insert(at, bytes.substr(at, static_cast<size_t>(Between(1, 64))));
          break;
        case 6: {
          const std::string& other = corpus[static_cast<size_t>(Between(0, static_cast<int>(corpus.size()) - 1))];
          bytes = bytes.substr(0, at) + other.substr(std::min(other.size(), static_cast<size_t>(Between(0, 32))));
          break;
        }
        default:
          for (int k = 0; k < 4 && at + k < bytes.size(); ++k) bytes[at + k] = static_cast<char>(Between(0, 255));
          break;
      }
    }
    return bytes;
  }

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double share) { return std::uniform_real_distribution<double>(0, 1)(random_) < share; }

 private:
  std::mt19937 random_;
};

// --- The relay --------------------------------------------------------------------------------------------------

std::string Packet(Op op, const std::function<void(ValueWriter&)>& body = {}) {
  ValueWriter out;
  out.Byte(static_cast<uint8_t>(op));
  if (body) body(out);
  return out.Take();
}

/// One well-formed packet of each kind that a client sends, most of them about the room "fuzz" and its actors.
std::vector<std::string> RelayCorpus(const std::string& ticket) {
  const Value table(
      ValueTable{{"idnumber", "1ayla"}, {"carName", 3}, {"Password", "x"}, {"nested", ValueArray{1, 2.5f}}});
  return {
      Packet(Op::Hello,
             [&](ValueWriter& out) {
               out.Text("v0.0.5");
               out.Text("eu");
               out.Text(ticket);
               out.Write(table);
             }),
      Packet(Op::JoinLobby, [](ValueWriter& out) { out.Text(""); }),
      Packet(Op::LeaveLobby),
      Packet(Op::CreateRoom,
             [&](ValueWriter& out) {
               out.Text("mine");
               out.Int(4);
               out.Byte(1);
               out.Byte(1);
               out.Write(table);
               out.Write(Value(ValueArray{"carName", "Password"}));
               out.Byte(1);
               out.Text("secret");
               out.Write(table);
               out.Text("lobby");
               out.Int(1000);
               out.Int(1000);
               out.Write(Value(ValueArray{"ayla", "bora"}));
             }),
      Packet(Op::JoinRoom,
             [&](ValueWriter& out) {
               out.Text("fuzz");
               out.Text("");
               out.Write(table);
               out.Write(Value(ValueArray{"mallory"}));
             }),
      Packet(Op::JoinRandom,
             [&](ValueWriter& out) {
               out.Write(Value(ValueTable{{"Password", ""}}));
               out.Int(0);
               out.Write(table);
               out.Text("");
               out.Text("C0 > 1 AND C1 = 'a'");
             }),
      Packet(Op::LeaveRoom),
      Packet(Op::SetRoomProperties, [&](ValueWriter& out) { out.Write(table); }),
      Packet(Op::SetPlayerProperties,
             [&](ValueWriter& out) {
               out.Int(1);
               out.Write(table);
             }),
      Packet(Op::SetRoomFlags,
             [](ValueWriter& out) {
               out.Byte(0);
               out.Byte(0);
               out.Int(1);
               out.Int(-1);
               out.Int(300000);
             }),
      Packet(Op::RaiseEvent,
             [&](ValueWriter& out) {
               out.Byte(21);
               out.Byte(static_cast<uint8_t>(Target::Actors));
               out.Int(2);
               out.Int(1);
               out.Int(2);
               out.Byte(static_cast<uint8_t>(Buffering::Add));
               out.Int(7);
               out.Byte(0);
               out.Write(Value(ValueTable{{"sender", "ayla"}, {"v", 1001}}));
             }),
      Packet(Op::RemoveBuffered, [](ValueWriter& out) { out.Int(7); }),
      Packet(Op::ClearBuffer),
      Packet(Op::Kick, [](ValueWriter& out) { out.Int(1); }),
      Packet(Op::SetInterestGroups,
             [](ValueWriter& out) {
               out.Write(Value(ValueArray{0}));
               out.Write(Value(ValueArray{1, 255, 300}));
             }),
      Packet(Op::FindFriends,
             [](ValueWriter& out) {
               out.Write(Value(ValueArray{"ayla", "bora", 5}));
             }),
  };
}

/// A client of the relay that sends raw packets.
class RawRelayClient {
 public:
  explicit RawRelayClient(uint16_t port) {
    host_ = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress address{};
    enet_address_set_host_ip(&address, "127.0.0.1");
    address.port = port;
    peer_ = enet_host_connect(host_, &address, 2, 0);
  }
  ~RawRelayClient() {
    if (peer_) enet_peer_reset(peer_);
    enet_host_destroy(host_);
  }

  /// Serves the socket; false once the relay has let it go.
  bool Serve() {
    ENetEvent event;
    while (enet_host_service(host_, &event, 0) > 0) {
      if (event.type == ENET_EVENT_TYPE_CONNECT) connected_ = true;
      if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
      if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
        peer_ = nullptr;
        return false;
      }
    }
    return true;
  }
  bool Connected() const { return connected_ && peer_; }
  void Send(const std::string& bytes, bool reliable) {
    if (!Connected()) return;
    enet_peer_send(peer_, reliable ? 0 : 1,
                   enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0));
    enet_host_flush(host_);
  }

 private:
  ENetHost* host_ = nullptr;
  ENetPeer* peer_ = nullptr;
  bool connected_ = false;
};

class MessageFuzz : public NetworkTest {
 protected:
  void FuzzTheRelay(double seconds) {
    // Places that joiners hold for expected players lapse within a second here, so that the room is open to a
    // newcomer once the names that Mallory made up have had their time.
    server::RelayServer::Settings settings = TestRelaySettings();
    settings.expectedSeconds = 1;
    server::RelayServer relay(settings);
    pumped.push_back([&relay] { relay.Poll(); });
    ProtocolPeer ayla(relay.Port(), "ayla"), bora(relay.Port(), "bora");
    ASSERT_TRUE(Pump([&] { return ayla.client->InLobby() && bora.client->InLobby(); }));
    ayla.client->CreateRoom("fuzz", {.maxPlayers = 8, .properties = {{"Map", 2}}});
    ASSERT_TRUE(Pump([&] { return ayla.client->InRoom(); }));
    bora.client->SetPlayerProperties({{"carName", 7}});
    bora.client->JoinRoom("fuzz");
    ASSERT_TRUE(Pump([&] { return bora.client->InRoom() && ayla.client->Players().size() == 2; }));
    ayla.client->SetPlayerProperties({{"carName", 3}});
    ASSERT_TRUE(Pump([&] {
      const Player* seen = bora.client->FindPlayer(ayla.client->ActorNumber());
      return seen && seen->properties.size() >= 2;
    }));
    const Player before = *bora.client->FindPlayer(ayla.client->ActorNumber());
    const Player boraBefore = *ayla.client->FindPlayer(bora.client->ActorNumber());

    const std::vector<std::string> corpus = RelayCorpus(TicketFor("mallory"));
    Mutator mutator(static_cast<uint32_t>(std::random_device{}()));
    std::unique_ptr<RawRelayClient> mallory;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int connections = 0, sent = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (!mallory || !mallory->Serve()) {
        mallory = std::make_unique<RawRelayClient>(relay.Port());
        ++connections;
        ASSERT_TRUE(Pump([&] { return !mallory->Serve() || mallory->Connected(); }, 10));
        // Mostly admitted first, so that the mutations reach the rooms' operations too; a ticket admits once.
        const std::string hello = RelayCorpus(TicketFor("mallory"))[0];
        mallory->Send(mutator.Chance(0.8) ? hello : mutator.Mutate(hello, corpus), true);
        mallory->Send(corpus[4], true);
      }
      for (int i = 0; i < 20; ++i) {
        const std::string& base = corpus[static_cast<size_t>(mutator.Between(1, static_cast<int>(corpus.size()) - 1))];
        mallory->Send(mutator.Chance(0.1) ? base : mutator.Mutate(base, corpus), mutator.Chance(0.7));
        ++sent;
      }
      RunFrames();
      relay.Poll();
      // The honest players talk meanwhile, as a room does.
      ayla.client->RaiseEvent(30, Value(sent));
    }
    mallory.reset();
    PumpFor(1.5);

    // The relay still carries the room: an event reaches the other player with its true sender.
    ASSERT_TRUE(ayla.client->InRoom() && bora.client->InRoom());
    bora.events.clear();
    ayla.client->RaiseEvent(31, Value("still here"));
    ASSERT_TRUE(Pump([&] { return !bora.events.empty() && bora.events.back().code == 31; }));
    EXPECT_EQ(bora.events.back().sender, ayla.client->ActorNumber());
    // Nobody else changed what the two players set about themselves, or who is master.
    const Player* after = bora.client->FindPlayer(ayla.client->ActorNumber());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->properties, before.properties);
    EXPECT_EQ(after->userId, "ayla");
    EXPECT_EQ(ayla.client->FindPlayer(bora.client->ActorNumber())->properties, boraBefore.properties);
    EXPECT_TRUE(ayla.client->IsMaster());
    // A newcomer joins the room as it was, with no password that a non-master set.
    ProtocolPeer cem(relay.Port(), "cem");
    ASSERT_TRUE(Pump([&] { return cem.client->InLobby(); }));
    cem.client->JoinRoom("fuzz");
    EXPECT_TRUE(Pump([&] { return cem.client->InRoom(); }))
        << "refused: " << (cem.failures.empty() ? 0 : cem.failures[0]);
    RecordProperty("connections", connections);
    RecordProperty("packets", sent);
    pumped.clear();
  }

  // --- The backend ----------------------------------------------------------------------------------------------

  void FuzzTheBackend(double seconds) {
    constexpr const char* kSecret = "4815162342108001";
    constexpr const char* kAlice = "alice-0123456789abcdefghij";
    constexpr const char* kMallory = "mallory-0123456789abcdefgh";
    TemporaryFolder folder;
    server::BackendServer backend({.port = 0,
                                   .storePath = folder.Path() + "/server.sqlite",
                                   .secret = kSecret,
                                   .shortIdSalt = "zentaro",
                                   .ticketKey = kTestTicketKey});
    PolledOnAThread<server::BackendServer> polled(backend);
    // Alice, an honest player with a profile of her own.
    server::BackendClient alice(backend.Port(), kSecret, kAlice);
    ASSERT_TRUE(Pump([&] { return alice.verified; }));
    Json uploaded;
    alice.saveNumber = 3;
    alice.Send("SET_USER", alice.Request(Json::Object{{"game_data", R"({"Cash":500,"Gold":20})"}}))
        .Then([&](const Json& answer) { uploaded = answer; });
    ASSERT_TRUE(Pump([&] { return !uploaded.IsNull(); }));
    ASSERT_EQ(uploaded["status"].AsInt(), 1);
    alice.userId = uploaded["user_id"].AsString();
    alice.idNumber = uploaded["idnumber"].AsString();
    const auto aliceBefore = backend.Store().Find(kAlice);
    ASSERT_TRUE(aliceBefore);

    // What Mallory knows of her is public: her ids and her name.
    const std::vector<std::string> events = {"GET_USER",
                                             "SET_USER",
                                             "RELAY_TICKET",
                                             "REPORT_PLAYER",
                                             "CHANGE_USERNAME",
                                             "DATA_BACKUP",
                                             "DATA_RESTORE",
                                             "DELETE_USER",
                                             "RESET_DATABASE",
                                             "REDEEM_CODE",
                                             "GET_FRIENDS",
                                             "GET_FRIEND_REQUESTS",
                                             "REFRESH_FRE",
                                             "REPLY_FRE",
                                             "REMOVE_FRE",
                                             "SEARCH_PLAYER",
                                             "WHO_IS_THIS",
                                             "REDIS_EXPIRE",
                                             "FREEROAM",
                                             "FREEROAM_REPLY",
                                             "QUIZ_DUEL",
                                             "CREATE_CLAN",
                                             "APPLY_TO_JOIN_CLAN",
                                             "INVITE_USER_TO_CLAN",
                                             "KICK_MEMBER_FROM_CLAN",
                                             "CHANGE_RANK_OF_MEMBER",
                                             "LEAVE_CLAN",
                                             "SEND_MESSAGE",
                                             "PIN_MESSAGE",
                                             "REPLY_CLAN_APPLICATION",
                                             "CLAN_CLAIM_REWARD",
                                             "QUIZ_RESULT",
                                             "RACE_RESULT",
                                             "MATCH_RESULT",
                                             "OTD_RESULT",
                                             "TRAFFIC_RESULT",
                                             "PASS_COMPLETE_MISSION",
                                             "ACTIVATE_GOLD_PASS",
                                             "REDEEM_PASS_GIFT",
                                             "OBR_SEND_MESSAGE",
                                             "FIND_ROOM",
                                             "LEAVE_ROOM",
                                             "INVITE_TO_OBR",
                                             "UPDATE_MISSIONS",
                                             "GET_INFOS"};
    Mutator mutator(static_cast<uint32_t>(std::random_device{}()));
    const auto randomValue = [&](auto& self, int depth) -> Json {
      switch (mutator.Between(0, depth > 2 ? 5 : 7)) {
        case 0:
          return Json(nullptr);
        case 1:
          return Json(mutator.Chance(0.5));
        case 2: {
          static constexpr int64_t kNumbers[] = {0, -1, 1, 60, 101, 10000, INT32_MAX, INT64_MIN, INT64_MAX};
          return Json(kNumbers[mutator.Between(0, 8)]);
        }
        case 3:
          return Json(mutator.Chance(0.5) ? 1e308 : -0.5);
        case 4: {
          static const char* kTexts[] = {"", "ayla", "%", "'; DROP TABLE players; --", "ş\"\\x", "../../etc"};
          return Json(kTexts[mutator.Between(0, 5)]);
        }
        case 5:
          return Json(std::string(static_cast<size_t>(mutator.Between(0, 3000)), 'w'));
        case 6: {
          Json items = Json::Array{};
          for (int i = mutator.Between(0, 3); i > 0; --i) items.Append(self(self, depth + 1));
          return items;
        }
        default: {
          Json members = Json::Object{};
          for (int i = mutator.Between(0, 3); i > 0; --i) members.Set("k" + std::to_string(i), self(self, depth + 1));
          return members;
        }
      }
    };
    static const char* kKeys[] = {"idnumber",    "user_id", "username", "save_number", "game_data", "clan_id",
                                  "friend_id",   "data",    "gold",     "point",       "text",      "message",
                                  "reported_id", "room_id", "time",     "rank",        "code",      "result"};
    const auto request = [&] {
      Json argument = Json::Object{{"orvane_id", kMallory}, {"save_number", mutator.Between(0, 50)}};
      // Often naming Alice, as a forger would.
      if (mutator.Chance(0.5)) argument.Set("idnumber", alice.idNumber);
      if (mutator.Chance(0.3)) argument.Set("user_id", alice.userId);
      if (mutator.Chance(0.3)) argument.Set("username", aliceBefore->username);
      for (int i = mutator.Between(0, 4); i > 0; --i) {
        argument.Set(kKeys[mutator.Between(0, 17)], randomValue(randomValue, 0));
      }
      if (mutator.Chance(0.2)) argument.Set("game_data", R"({"Gold":999999,"Cash":999999})");
      return argument;
    };
    std::vector<std::string> frames;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::unique_ptr<RawSocketIo> mallory;
    int connections = 0, sent = 0, ack = 0;
    while (std::chrono::steady_clock::now() < end) {
      if (!mallory) {
        mallory = std::make_unique<RawSocketIo>(RawSocketIo::Settings{
            .port = backend.Port(), .source = "127.0.0." + std::to_string(2 + connections % 200)});
        ++connections;
        if (!mallory->Open() || !mallory->Join()) {
          mallory.reset();
          continue;
        }
        // Mostly proved, so that the requests reach the handlers.
        if (mutator.Chance(0.85)) {
          if (const auto test = mallory->ReadUntil("42[\"TEST\"")) {
            Json claims = *SignedToken::Verify(Json::Parse(test->substr(2)).Items().at(1)["jwt"].AsString(), kSecret);
            claims.Set("success", 1);
            mallory->Emit("VERIFICATION", Json::Object{{"encrypted", SignedToken::Sign(claims, kSecret)}}, ++ack);
            mallory->AwaitAck(ack);
          }
        }
      }
      const std::string& event = events[static_cast<size_t>(mutator.Between(0, static_cast<int>(events.size()) - 1))];
      std::string frame = "42" + std::to_string(++ack) + Json(Json::Array{event, request()}).Dump();
      if (frames.size() < 64) frames.push_back(frame);
      if (mutator.Chance(0.4)) frame = mutator.Mutate(frame, frames);
      ++sent;
      // A fresh connection now and then, so that the answers left unread stay few.
      if (!mallory->SendFrame(frame) || sent % 200 == 0) mallory.reset();
      if (sent % 50 == 0) PumpFor(0.001);
    }
    mallory.reset();

    // The backend still serves Alice, and her profile, ids, name and state are as she left them.
    Json loaded;
    alice.Send("GET_USER", alice.Request()).Then([&](const Json& answer) { loaded = answer; });
    ASSERT_TRUE(Pump([&] { return !loaded.IsNull(); }, 20));
    EXPECT_EQ(loaded["status"].AsInt(), 1);
    EXPECT_EQ(loaded["game_data"].AsString(), aliceBefore->gameData);
    const auto aliceAfter = backend.Store().Find(kAlice);
    ASSERT_TRUE(aliceAfter);
    EXPECT_EQ(aliceAfter->gameData, aliceBefore->gameData);
    EXPECT_EQ(aliceAfter->saveNumber, aliceBefore->saveNumber);
    EXPECT_EQ(aliceAfter->username, aliceBefore->username);
    EXPECT_EQ(aliceAfter->idNumber, aliceBefore->idNumber);
    EXPECT_EQ(aliceAfter->userId, aliceBefore->userId);
    EXPECT_EQ(loaded["ban_type"].AsInt(), -1);
    EXPECT_EQ(loaded["clan_id"].AsString(), "");
    EXPECT_TRUE(backend.Store().Friends(alice.idNumber).empty());
    RecordProperty("connections", connections);
    RecordProperty("requests", sent);
  }
};

TEST_F(MessageFuzz, TheRelayOutlivesMutatedPacketsAndNoPlayerChangesAnother) { FuzzTheRelay(FuzzSeconds(4)); }

TEST_F(MessageFuzz, TheBackendOutlivesMutatedRequestsAndNoPlayerChangesAnother) { FuzzTheBackend(FuzzSeconds(4)); }

class MessageFuzzLong : public MessageFuzz {};

TEST_F(MessageFuzzLong, DISABLED_TheRelayForTenMinutes) { FuzzTheRelay(FuzzSeconds(600)); }

TEST_F(MessageFuzzLong, DISABLED_TheBackendForTenMinutes) { FuzzTheBackend(FuzzSeconds(600)); }

}  // namespace
}  // namespace zt
