#include "server/backend/backend_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fmt/ranges.h>
#include <fstream>
#include <set>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "platform/security/hashids.h"
#include "server/backend/clan_service.h"
#include "server/backend/leaderboard_service.h"
#include "server/backend/player_store.h"
#include "server/sql.h"
#include "server/backend/ranked_ledger.h"
#include "server/redis_presence_store.h"
#include "server/relay/admission_ticket.h"
#include "tests/server/backend/backend_client.h"
#include "tests/support/raw_socket_io.h"
#include "tests/support/resident_memory.h"
#include "tests/support/test_redis.h"
#include "tests/support/test_store.h"
#include "tools/temporary_folder.h"

namespace zt::server {
namespace {

constexpr const char* kSecret = "4815162342108001";
constexpr const char* kAlice = "alice-0123456789abcdefghij";
constexpr const char* kBob = "bob-0123456789abcdefghijkl";
constexpr const char* kTicketKey = "only the servers know it";

/// A result's fields with an id of its own, as the game sends each result.
Json Paid(Json fields) {
  static int made = 0;
  fields.Set("result_id", fmt::format("result-{}", ++made));
  return fields;
}

class BackendTest : public NetworkTest {
 protected:
  BackendTest() {
    folder = std::filesystem::temp_directory_path() / ("zentaro-backend-" + std::to_string(::getpid()) + "-" +
                                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    store.emplace((folder / "server.sqlite").string());
    // ctest's "redis." tests run these again with presence, the queue and the pushes on a Redis of the test's own.
    if (const char* redis = std::getenv("ZENTARO_TEST_REDIS"); redis && *redis) {
      redisFolder.emplace();
      redisServer.emplace(redisFolder->Path());
    }
    pumped.push_back([this] {
      if (server && !elsewhere) server->Poll();
    });
  }
  double steadySkipped = 0;  ///< Seconds that the server's steady clock is ahead of the machine's.
  ~BackendTest() override {
    elsewhere.reset();
    server.reset();
    std::filesystem::remove_all(folder);
  }

  void Start(uint16_t port = 0, BackendServer::Settings settings = {}) {
    settings.port = port;
    settings.storePath = store->Location();
    if (redisServer) settings.presence = redisServer->Url();
    settings.secret = kSecret;
    settings.shortIdSalt = "zentaro";
    settings.appVersion = "1.2.3";
    settings.now = [this] { return now.value_or(Clock::UtcNow()); };
    settings.ticketKey = kTicketKey;
    if (!settings.steady) settings.steady = [this] { return net::SteadySeconds() + steadySkipped; };
    server = std::make_unique<BackendServer>(settings);
  }

  /// The players meet in a room of the type that the queue matched them into, the relay sees them there, and their
  /// game lasts long enough: each one's next result of that mode counts for the week.
  void PlayMatched(const std::string& type, const std::vector<BackendClient*>& clients) {
    int room = 0;
    std::vector<std::string> present;
    for (BackendClient* client : clients) {
      const Json seat = Ask(*client, "FIND_ROOM", Json::Object{{"room_type", type}, {"region", "eu"}});
      room = seat["room"]["name"].AsInt();
      present.push_back(client->idNumber);
    }
    PumpFor(0.1);
    server->NoteRoomPresence(std::to_string(room), present);
    PumpFor(0.1);
    steadySkipped += BackendServer::kLeastGameSeconds;
  }

  /// Polls the server on a thread of its own from now on, for clients that block.
  void PollElsewhere() { elsewhere.emplace(*server); }

  /// A raw connection that has proved itself as the game does.
  std::unique_ptr<RawSocketIo> VerifiedRaw(RawSocketIo::Settings settings) {
    auto raw = std::make_unique<RawSocketIo>(settings);
    EXPECT_TRUE(raw->Open() && raw->Join());
    const auto test = raw->ReadUntil("42[\"TEST\"");
    if (!test) return raw;
    const auto push = Json::Parse(test->substr(2)).Items().at(1);
    Json claims = *SignedToken::Verify(push["jwt"].AsString(), kSecret);
    claims.Set("success", 1);
    raw->Emit("VERIFICATION", Json::Object{{"encrypted", SignedToken::Sign(claims, kSecret)}}, 1);
    const auto verified = raw->AwaitAck(1);
    EXPECT_TRUE(verified && (*verified)["status"].AsInt() == 1);
    return raw;
  }

  std::unique_ptr<BackendClient> Connect(const char* orvaneId, const std::string& secret = kSecret,
                                         const char* device = "device-1") {
    auto client = std::make_unique<BackendClient>(server->Port(), secret, orvaneId, device);
    EXPECT_TRUE(Pump([&] { return client->challenges > 0; }));
    if (secret == kSecret) {
      EXPECT_TRUE(Pump([&] { return client->verified; }));
    }
    return client;
  }

  Json Ask(BackendClient& client, const std::string& event, Json extra = Json::Object{}) {
    Json answer;
    client.Send(event, client.Request(std::move(extra))).Then([&](const Json& reply) { answer = reply; });
    EXPECT_TRUE(Pump([&] { return !answer.IsNull(); })) << event;
    return answer;
  }

  /// The first upload of a new player, as the game makes it after "no_user".
  Json Upload(BackendClient& client, int64_t saveNumber, const std::string& data) {
    client.saveNumber = saveNumber;
    Json answer = Ask(client, "SET_USER", Json::Object{{"game_data", data}});
    if (answer["status"].AsInt() == 1) {
      client.userId = answer["user_id"].AsString();
      client.idNumber = answer["idnumber"].AsString();
    }
    return answer;
  }

  std::filesystem::path folder;
  std::optional<TestStore> store;  ///< The server's, kept when it restarts.
  std::optional<TemporaryFolder> redisFolder;
  std::optional<TestRedisServer> redisServer;  ///< Presence's, kept when the server restarts, as a shared one is.
  std::optional<DateTime> now;  ///< The server's clock when set.
  std::unique_ptr<BackendServer> server;
  std::optional<PolledOnAThread<BackendServer>> elsewhere;
};

/// The sanitizers' runtime opens descriptors of its own to look at memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

TEST_F(BackendTest, ProfileComesBackAfterARestart) {
  Start();
  const uint16_t port = server->Port();
  auto alice = Connect(kAlice);
  EXPECT_EQ(Ask(*alice, "GET_USER")["description"].AsString(), "no_user");

  const std::string profile = R"({"Cash":2000,"Xp":0,"Gold":50,"Name":"ş\"x"})";
  const Json created = Upload(*alice, 1, profile);
  EXPECT_EQ(created["status"].AsInt(), 1);
  EXPECT_EQ(created["description"].AsString(), "new_user");
  EXPECT_FALSE(alice->userId.empty());
  EXPECT_EQ(alice->idNumber.size(), 9u);
  // The first upload is followed by a second challenge, which lets the game load what it created.
  ASSERT_TRUE(Pump([&] { return alice->challenges == 2; }));

  server.reset();
  ASSERT_TRUE(Pump([&] { return !alice->socket->IsConnected(); }));
  Start(port);
  ASSERT_TRUE(Pump([&] { return alice->socket->IsConnected() && alice->verified; }));
  const Json loaded = Ask(*alice, "GET_USER");
  EXPECT_EQ(loaded["status"].AsInt(), 1);
  EXPECT_EQ(loaded["game_data"].AsString(), profile);
  EXPECT_EQ(loaded["save_number"].AsInt(), 1);
  EXPECT_EQ(loaded["user_id"].AsString(), alice->userId);
  EXPECT_EQ(loaded["idnumber"].AsString(), alice->idNumber);
  EXPECT_EQ(loaded["ban_type"].AsInt(), -1);
  EXPECT_EQ(loaded["ranked_points"].AsInt(), -1);
  EXPECT_EQ(loaded["clan_id"].AsString(), "");
  EXPECT_TRUE(loaded["friend_infos"].IsArray());
  EXPECT_TRUE(loaded["daily_reward_counter"].IsArray());
  EXPECT_EQ(loaded["infos"]["current_version"].AsString(), "123");
  EXPECT_EQ(Json::Parse(loaded["infos"]["daily_rewards_with_nitro"].AsString()).Size(), 30u);
  EXPECT_GT(*DateTime::Parse(loaded["infos"]["event_time"].AsString()), Clock::UtcNow());
  EXPECT_LT(std::abs((*DateTime::Parse(loaded["time"].AsString()) - Clock::UtcNow()).TotalSeconds()), 1.0);
}

TEST_F(BackendTest, TheCitySwitchesNameTheClosedMissionsAndTheShopsOutOfService) {
  BackendServer::Settings settings;
  settings.closedMissions = {4, 10};
  settings.shopsOutOfService = {{"ocean_city_dusk", {"EarningMoneyShop3"}}, {"BigCityMeshCombine", {}}};
  Start(0, settings);
  auto alice = Connect(kAlice);
  Upload(*alice, 1, "{}");
  const Json infos = Ask(*alice, "GET_INFOS")["infos"];
  // Both travel as JSON text, which the game parses itself.
  EXPECT_EQ(Json::Parse(infos["online_missions_list"].AsString()), Json::Parse("[4,10]"));
  EXPECT_EQ(Json::Parse(infos["earning_money_system"].AsString()),
            Json::Parse(R"({"ocean_city_dusk":["EarningMoneyShop3"],"BigCityMeshCombine":[]})"));
}

TEST_F(BackendTest, SavesRefuseOlderNumbersAndAreNeverAnsweredFound) {
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 5, R"({"v":5})");
  struct Case {
    int64_t saveNumber;
    int status;
    const char* stored;
  };
  for (const Case& c : {Case{4, 0, R"({"v":5})"}, {5, 1, R"({"v":5b})"}, {9, 1, R"({"v":9})"}, {8, 0, R"({"v":9})"}}) {
    const std::string data = c.status ? c.stored : R"({"v":"old"})";
    const Json answer = Upload(*alice, c.saveNumber, data);
    EXPECT_EQ(answer["status"].AsInt(), c.status) << c.saveNumber;
    EXPECT_NE(answer["description"].AsString(), "found");
    EXPECT_EQ(server->Store().Find(kAlice)->gameData, c.stored) << c.saveNumber;
  }
}

TEST_F(BackendTest, AWrongSecretNeverVerifiesAndAnUnverifiedConnectionReachesNothing) {
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 3, R"({"mine":true})");

  auto intruder = Connect(kAlice, "0000000000000000");
  PumpFor(0.2);
  EXPECT_FALSE(intruder->verified);
  // It tries anyway: a forged token, an echo of claims without "success", and then the player's own events.
  for (const std::string& token : {std::string("eyJhbGciOiJub25lIn0.eyJzdWNjZXNzIjoxfQ."),
                                   SignedToken::Sign(Json::Object{{"success", 1}}, "0000000000000000")}) {
    EXPECT_EQ(Ask(*intruder, "VERIFICATION", Json::Object{{"encrypted", token}})["status"].AsInt(), 0);
  }
  for (const char* event : {"GET_USER", "SET_USER", "DELETE_USER", "RESET_DATABASE", "GET_SERVER_TIME", "GET_INFOS"}) {
    const Json answer = Ask(*intruder, event, Json::Object{{"game_data", "{}"}, {"save_number", 99}});
    EXPECT_EQ(answer["status"].AsInt(), 0) << event;
    EXPECT_FALSE(answer.Has("game_data")) << event;
  }
  EXPECT_EQ(server->Store().Find(kAlice)->gameData, R"({"mine":true})");
  EXPECT_EQ(server->Store().Find(kAlice)->saveNumber, 3);
}

TEST_F(BackendTest, OnePlayerCannotReadOrOverwriteAnothersSave) {
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 2, R"({"owner":"alice"})");
  auto bob = Connect(kBob, kSecret, "device-2");
  // Bob names Alice's public ids: they find nothing.
  bob->userId = alice->userId;
  bob->idNumber = alice->idNumber;
  EXPECT_EQ(Ask(*bob, "GET_USER")["description"].AsString(), "no_user");
  const Json created = Upload(*bob, 50, R"({"owner":"bob"})");
  EXPECT_EQ(created["description"].AsString(), "new_user");
  EXPECT_NE(created["idnumber"].AsString(), alice->idNumber);
  EXPECT_NE(created["user_id"].AsString(), alice->userId);
  EXPECT_EQ(Ask(*bob, "DELETE_USER")["status"].AsInt(), 1);
  EXPECT_EQ(server->Store().Find(kAlice)->gameData, R"({"owner":"alice"})");
  EXPECT_FALSE(server->Store().Find(kBob));
}

// The game may have an upload on its way as the player deletes his account: it brings nothing back.
TEST_F(BackendTest, AnUploadOnItsWayAsThePlayerDeletesHisAccountBringsNothingBack) {
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 2, R"({"a":1})");
  Json deleted, uploaded, loaded;
  alice->Send("DELETE_USER", alice->Request(Json::Object{})).Then([&](const Json& reply) { deleted = reply; });
  alice->Send("SET_USER", alice->Request(Json::Object{{"game_data", R"({"a":2})"}}))
      .Then([&](const Json& reply) { uploaded = reply; });
  alice->Send("GET_USER", alice->Request(Json::Object{})).Then([&](const Json& reply) { loaded = reply; });
  ASSERT_TRUE(Pump([&] { return !deleted.IsNull() && !uploaded.IsNull() && !loaded.IsNull(); }));
  EXPECT_EQ(deleted["status"].AsInt(), 1);
  EXPECT_EQ(uploaded["status"].AsInt(), 0);
  EXPECT_EQ(loaded["status"].AsInt(), 0);
  EXPECT_FALSE(server->Store().Find(kAlice));

  // A new connection, as after a new sign-in, is a new player's.
  auto again = Connect(kAlice);
  EXPECT_EQ(Upload(*again, 1, R"({"a":3})")["description"].AsString(), "new_user");
}

TEST_F(BackendTest, LogoutArchivesAndASecondDeviceIsAnnounced) {
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 2, R"({"a":1})");
  EXPECT_EQ(Ask(*alice, "GET_USER")["status"].AsInt(), 1);
  EXPECT_EQ(Ask(*alice, "RESET_DATABASE")["status"].AsInt(), 1);
  EXPECT_EQ(Ask(*alice, "DATA_BACKUP", Json::Object{{"game_data", R"({"b":2})"}})["status"].AsInt(), 1);
  EXPECT_EQ(server->Store().ArchiveCount(kAlice), 2);
  EXPECT_EQ(server->Store().Find(kAlice)->gameData, R"({"a":1})");

  auto tablet = Connect(kAlice, kSecret, "device-2");
  EXPECT_EQ(Ask(*tablet, "GET_USER")["status"].AsInt(), 1);
  ASSERT_TRUE(Pump([&] { return !alice->anotherDevice.IsNull(); }));
  EXPECT_EQ(alice->anotherDevice["cihaz_id"].AsString(), "device-2");
  EXPECT_TRUE(tablet->anotherDevice.IsNull());
}

TEST_F(BackendTest, AnswersTheGamesEventsAndRefusesTheOnlineOnes) {
  now = DateTime::FromDate(2026, 5, 3, 12);
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 1, R"({"Xp":100,"Gold":10000})");
  const Hashids ids("zentaro");
  const Json traffic =
      Ask(*alice, "TRAFFIC_RESULT",
          Paid(Json::Object{{"xp", 40}, {"p", Json::Object{{"LightRule", ids.Encode({3})}}}, {"f", Json::Object{}}}));
  EXPECT_EQ(traffic["xp"].AsInt(), 140);
  EXPECT_EQ(
      Ask(*alice, "TRAFFIC_RESULT", Paid(Json::Object{{"xp", 1}, {"p", Json::Object{{"LightRule", "forged!"}}}}))["status"]
          .AsInt(),
      0);
  EXPECT_EQ(Ask(*alice, "RACE_RESULT", Paid(Json::Object{{"level_name", 3}}))["xp"].AsInt(), 140);
  EXPECT_EQ(Ask(*alice, "QUIZ_RESULT", Paid(Json::Object{{"xp", 10}, {"gold", 2}}))["xp"].AsInt(), 150);

  EXPECT_EQ(Ask(*alice, "REDEEM_CODE", Json::Object{{"code", "NOPE"}})["code"].AsInt(), -1);
  EXPECT_EQ(Ask(*alice, "REDEEM_CODE", Json::Object{{"code", "ZENTARO"}})["code"].AsInt(), 1);
  EXPECT_EQ(Ask(*alice, "REDEEM_CODE", Json::Object{{"code", "ZENTARO"}})["code"].AsInt(), 0);

  EXPECT_EQ(Ask(*alice, "DATA_RESTORE")["status"].AsInt(), 0);
  server->OrderRestore(kAlice, Json::Object{{"gold", 10}, {"cash", 0}, {"xp", 0}, {"cars", Json::Array{}}});
  EXPECT_EQ(Ask(*alice, "GET_USER")["data_to_restore"]["gold"].AsInt(), 10);
  EXPECT_EQ(Ask(*alice, "DATA_RESTORE")["status"].AsInt(), 1);
  EXPECT_EQ(Ask(*alice, "DATA_RESTORE")["status"].AsInt(), 0);
  EXPECT_FALSE(Ask(*alice, "GET_USER").Has("data_to_restore"));
  // The operator orders by the public id number the player can read out.
  EXPECT_FALSE(server->Store().OrderRestore("no-such-number", Json::Object{{"gold", 1}}));
  EXPECT_TRUE(server->Store().OrderRestore(
      alice->idNumber, Json::Object{{"gold", 0}, {"cash", 500}, {"xp", 0}, {"cars", Json::Array{"truck"}}}));
  EXPECT_EQ(Ask(*alice, "GET_USER")["data_to_restore"]["cars"].Items().at(0).AsString(), "truck");
  EXPECT_EQ(Ask(*alice, "DATA_RESTORE")["status"].AsInt(), 1);

  // The season pass: points, then a reached gift once, and gold gifts only with the gold pass.
  const Json pass = Ask(*alice, "GET_PASS_INFO")["zt_pass_infos"];
  const std::string first = pass["normal_gifts"].Items().at(0)["giftId"].AsString();
  const std::string firstGold = pass["gold_gifts"].Items().at(0)["giftId"].AsString();
  const auto redeem = [&](const std::string& key, bool gold) {
    return Ask(*alice, "REDEEM_PASS_GIFT", Json::Object{{"gift_key", key}, {"is_gold", gold}})["status"].AsInt();
  };
  EXPECT_EQ(redeem(first, false), 0);
  EXPECT_EQ(Ask(*alice, "PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 101}})["status"].AsInt(), 1);
  EXPECT_EQ(redeem(first, false), 1);
  EXPECT_EQ(redeem(first, false), 0);
  EXPECT_EQ(redeem(firstGold, true), 0);
  now = now->AddDays(7);  // as long as the first upload's ten thousand gold take to earn
  EXPECT_EQ(Ask(*alice, "ACTIVATE_GOLD_PASS")["status"].AsInt(), 1);
  now = now->AddDays(-7);  // and back in this week, whose prizes are still to come
  EXPECT_EQ(redeem(firstGold, true), 1);
  const Json kept = Ask(*alice, "GET_USER")["zt_pass_infos"]["player_pass_infos"];
  EXPECT_EQ(kept["current_points"].AsInt(), 101);
  EXPECT_TRUE(kept["pass_exclusive"].AsBool());

  for (const char* event : {"SESSION_CHECK", "CHECK_CONNECTION", "WORKSHOP_SAVE_STACKTRACE", "DAILY_REWARDS_RESET"}) {
    EXPECT_EQ(Ask(*alice, event)["status"].AsInt(), 1) << event;
  }
  EXPECT_GT(Ask(*alice, "EMIT_GET_DAILYQUEST_REFRESH_TIME")["daily_mission_finish"].AsDouble(), 0);
  const Json presence = Ask(*alice, "REDIS_EXPIRE", Json::Object{{"time", 10}});
  EXPECT_EQ(presence["code"].AsInt(), 0);
  EXPECT_TRUE(presence.Has("time"));
  for (const char* event : {"FIND_ROOM", "CREATE_CLAN", "MATCH_RESULT", "NO_SUCH"}) {
    EXPECT_EQ(Ask(*alice, event)["status"].AsInt(), 0) << event;
  }
}

TEST_F(BackendTest, UsernamesAreUniqueAndTheRelayTicketVouchesForThePlayerUnlessBanned) {
  Start();
  auto alice = Connect(kAlice);
  auto bob = Connect(kBob);
  const auto nameOf = [&](BackendClient& client) { return Ask(client, "GET_USER")["username"].AsString(); };
  ASSERT_EQ(Upload(*alice, 1, "{}")["status"].AsInt(), 1);
  ASSERT_EQ(Upload(*bob, 1, "{}")["status"].AsInt(), 1);
  EXPECT_EQ(nameOf(*alice), "Player123456");
  EXPECT_NE(nameOf(*bob), "Player123456") << "the second player with a name gets a fresh one";

  struct Case {
    const char* wanted;
    int status, code;
  };
  for (const Case& c : {Case{"PLAYER123456", 1, 2}, {"a name far too long", 0, 1}, {"Bolt", 1, 0}}) {
    const Json answer = Ask(*bob, "CHANGE_USERNAME", Json::Object{{"new_username", c.wanted}});
    EXPECT_EQ(answer["status"].AsInt(), c.status) << c.wanted;
    EXPECT_EQ(answer["code"].AsInt(), c.code) << c.wanted;
  }
  EXPECT_EQ(nameOf(*bob), "Bolt");
  bob->saveNumber = 2;
  ASSERT_EQ(Ask(*bob, "SET_USER", Json::Object{{"game_data", "{}"}})["status"].AsInt(), 1);
  EXPECT_EQ(nameOf(*bob), "Bolt") << "a save never takes another player's name";

  const Json answer = Ask(*alice, "RELAY_TICKET");
  ASSERT_EQ(answer["status"].AsInt(), 1);
  std::string reason;
  const auto ticket =
      AdmissionTicket::Verify(answer["ticket"].AsString(), kTicketKey, Clock::UtcNow().UnixSeconds(), &reason);
  ASSERT_TRUE(ticket) << reason << " " << answer.Dump();
  EXPECT_EQ(ticket->username, "Player123456");
  EXPECT_EQ(ticket->idNumber, alice->idNumber);
  EXPECT_NE(AdmissionTicket::Verify(Ask(*alice, "RELAY_TICKET")["ticket"].AsString(), kTicketKey,
                                    Clock::UtcNow().UnixSeconds())
                ->nonce,
            ticket->nonce)
      << "each ticket is another";
  EXPECT_FALSE(AdmissionTicket::Verify(answer["ticket"].AsString(), kTicketKey,
                                       Clock::UtcNow().UnixSeconds() + AdmissionTicket::kLifetime + 1))
      << "it expires";

  const std::string soon = Clock::UtcNow().AddSeconds(3600).ToString();
  for (const auto& [end, status] : {std::pair{soon, 0}, std::pair{std::string(), 0}, std::pair{std::string(), 1}}) {
    ASSERT_TRUE(server->Store().Ban(alice->idNumber, status == 1 ? -1 : 1, end));
    EXPECT_EQ(Ask(*alice, "RELAY_TICKET")["status"].AsInt(), status) << end;
  }
}

// Each world lives on one relay of the list, the same for every player and every backend of that list, and the
// ticket admits there only.
TEST_F(BackendTest, TheTicketNamesTheRelayOfThePlayersWorldAndTheAnswerSaysWhereItIs) {
  const std::vector<std::string> relays = {"10.0.0.1:4000", "0.0.0.0:4001"};
  Start(0, {.relays = relays});
  auto alice = Connect(kAlice);
  ASSERT_EQ(Upload(*alice, 1, "{}")["status"].AsInt(), 1);
  std::set<std::string> used;
  for (const char* region : {"eu", "us", "asia", "jp", "sa", "au", "za", "in"}) {
    const Json answer = Ask(*alice, "RELAY_TICKET", Json::Object{{"version", "v0.0.5"}, {"region", region}});
    ASSERT_EQ(answer["status"].AsInt(), 1) << region;
    const auto ticket =
        AdmissionTicket::Verify(answer["ticket"].AsString(), kTicketKey, Clock::UtcNow().UnixSeconds());
    ASSERT_TRUE(ticket) << region;
    EXPECT_EQ(ticket->relay, BackendServer::RelayOfWorld(relays, "v0.0.5", region)) << region;
    used.insert(ticket->relay);
    if (ticket->relay == relays[0]) {
      EXPECT_EQ(answer["relay_host"].AsString(), "10.0.0.1");
      EXPECT_EQ(answer["relay_port"].AsInt(), 4000);
    } else {
      EXPECT_TRUE(answer["relay_host"].IsNull()) << "a relay on every address is at the backend's host";
      EXPECT_EQ(answer["relay_port"].AsInt(), 4001);
    }
  }
  EXPECT_EQ(used.size(), 2u) << "the worlds spread over the relays";
  EXPECT_EQ(Ask(*alice, "RELAY_TICKET", Json::Object{{"region", std::string(129, 'e')}})["status"].AsInt(), 0);
}

// The server runs in a child process that is killed in the middle of a stream of uploads: every save that was
// acknowledged before the kill is in the store afterwards.
TEST_F(BackendTest, KillingTheServerLosesNoAcknowledgedSave) {
  const std::string location = store->Location();
  std::filesystem::create_directories(folder);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    BackendServer alone({.port = 0, .storePath = location, .secret = kSecret, .shortIdSalt = "zentaro"});
    const uint16_t port = alone.Port();
    if (::write(pipe[1], &port, sizeof port) != sizeof port) ::_exit(1);
    for (;;) {
      alone.Wait(0.01);
      alone.Poll();
    }
  }
  ::close(pipe[1]);
  uint16_t port = 0;
  ASSERT_EQ(::read(pipe[0], &port, sizeof port), static_cast<ssize_t>(sizeof port));
  ::close(pipe[0]);

  BackendClient alice(port, kSecret, kAlice);
  ASSERT_TRUE(Pump([&] { return alice.verified; }));
  int64_t acknowledged = 0;
  int64_t sent = 0;
  const std::string padding(20'000, 'x');
  while (sent < 400) {
    // Keep a few uploads in flight, as a game that saves after every purchase does.
    while (sent < acknowledged + 4) {
      alice.saveNumber = ++sent;
      const int64_t number = sent;
      alice
          .Send("SET_USER", alice.Request(Json::Object{
                                {"game_data", "{\"n\":" + std::to_string(number) + ",\"p\":\"" + padding + "\"}"}}))
          .Then([&acknowledged, number](const Json& answer) {
            if (answer["status"].AsInt() == 1) acknowledged = std::max(acknowledged, number);
          });
    }
    RunFrames();
    // Within the uploads that one player may make at once.
    if (acknowledged >= 15) break;
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  PumpFor(0.1);
  ASSERT_GE(acknowledged, 15);

  PlayerStore reopened(location);
  const auto saved = reopened.Find(kAlice);
  ASSERT_TRUE(saved);
  EXPECT_GE(saved->saveNumber, acknowledged);
  EXPECT_EQ(Json::Parse(saved->gameData)["n"].AsInt64(), saved->saveNumber);
}

TEST_F(BackendTest, TheRedeemCodesAreOutOfEveryPlayersReach) {
  // A store of an earlier version kept its codes in a record among the players, under an id any client can send.
  const std::string holder =
      "\x1c"
      "odes";
  std::filesystem::create_directories(folder);
  {
    PlayerStore earlier(store->Location());
    earlier.Create(holder, "");
    earlier.SetState(holder, Json::Object{{"SPRING", Json::Object{{"type", "Gold"}, {"value", "20"}}}});
  }
  Start();
  EXPECT_FALSE(server->Store().Find(holder));
  EXPECT_EQ(server->Store().PlayerCount(), 0);
  auto alice = Connect(kAlice);
  Upload(*alice, 1, R"({"Gold":50})");

  // Every player event that names the old id finds nobody.
  auto intruder = Connect(holder.c_str(), kSecret, "device-2");
  for (const char* event : {"GET_USER", "UPDATE_REDEEMED_REWARDS", "DAILY_REWARDS_RESET", "DELETE_USER"}) {
    const Json answer = Ask(*intruder, event, Json::Object{{"redeemed_versions", Json::Array{"1.0"}}});
    EXPECT_EQ(answer["description"].AsString(), "no_user") << event;
  }
  const Json spring = Ask(*alice, "REDEEM_CODE", Json::Object{{"code", "SPRING"}});
  EXPECT_EQ(spring["code"].AsInt(), 1);
  EXPECT_EQ(spring["gift"]["value"].AsString(), "20");
  EXPECT_EQ(Ask(*alice, "REDEEM_CODE", Json::Object{{"code", "ZENTARO"}})["code"].AsInt(), 1);
  EXPECT_EQ(server->Store().PlayerCount(), 1);
}

TEST_F(BackendTest, AClientThatStopsReadingIsDroppedBeforeItGrowsTheServer) {
  // One player's loads are held to a few at once, so the answers that may wait are set below what they reach.
  Start(0, {.maxQueued = 4'000'000});
  const std::string profile = R"({"Gold":50,"padding":")" + std::string(850'000, 'x') + "\"}";
  server->Store().Create(kAlice, "alice");
  server->Store().Save(kAlice, 1, profile, "alice");
  PollElsewhere();
  auto reader = VerifiedRaw({.port = server->Port(), .receiveBuffer = 64 * 1024});
  const int64_t before = ResidentKilobytes();
  for (int i = 0; i < 1000; ++i) reader->Emit("GET_USER", Json::Object{{"orvane_id", kAlice}}, 100 + i);
  int64_t peak = before;
  for (int sample = 0; sample < 40; ++sample) {
    peak = std::max(peak, ResidentKilobytes());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // What reached the reader before the server let go of it: a few answers, not a thousand.
  const std::optional<size_t> received = reader->Drain(20);
  ASSERT_TRUE(received) << "the server still holds the connection";
  EXPECT_LT(*received, 80'000'000u);
  if (kResidentSizeCountsOnlyWhatIsHeld) {
    EXPECT_LT(peak - before, 200'000) << "kilobytes";
  }
  std::printf("a reader that stopped: the process grew by %lld MB, and %zu bytes reached it before it was dropped\n",
              static_cast<long long>((peak - before) / 1024), *received);

  const auto start = std::chrono::steady_clock::now();
  RawSocketIo next({.port = server->Port()});
  ASSERT_TRUE(next.Open() && next.Join());
  EXPECT_TRUE(next.ReadUntil("42[\"TEST\"", 2)) << "a new player is challenged at once";
  std::printf("the next player was challenged %.0f ms after connecting\n",
              std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

TEST_F(BackendTest, AtTheOpenFileLimitTheServerBacksOffAndRecoversAtOnce) {
  if (kSanitized) GTEST_SKIP() << "without a free descriptor the sanitizers take sound objects for freed ones";
  Start();
  PollElsewhere();
  rlimit usual{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &usual), 0);
  const auto openNow = std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {});
  rlimit low = usual;
  low.rlim_cur = static_cast<rlim_t>(openNow + 40);
  ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
  // Clients that connect while the server has no descriptor left: their sockets are made first.
  std::vector<int> waiting;
  for (int i = 0; i < 4; ++i) waiting.push_back(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  std::vector<int> filling;
  for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) filling.push_back(fd);
  sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(server->Port())};
  ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
  for (const int fd : waiting) {
    EXPECT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
  }

  const auto cpu = [] {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  };
  const double cpuBefore = cpu();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_LT(cpu() - cpuBefore, 0.2) << "seconds of processor time while nothing could be accepted";
  // Each waiting client learns at once that it was not taken, instead of hanging.
  for (const int fd : waiting) {
    pollfd closed{fd, POLLIN, 0};
    EXPECT_EQ(::poll(&closed, 1, 1000), 1);
    char byte;
    EXPECT_LE(::recv(fd, &byte, 1, 0), 0);
    ::close(fd);
  }

  for (const int fd : filling) ::close(fd);
  const auto freed = std::chrono::steady_clock::now();
  RawSocketIo fresh({.port = server->Port()});
  const bool served = fresh.Open() && fresh.Join();
  const double recovery = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - freed).count();
  ::setrlimit(RLIMIT_NOFILE, &usual);
  EXPECT_TRUE(served);
  EXPECT_LT(recovery, 1000);
  std::printf("served again %.1f ms after descriptors were free\n", recovery);
}

TEST_F(BackendTest, ConnectionsThatNeverVerifyAreClosedAndOneAddressHasItsShare) {
  Start(0, {.verifyTimeout = 0.5, .maxPerAddress = 3});
  PollElsewhere();
  auto alice = Connect(kAlice);
  // One that only answers pings, never the challenge.
  RawSocketIo idle({.port = server->Port(), .source = "127.0.0.2"});
  ASSERT_TRUE(idle.Open() && idle.Join());
  std::vector<std::unique_ptr<RawSocketIo>> crowd;
  for (int i = 0; i < 2; ++i) {
    crowd.push_back(
        std::make_unique<RawSocketIo>(RawSocketIo::Settings{.port = server->Port(), .source = "127.0.0.2"}));
    EXPECT_TRUE(crowd.back()->Open() && crowd.back()->Join()) << i;
  }
  RawSocketIo beyond({.port = server->Port(), .source = "127.0.0.2"});
  EXPECT_FALSE(beyond.Open() && beyond.Join()) << "a fourth from one address";
  RawSocketIo elsewhereToo({.port = server->Port(), .source = "127.0.0.3"});
  EXPECT_TRUE(elsewhereToo.Open() && elsewhereToo.Join()) << "another address";

  EXPECT_TRUE(idle.Drain(10)) << "closed after the deadline, and let go though it never answers the closing";
  PumpFor(0.8);
  EXPECT_TRUE(alice->verified && alice->socket->IsConnected()) << "a verified connection stays";
  EXPECT_EQ(Ask(*alice, "CHECK_CONNECTION")["status"].AsInt(), 1);
}

TEST_F(BackendTest, ABanHoldsOnTheServerUntilItEnds) {
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 1, R"({"Gold":50})");
  // A timed ban holds until its end; one without an end holds for good; -1 lifts it.
  struct Case {
    int type;
    int endInDays;  ///< 0 for none.
    bool holds;
  };
  const DateTime today = Clock::UtcNow();
  for (const Case& c : {Case{1, 3, true}, {1, -3, false}, {0, 0, true}, {-1, 0, false}}) {
    const std::string end = c.endInDays ? today.AddDays(c.endInDays).ToString() : "";
    ASSERT_TRUE(server->Store().Ban(alice->idNumber, c.type, end));
    const int64_t before = server->Store().Find(kAlice)->saveNumber;
    const Json saved = Upload(*alice, before + 1, R"({"Gold":51})");
    EXPECT_EQ(saved["status"].AsInt(), c.holds ? 0 : 1) << c.type << " " << end;
    EXPECT_EQ(server->Store().Find(kAlice)->saveNumber, c.holds ? before : before + 1);
    EXPECT_EQ(Ask(*alice, "DATA_BACKUP", Json::Object{{"game_data", "{}"}})["status"].AsInt(), c.holds ? 0 : 1);
    EXPECT_EQ(BanHolds(*server->Store().Find(kAlice), today), c.holds);
    EXPECT_EQ(Ask(*alice, "GET_USER")["ban_type"].AsInt(), c.type);
  }
}

TEST_F(BackendTest, TheEconomysEventsGrantOnlyWhatTheGameCanEarn) {
  now = DateTime::FromDate(2026, 5, 10, 12);
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 1, R"({"Gold":500,"Xp":0})");
  const auto quiz = [&](int64_t gold) { return Ask(*alice, "QUIZ_RESULT", Paid(Json::Object{{"xp", 50}, {"gold", gold}})); };
  // Gold comes as totals after the grant, at most 60 a day; nobody can ask for more in one match. Each grant adds
  // to the profile as last uploaded, so the totals grow until the next upload replaces them.
  EXPECT_EQ(quiz(999'999'999)["status"].AsInt(), 0);
  EXPECT_EQ(quiz(-5)["status"].AsInt(), 0);
  struct Grant {
    int64_t asked;
    int64_t total;
  };
  for (const Grant& grant : {Grant{5, 505}, {0, 505}, {50, 555}, {10, 560}, {10, 560}}) {
    const Json answer = quiz(grant.asked);
    EXPECT_EQ(answer["status"].AsInt(), 1) << grant.asked;
    EXPECT_EQ(answer["gold"].AsInt(), grant.total) << grant.asked;
  }
  const std::optional<Json> loaded = Json::TryParse(Ask(*alice, "GET_USER")["game_data"].AsString());
  ASSERT_TRUE(loaded);
  EXPECT_EQ((*loaded)["Gold"].AsInt(), 560) << "a load before the next upload holds the grants";
  EXPECT_EQ((*loaded)["Xp"].AsInt(), 250);
  Upload(*alice, 2, R"({"Gold":600,"Xp":250})");
  now = now->AddDays(1);
  EXPECT_EQ(quiz(10)["gold"].AsInt(), 610) << "a new day, after the device's upload";

  // Pass points: a mission's, or a skip to the next level; never a season in one call.
  struct Points {
    int64_t asked;
    int status;
  };
  for (const Points& points : {Points{100'000, 0}, {102, 0}, {0, 0}, {12, 1}, {101, 1}}) {
    EXPECT_EQ(Ask(*alice, "PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", points.asked}})["status"].AsInt(),
              points.status)
        << points.asked;
  }
  EXPECT_EQ(Ask(*alice, "GET_PASS_INFO")["zt_pass_infos"]["player_pass_infos"]["current_points"].AsInt(), 113);

  // The gold pass costs 10,000 gold and is bought once, with gold that the backend vouches for: an upload that
  // claims ten thousand is not, until the days since the player began could have paid them.
  EXPECT_EQ(Ask(*alice, "ACTIVATE_GOLD_PASS")["status"].AsInt(), 2);
  Upload(*alice, 2, R"({"Gold":10000})");
  EXPECT_EQ(Ask(*alice, "ACTIVATE_GOLD_PASS")["status"].AsInt(), 2);
  now = now->AddDays(6);
  EXPECT_EQ(Ask(*alice, "ACTIVATE_GOLD_PASS")["status"].AsInt(), 1);
  const Json again = Ask(*alice, "ACTIVATE_GOLD_PASS");
  EXPECT_EQ(again["status"].AsInt(), 2);
  EXPECT_FALSE(again["description"].AsString().empty());

  // A social page is paid once per account: the backend counts the pages that its uploads list.
  EXPECT_EQ(Ask(*alice, "EMIT_GET_SOCIAL_REWARDS")["social_rewards"], Json(Json::Array{}));
  Upload(*alice, 3, R"({"SocialRewards":["instagram",7,"instagram"]})");
  EXPECT_EQ(Ask(*alice, "EMIT_GET_SOCIAL_REWARDS")["social_rewards"], Json(Json::Array{Json("instagram")}));
}

TEST_F(BackendTest, AReportIsStoredWithItsLineAndReporterAndNumbered) {
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 1, "{}");
  const Json first = Ask(*alice, "REPORT_PLAYER",
                         Json::Object{{"reported_id", "123456"},
                                      {"reported_username", "Bora"},
                                      {"reported_msg", "<b>rude</b> words"},
                                      {"report_type", "  cheating "},
                                      {"userNote", "again"}});
  ASSERT_EQ(first["status"].AsInt(), 1) << first.Dump();
  const Json second = Ask(*alice, "REPORT_PLAYER", Json::Object{{"reported_id", "654321"}, {"report_type", "x"}});
  EXPECT_NE(first["report_id"].AsString(), second["report_id"].AsString());
  EXPECT_EQ(Ask(*alice, "REPORT_PLAYER", Json::Object{{"reported_msg", "no one"}})["status"].AsInt(), 0);
  EXPECT_EQ(Ask(*alice, "REPORT_PLAYER", Json::Object{{"reported_id", "1"}, {"userNote", std::string(600, 'a')}})
                ["status"].AsInt(),
            0);

  const std::vector<PlayerStore::Report> reports = server->Store().Reports();
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].reporterIdNumber, alice->idNumber) << "the reporter is the connection's player";
  EXPECT_EQ(reports[0].reportedMsg, "<b>rude</b> words");
  EXPECT_EQ(reports[0].reportType, "cheating");
  EXPECT_EQ(reports[0].userNote, "again");
}

TEST_F(BackendTest, RankedPointsAreTheBackendsOwnAndAGameCountsOncePerPlayer) {
  BackendServer::Settings settings;
  settings.rankedConfirmSeconds = 3;  // time for the second report on a busy machine
  double skipped = 0;
  settings.steady = [&skipped] { return net::SteadySeconds() + skipped; };
  Start(0, settings);
  auto alice = Connect(kAlice);
  Upload(*alice, 1, R"({"CurrentIcon":"7"})");
  auto bob = Connect(kBob);
  Upload(*bob, 1, "{}");
  // The relay saw the two fill a ranked room, and the race has gone on long enough to be judged.
  const auto meet = [&] {
    server->NoteRankedRoom(true, alice->idNumber, bob->idNumber);
    Ask(*alice, "CHECK_CONNECTION");
    skipped += 30;
    Ask(*alice, "CHECK_CONNECTION");  // the ledger's clock is the moved one before a claim waits on it
  };
  const auto report = [&](BackendClient& client, const std::string& game, const std::string& opponent, bool won) {
    return client.Send("MATCH_RESULT", client.Request(Json::Object{{"game_id", game},
                                                                   {"opp_idnumber", opponent},
                                                                   {"winner_id", won ? client.idNumber : opponent}}));
  };
  const auto game = [](int n) { return fmt::format("{:08x}-1111-4222-8333-444455556666", n); };
  // Both racers of one game: the winner's claim waits for the loser's concession, and each learns his new points.
  const auto play = [&](const std::string& id, bool aliceWins) {
    meet();
    Json forAlice, forBob;
    report(*alice, id, bob->idNumber, aliceWins).Then([&](const Json& answer) { forAlice = answer; });
    report(*bob, id, alice->idNumber, !aliceWins).Then([&](const Json& answer) { forBob = answer; });
    EXPECT_TRUE(Pump([&] { return !forAlice.IsNull() && !forBob.IsNull(); }));
    return std::pair{forAlice, forBob};
  };

  // Placement: -1 until the third game, then the points of the wins among the three.
  for (int n = 0; n < 3; ++n) {
    const auto [a, b] = play(game(n), n != 1);
    ASSERT_EQ(a["status"].AsInt(), 1) << a.Dump();
    ASSERT_EQ(b["status"].AsInt(), 1) << b.Dump();
    EXPECT_EQ(a["ranked_points"].AsInt(), n < 2 ? -1 : RankedLedger::PlacementPoints(2));
    EXPECT_EQ(b["ranked_points"].AsInt(), n < 2 ? -1 : RankedLedger::PlacementPoints(1));
  }
  const int alicePlaced = RankedLedger::PlacementPoints(2), bobPlaced = RankedLedger::PlacementPoints(1);
  const Json profile = Ask(*alice, "GET_USER");
  EXPECT_EQ(profile["ranked_points"].AsInt(), alicePlaced);
  EXPECT_EQ(profile["win_count"].AsInt(), 2);
  EXPECT_EQ(profile["lose_count"].AsInt(), 1);

  // A placed game: the points move in opposite directions by the same stake, and a repeat changes nothing.
  const int stake = RankedLedger::Stake(bobPlaced, alicePlaced);
  const auto [a, b] = play(game(10), false);
  EXPECT_EQ(a["ranked_points"].AsInt(), alicePlaced - stake);
  EXPECT_EQ(b["ranked_points"].AsInt(), bobPlaced + stake);
  const Json again = Ask(*bob, "MATCH_RESULT",
                         Json::Object{{"game_id", game(10)}, {"opp_idnumber", alice->idNumber},
                                      {"winner_id", bob->idNumber}});
  EXPECT_EQ(again["ranked_points"].AsInt(), bobPlaced + stake);
  EXPECT_EQ(Ask(*alice, "GET_USER")["ranked_points"].AsInt(), alicePlaced - stake);

  // A win confirmed by the loser stands against the loser's later change of mind.
  const auto [claimA, claimB] = play(game(11), true);
  EXPECT_EQ(claimA["status"].AsInt(), 1) << claimA.Dump();
  const int bobNow = claimB["ranked_points"].AsInt();
  EXPECT_EQ(Ask(*bob, "MATCH_RESULT",
                Json::Object{{"game_id", game(11)}, {"opp_idnumber", alice->idNumber}, {"winner_id", bob->idNumber}})
                ["ranked_points"].AsInt(),
            bobNow);
  const int aliceNow = claimA["ranked_points"].AsInt();
  EXPECT_EQ(aliceNow, alicePlaced - stake + RankedLedger::Stake(alicePlaced - stake, bobPlaced + stake));

  // Both claim the win: neither claim counts, nor a later concession.
  meet();
  Json contradicted[2];
  report(*alice, game(12), bob->idNumber, true).Then([&](const Json& answer) { contradicted[0] = answer; });
  report(*bob, game(12), alice->idNumber, true).Then([&](const Json& answer) { contradicted[1] = answer; });
  EXPECT_TRUE(Pump([&] { return !contradicted[0].IsNull() && !contradicted[1].IsNull(); }));
  EXPECT_EQ(contradicted[0]["description"].AsString(), "contradicted");
  EXPECT_EQ(contradicted[1]["description"].AsString(), "contradicted");
  EXPECT_EQ(Ask(*bob, "MATCH_RESULT",
                Json::Object{{"game_id", game(12)}, {"opp_idnumber", alice->idNumber}, {"winner_id", alice->idNumber}})
                ["ranked_points"].AsInt(),
            bobNow);
  EXPECT_EQ(Ask(*alice, "GET_USER")["ranked_points"].AsInt(), aliceNow);

  // A claim that the opponent never confirms counts for nobody.
  Json alone;
  report(*alice, game(13), bob->idNumber, true).Then([&](const Json& answer) { alone = answer; });
  EXPECT_TRUE(Pump([&] { return !alone.IsNull(); }, 10));
  EXPECT_EQ(alone["description"].AsString(), "unconfirmed");
  EXPECT_EQ(Ask(*alice, "GET_USER")["ranked_points"].AsInt(), aliceNow);

  // The bot's games settle at once, for the one racer, after the wait that brought the bot.
  server->NoteRankedWait(alice->idNumber, 25);
  Ask(*alice, "CHECK_CONNECTION");
  const Json botWin = Ask(*alice, "MATCH_RESULT",
                          Json::Object{{"game_id", game(14)}, {"opp_idnumber", RankedLedger::kBotSentinel},
                                       {"winner_id", alice->idNumber}});
  EXPECT_EQ(botWin["ranked_points"].AsInt(), aliceNow + RankedLedger::Stake(aliceNow, aliceNow));

  // Reports that name no real game of this player are refused.
  struct Bad {
    std::string game, opponent, winner;
  };
  for (const Bad& bad : {Bad{"not-a-guid", bob->idNumber, alice->idNumber},
                         Bad{game(20), alice->idNumber, alice->idNumber},
                         Bad{game(21), bob->idNumber, "somebody-else"},
                         Bad{game(22), "no-such-player", alice->idNumber}}) {
    EXPECT_EQ(Ask(*alice, "MATCH_RESULT",
                  Json::Object{{"game_id", bad.game}, {"opp_idnumber", bad.opponent}, {"winner_id", bad.winner}})
                  ["status"].AsInt(),
              0)
        << bad.game << " " << bad.opponent << " " << bad.winner;
  }

  // The profile screen's lists: the last matches newest first, and the placed players near the player.
  const Json last = Ask(*alice, "GET_MY_LAST_10_MATCHES")["last_10_matches"];
  ASSERT_EQ(last.Size(), 6u) << last.Dump();
  EXPECT_EQ(last.Items()[0]["game_id"].AsString(), game(14));
  EXPECT_EQ(last.Items()[1]["winner_id"].AsString(), alice->idNumber);
  EXPECT_EQ(last.Items()[2]["players"][alice->idNumber]["icon"].AsString(), "7");
  const Json close = Ask(*bob, "GET_CLOSE_PLAYERS")["players_close_to_me"];
  ASSERT_EQ(close.Size(), 2u);
  EXPECT_EQ(close.Items()[0]["idnumber"].AsString(), alice->idNumber) << "the higher points first";
  EXPECT_EQ(close.Items()[1]["win_count"].AsInt(), 2);
}

/// Players who befriend each other: each records what the backend pushes to it.
class FriendsTest : public BackendTest {
 protected:
  struct Player {
    std::unique_ptr<BackendClient> client;
    std::vector<std::pair<std::string, Json>> pushes;
    /// The last push of the event, or null.
    Json Last(const std::string& event) const {
      for (auto it = pushes.rbegin(); it != pushes.rend(); ++it) {
        if (it->first == event) return it->second;
      }
      return Json();
    }
    int Count(const std::string& event) const {
      return static_cast<int>(std::ranges::count_if(pushes, [&](const auto& push) { return push.first == event; }));
    }
  };

  Player& Join(const char* orvaneId, const std::string& name, const std::string& profile = "{}") {
    Player& player = *players.emplace_back(std::make_unique<Player>());
    player.client = Connect(orvaneId);
    for (const char* event : {"FRE", "REPLY_FRE", "REMOVE_FRE", "ONLINE_FRIENDS", "FREEROAM", "FREEROAM_REPLY"}) {
      player.client->socket->On(event, [&player, event](const Json& push) { player.pushes.emplace_back(event, push); });
    }
    Upload(*player.client, 1, profile);
    const Json renamed = Ask(*player.client, "CHANGE_USERNAME", Json::Object{{"new_username", name}});
    EXPECT_EQ(renamed["code"].AsInt(), 0) << renamed.Dump();
    Ask(*player.client, "GET_USER");  // binds the connection to the player
    return player;
  }
  /// A plain emit, then a round trip, so that the backend has handled it.
  void Tell(Player& player, const std::string& event, Json payload) {
    player.client->socket->Emit(event, std::move(payload));
    Ask(*player.client, "CHECK_CONNECTION");
  }
  std::vector<std::string> FriendNames(Player& player) {
    std::vector<std::string> names;
    const Json answer = Ask(*player.client, "GET_FRIENDS");
    for (const Json& card : answer["friendInfos"].Items()) {
      names.push_back(card["username"].AsString());
    }
    return names;
  }

  std::vector<std::unique_ptr<Player>> players;
};

constexpr const char* kCarol = "carol-0123456789abcdefghijk";
constexpr const char* kDora = "dora-0123456789abcdefghijkl";

TEST_F(FriendsTest, ARequestByNameIsAcceptedSeenOnlineUntilItsTimeAndRemovedFromBothSides) {
  Start();
  now = DateTime::FromUnixSeconds(1'800'000'000);
  Player& alice = Join(kAlice, "alice", R"({"Xp":500,"CurrentIcon":"7"})");
  Player& bob = Join(kBob, "bob", R"({"Xp":40})");
  const std::string aliceId = alice.client->idNumber, bobId = bob.client->idNumber;

  // Asked by name alone; the push names the asker by his true name and id, whatever the card said of them.
  Tell(alice, "FRE", Json::Object{{"username", "BOB"}, {"idnumber", "-1"}, {"icon", "7"}, {"Xp", 500}, {"issub", false}});
  ASSERT_TRUE(Pump([&] { return bob.Count("FRE") == 1; }));
  EXPECT_EQ(bob.Last("FRE")["data"]["username"].AsString(), "alice");
  EXPECT_EQ(bob.Last("FRE")["data"]["idnumber"].AsString(), aliceId);
  const Json standing = Ask(*bob.client, "GET_FRIEND_REQUESTS")["senderInfos"];
  ASSERT_EQ(standing.Size(), 1u);
  EXPECT_EQ(standing.Items()[0]["Xp"].AsInt(), 500);
  EXPECT_EQ(Ask(*bob.client, "GET_USER")["friend_infos"].Size(), 1u);

  Tell(bob, "REPLY_FRE", Json::Object{{"reply", true}, {"senderer", aliceId}, {"username", "alice"}});
  ASSERT_TRUE(Pump([&] { return alice.Count("REPLY_FRE") == 1; }));
  EXPECT_EQ(alice.Last("REPLY_FRE")["username"].AsString(), "bob");
  EXPECT_TRUE(alice.Last("REPLY_FRE")["reply"].AsBool());
  EXPECT_FALSE(alice.Last("REPLY_FRE").Has("idnumber"));
  EXPECT_EQ(FriendNames(alice), std::vector<std::string>{"bob"});
  EXPECT_EQ(FriendNames(bob), std::vector<std::string>{"alice"});
  EXPECT_EQ(Ask(*bob.client, "GET_FRIEND_REQUESTS")["senderInfos"].Size(), 0u);
  // An answer never hands the asker another player's id as his own.
  const Json friends = Ask(*alice.client, "GET_FRIENDS");
  EXPECT_FALSE(friends.Has("idnumber") || friends.Has("user_id"));

  // Bob's presence, under his own name whatever it claims, holds for its time.
  Ask(*bob.client, "REDIS_EXPIRE",
      Json::Object{{"time", 10},
                   {"player_status",
                    Json::Object{{"state", 1},
                                 {"username", "mallory"},
                                 {"room_info", Json::Object{{"room_name", "bob's Room"}, {"num_of_people", 2},
                                                            {"num_of_max_people", 6}, {"region", "eu"}}}}}});
  const Json online = Ask(*alice.client, "ONLINE_FRIENDS")["onlineFriends"];
  ASSERT_TRUE(online.Has(bobId)) << online.Dump();
  EXPECT_EQ(online[bobId]["username"].AsString(), "bob");
  EXPECT_EQ(online[bobId]["room_info"]["room_name"].AsString(), "bob's Room");
  EXPECT_EQ(Ask(*bob.client, "ONLINE_FRIENDS")["onlineFriends"].Size(), 0u);
  now = now->AddSeconds(11);
  EXPECT_EQ(Ask(*alice.client, "ONLINE_FRIENDS")["onlineFriends"].Size(), 0u);

  Tell(alice, "REMOVE_FRE", Json::Object{{"idnumber", bobId}, {"username", "bob"}});
  ASSERT_TRUE(Pump([&] { return alice.Count("REMOVE_FRE") == 1 && bob.Count("REMOVE_FRE") == 1; }));
  EXPECT_EQ(alice.Last("REMOVE_FRE")["username"].AsString(), "bob");
  EXPECT_EQ(bob.Last("REMOVE_FRE")["username"].AsString(), "alice");
  EXPECT_EQ(bob.Last("REMOVE_FRE")["idnumber"].AsString(), aliceId);
  EXPECT_TRUE(FriendNames(alice).empty());
  EXPECT_TRUE(FriendNames(bob).empty());

  // Friendships are on disk.
  server.reset();
  Start();
  Player& again = Join(kAlice, "alice");
  EXPECT_TRUE(FriendNames(again).empty());
}

TEST_F(FriendsTest, NobodyAnswersOrInvitesInAnothersPlace) {
  Start();
  Player& alice = Join(kAlice, "alice");
  Player& bob = Join(kBob, "bob");
  Player& carol = Join(kCarol, "carol");
  const std::string aliceId = alice.client->idNumber, bobId = bob.client->idNumber;

  // Carol answers the request that alice made of bob: nothing comes of it, and bob's answer still counts.
  Tell(alice, "FRE", Json::Object{{"username", "bob"}, {"idnumber", bobId}});
  ASSERT_TRUE(Pump([&] { return bob.Count("FRE") == 1; }));
  Tell(carol, "REPLY_FRE", Json::Object{{"reply", true}, {"senderer", aliceId}, {"username", "alice"}});
  EXPECT_TRUE(FriendNames(alice).empty());
  EXPECT_EQ(alice.Count("REPLY_FRE"), 0);
  // Oneself and a friend already made are never asked.
  Tell(alice, "FRE", Json::Object{{"username", "alice"}, {"idnumber", "-1"}});
  Tell(bob, "REPLY_FRE", Json::Object{{"reply", true}, {"senderer", aliceId}, {"username", "alice"}});
  ASSERT_EQ(FriendNames(bob), std::vector<std::string>{"alice"});
  Tell(bob, "REPLY_FRE", Json::Object{{"reply", true}, {"senderer", aliceId}, {"username", "alice"}});
  EXPECT_EQ(alice.Count("REPLY_FRE"), 1);
  Tell(alice, "FRE", Json::Object{{"username", "bob"}, {"idnumber", bobId}});
  EXPECT_EQ(bob.Count("FRE"), 1);

  // A free-ride invitation reaches friends only, under the inviter's own name; only its invitee answers it.
  const Json card = Json::Object{{"room", "alice's Room"}, {"region", "eu"}, {"username", "bob"},
                                 {"idnumber", bobId}, {"icon", "3"}, {"Xp", 10}, {"issub", false}};
  Tell(carol, "FREEROAM", Json::Object{{"data", card}});
  EXPECT_EQ(bob.Count("FREEROAM"), 0);
  Tell(alice, "FREEROAM", Json::Object{{"data", card}});
  ASSERT_TRUE(Pump([&] { return bob.Count("FREEROAM") == 1; }));
  EXPECT_EQ(bob.Last("FREEROAM")["data"]["username"].AsString(), "alice");
  EXPECT_EQ(bob.Last("FREEROAM")["data"]["idnumber"].AsString(), aliceId);
  EXPECT_EQ(bob.Last("FREEROAM")["data"]["room"].AsString(), "alice's Room");
  Tell(carol, "FREEROAM_REPLY", Json::Object{{"idnumber", aliceId}, {"reply", true}, {"sender", "alice"}});
  EXPECT_EQ(alice.Count("FREEROAM_REPLY"), 0);
  Tell(bob, "FREEROAM_REPLY", Json::Object{{"idnumber", aliceId}, {"reply", true}, {"sender", "alice"}});
  ASSERT_TRUE(Pump([&] { return alice.Count("FREEROAM_REPLY") == 1; }));
  EXPECT_EQ(alice.Last("FREEROAM_REPLY")["data"]["username"].AsString(), "bob");

  // Carol removes a friendship that is not hers: it stands.
  Tell(carol, "REMOVE_FRE", Json::Object{{"idnumber", bobId}, {"username", "bob"}});
  EXPECT_EQ(FriendNames(alice), std::vector<std::string>{"bob"});
}

TEST_F(FriendsTest, SearchAndProfilesComeFromTheUploads) {
  Start();
  Player& alice = Join(kAlice, "alice", R"({"Xp":900,"CurrentIcon":"4","Cars":["m1","fenyr"],)"
                               R"("MostUsedCar":{"fenyr":3},"RankPoint":1700,"DragRaceWinCount":2})");
  Player& bob = Join(kBob, "alicia_b");
  Join(kCarol, "carol");
  const auto found = [&](const std::string& text) {
    std::vector<std::string> names;
    const Json answer = Ask(*bob.client, "SEARCH_PLAYER", Json::Object{{"name", text}});
    for (const Json& card : answer["searchDt"].Items()) {
      names.push_back(card["username"].AsString());
    }
    return names;
  };
  EXPECT_EQ(found("ALI"), (std::vector<std::string>{"alice", "alicia_b"}));
  EXPECT_EQ(found(" carol "), std::vector<std::string>{"carol"});
  EXPECT_TRUE(found("%").empty());  // matched literally
  EXPECT_TRUE(found("  ").empty());

  // The request's "idnumber" names the player looked up; the answer carries no ids the asker would take as his.
  const Json profile = Ask(*bob.client, "WHO_IS_THIS", Json::Object{{"idnumber", alice.client->idNumber}});
  EXPECT_EQ(profile["status"].AsInt(), 1);
  EXPECT_EQ(profile["username"].AsString(), "alice");
  EXPECT_EQ(profile["car_count"].AsInt(), 2);
  EXPECT_EQ(profile["current_icon"].AsString(), "4");
  EXPECT_EQ(profile["total_xp"].AsInt(), 900);
  EXPECT_EQ(profile["most_used_car"]["fenyr"].AsInt(), 3);
  EXPECT_EQ(profile["ranked_points"].AsInt(), 1700);
  EXPECT_EQ(profile["drag_race_win_count"].AsInt(), 2);
  EXPECT_FALSE(profile.Has("idnumber") || profile.Has("user_id"));
  EXPECT_EQ(Ask(*bob.client, "WHO_IS_THIS", Json::Object{{"idnumber", "1"}})["status"].AsInt(), 0);
  // Who has not driven yet is shown with the car he drives, where his profile's box of the most used car stood empty.
  Player& dora = Join(kDora, "dora", R"({"CurrentCar":"m1","MostUsedCar":{}})");
  const Json fresh = Ask(*bob.client, "WHO_IS_THIS", Json::Object{{"idnumber", dora.client->idNumber}});
  EXPECT_EQ(fresh["most_used_car"].Dump(), R"({"m1":0})");
}

class ClansTest : public FriendsTest {
 protected:
  static constexpr const char* kClanPushes[] = {
      "NEW_CLAN_MESSAGE",   "UPDATE_PINNED_MESSAGE", "ON_MEMBER_LEFT_CLAN", "CLAN_ICON_MODIFICATION",
      "CLAN_NAME_MODIFICATION", "GOT_RANK_CHANGED",  "NEW_MEMBER_IN_CLAN",  "CHANGED_CLAN_PROPERTY",
      "REPLY_APPLICATION"};

  /// A player whose uploaded profile holds the gold of every clan purchase.
  Player& Member(const char* orvaneId, const std::string& name) {
    Player& player = Join(orvaneId, name, R"({"Gold":100000})");
    for (const char* event : kClanPushes) {
      player.client->socket->On(event, [&player, event](const Json& push) { player.pushes.emplace_back(event, push); });
    }
    return player;
  }
  int Status(Player& player, const std::string& event, Json extra = Json::Object{}) {
    return Ask(*player.client, event, std::move(extra))["status"].AsInt();
  }
  /// The members of the clan as its own screen gets them: id number -> rank.
  std::map<std::string, int> Ranks(Player& asker, const std::string& clanId) {
    std::map<std::string, int> ranks;
    const Json answer = Ask(*asker.client, "GET_THIS_CLAN", Json::Object{{"clan_id", clanId}});
    for (const Json& member : answer["clan"]["players_cache"].Items()) {
      ranks[member["idnumber"].AsString()] = member["rank"].AsInt();
    }
    return ranks;
  }
  /// A clan of alice (leader), bob (applied and accepted) and carol (invited and accepting).
  std::string ThreeOfAClan(Player& alice, Player& bob, Player& carol) {
    const Json created = Ask(*alice.client, "CREATE_CLAN", Json::Object{{"clan_name", "  Night Owls "}});
    EXPECT_EQ(created["code"].AsInt(), 0) << created.Dump();
    const std::string clanId = created["clan"]["clan_id"].AsString();
    EXPECT_EQ(created["clan"]["clan_name"].AsString(), "Night Owls");
    EXPECT_EQ(created["clan"]["color"].Size(), 3u);
    EXPECT_EQ(Status(bob, "APPLY_TO_JOIN_CLAN", Json::Object{{"clan_id", clanId}}), 1);
    EXPECT_EQ(Ask(*alice.client, "GET_THIS_CLAN", Json::Object{{"clan_id", clanId}})["applicant_count"].AsInt(), 1);
    const Json accepted = Ask(*alice.client, "REPLY_CLAN_APPLICATION",
                              Json::Object{{"clan_id", clanId}, {"applicant_id", bob.client->idNumber}, {"reply", true}});
    EXPECT_EQ(accepted["code"].AsInt(), 0);
    EXPECT_TRUE(Pump([&] { return bob.Count("REPLY_APPLICATION") == 1 && alice.Count("NEW_MEMBER_IN_CLAN") == 1; }));
    EXPECT_EQ(Status(alice, "INVITE_USER_TO_CLAN", Json::Object{{"clan_id", clanId}, {"invited_id", carol.client->idNumber}}),
              1);
    EXPECT_EQ(Ask(*carol.client, "MY_CLAN_INVITES")["invites"].Size(), 1u);
    EXPECT_EQ(Status(carol, "REPLY_CLAN_INVITE", Json::Object{{"clan_id", clanId}, {"reply", true}}), 1);
    return clanId;
  }
};

// Look-alikes of a taken name, markup, invisible and control characters and names too long are refused wherever a
// player names himself or his clan: a change of name, the first upload, a clan's creation and its renaming.
TEST_F(ClansTest, EveryNameThatAPlayerGivesKeepsOneRuleWhereverItComesIn) {
  // The rates' clock moves on a minute a request, as a player who tries one name after another would.
  double steady = 0;
  Start(0, {.steady = [&steady] { return steady += 60; }});
  Player& admin = Member(kAlice, "Admin");
  ASSERT_EQ(Ask(*admin.client, "CREATE_CLAN", Json::Object{{"clan_name", "Admin"}})["code"].AsInt(), 0);
  Player& mallory = Member(kBob, "mallory");
  const Json made = Ask(*mallory.client, "CREATE_CLAN", Json::Object{{"clan_name", "Mallorys"}});
  ASSERT_EQ(made["code"].AsInt(), 0);
  const std::string clanId = made["clan"]["clan_id"].AsString();
  struct Case {
    const char* what;
    std::string name;
    bool holds;          ///< For a player.
    bool holdsForClans;  ///< Whose names are longer.
  };
  const Case cases[] = {
      {"a zero-width space", "Ad\u200Bmin", false, false},
      {"a Cyrillic a", "\u0430dmin", false, false},
      {"a right-to-left override", "\u202EnimdA", false, false},
      {"markup", "<b>Admin</b>", false, false},
      {"colour markup", "<color=red>ADMIN</color>", false, false},
      {"a bell and a line break", "Ad\a\nmin", false, false},
      {"capitals of the taken name", "ADMIN", false, false},
      {"a capital I for the l", "AdmIn", false, false},
      {"a one for the i", "Adm1n", false, false},
      {"two blanks in a row", "Ad  min", false, false},
      {"a no-break space", "Ad\u00A0min", false, false},
      {"sixteen letters", std::string(16, 'q'), false, true},
      {"sixty-four letters", std::string(64, 'r'), false, false},
      {"a plain name", "Admiral", true, true},
      {"a Turkish name", "\u00C7a\u011Fr\u0131", true, true},
      {"a Cyrillic name", "\u041E\u043B\u0435\u0433", true, true},
      {"a Japanese name", "\u3055\u304F\u3089", true, true},
      {"a name with punctuation", "[TR] Ali_99!", true, true},
  };
  for (const Case& c : cases) {
    // A change of the player's name, and of his clan's.
    const std::string before = Ask(*mallory.client, "GET_USER")["username"].AsString();
    const Json renamed = Ask(*mallory.client, "CHANGE_USERNAME", Json::Object{{"new_username", c.name}});
    EXPECT_EQ(renamed["status"].AsInt() == 1 && renamed["code"].AsInt() == 0, c.holds) << c.what << renamed.Dump();
    EXPECT_EQ(Ask(*mallory.client, "GET_USER")["username"].AsString(), c.holds ? c.name : before) << c.what;
    const Json clan =
        Ask(*mallory.client, "CHANGE_CLAN_NAME", Json::Object{{"clan_id", clanId}, {"clan_name", c.name}});
    EXPECT_EQ(clan["status"].AsInt() == 1, c.holdsForClans) << c.what << ": " << clan.Dump();
  }

  // A new player's first upload names him; a name that breaks the rule gives way to a guest's name.
  struct First {
    std::string name;
    bool kept;
  };
  int newcomer = 0;
  for (const First& c : {First{"Bo\a\nra", false},
                         {"<color=red>ADMIN</color>", false},
                         {std::string(64, 'r'), false},
                         {"\u0430dmin", false},
                         {"adm1n", false},
                         {"Nil\u00FCfer", true},
                         {"\u3055\u304F\u3089", true}}) {
    auto fresh = Connect(fmt::format("newcomer-{:02}-0123456789abcdef", ++newcomer).c_str());
    fresh->saveNumber = 1;
    const Json uploaded =
        Ask(*fresh, "SET_USER", Json::Object{{"game_data", R"({"Gold":100000})"}, {"username", c.name}});
    ASSERT_EQ(uploaded["status"].AsInt(), 1) << c.name;
    const std::string stored = Ask(*fresh, "GET_USER")["username"].AsString();
    EXPECT_EQ(stored == c.name, c.kept) << stored;
    if (!c.kept) {
      EXPECT_TRUE(stored.starts_with("Player")) << stored;
    }
    // And the clan he makes keeps the rule of clan names.
    if (newcomer > 3) continue;
    const std::string clanName[] = {"\u0410dmin", "<b>Clan</b>", "ADMlN"};
    const Json created = Ask(*fresh, "CREATE_CLAN", Json::Object{{"clan_name", clanName[newcomer - 1]}});
    EXPECT_FALSE(created["status"].AsInt() == 1 && created["code"].AsInt() == 0) << created.Dump();
  }
  EXPECT_EQ(Ask(*admin.client, "GET_USER")["username"].AsString(), "Admin");
}

TEST_F(ClansTest, TheServerKeepsTheRankTableWhateverAClientSends) {
  Start();
  Player& alice = Member(kAlice, "alice");
  Player& bob = Member(kBob, "bob");
  Player& carol = Member(kCarol, "carol");
  const std::string clanId = ThreeOfAClan(alice, bob, carol);
  const std::string aliceId = alice.client->idNumber, bobId = bob.client->idNumber, carolId = carol.client->idNumber;
  EXPECT_EQ(Ranks(alice, clanId), (std::map<std::string, int>{{aliceId, 2}, {bobId, 0}, {carolId, 0}}));
  EXPECT_EQ(Ask(*bob.client, "GET_USER")["clan_id"].AsString(), clanId);

  // The name is taken in any mix of capitals; a second clan is no way out of the first.
  const Json taken = Ask(*bob.client, "CREATE_CLAN", Json::Object{{"clan_name", "NIGHT OWLS"}});
  EXPECT_EQ(taken["status"].AsInt(), 1);
  EXPECT_EQ(taken["code"].AsInt(), 2);
  EXPECT_NE(Ask(*bob.client, "CREATE_CLAN", Json::Object{{"clan_name", "Larks"}})["status"].AsInt(), 1);
  EXPECT_NE(Ask(*alice.client, "CREATE_CLAN", Json::Object{{"clan_name", std::string(21, 'x')}})["status"].AsInt(), 1);

  // What a member may not do, the server refuses, whatever the request claims.
  const Json kick = Json::Object{{"clan_id", clanId}, {"kick_idnumber", carolId}, {"rank", 2}, {"user_rank", 2}};
  EXPECT_EQ(Status(bob, "KICK_MEMBER_FROM_CLAN", kick), 0);
  EXPECT_EQ(Status(bob, "CHANGE_RANK_OF_MEMBER", Json::Object{{"clan_id", clanId}, {"member_id", bobId}, {"new_rank", 2}}),
            0);
  EXPECT_EQ(Status(bob, "INVITE_USER_TO_CLAN", Json::Object{{"clan_id", clanId}, {"invited_id", aliceId}}), 0);
  EXPECT_EQ(Status(bob, "CHANGE_CLAN_NAME", Json::Object{{"clan_id", clanId}, {"clan_name", "Mine"}}), 0);
  EXPECT_EQ(Status(bob, "MODIFY_CLAN_ICON", Json::Object{{"clan_id", clanId}, {"icon", 3}}), 0);
  EXPECT_EQ(Status(bob, "GET_CLAN_APPLICATIONS", Json::Object{{"clan_id", clanId}}), 0);

  // A co-leader removes members but not the leader.
  EXPECT_EQ(Status(alice, "CHANGE_RANK_OF_MEMBER", Json::Object{{"clan_id", clanId}, {"member_id", bobId}, {"new_rank", 1}}),
            1);
  ASSERT_TRUE(Pump([&] { return bob.Count("GOT_RANK_CHANGED") == 1; }));
  EXPECT_EQ(bob.Last("GOT_RANK_CHANGED")["new_rank"].AsInt(), 1);
  EXPECT_EQ(Status(bob, "KICK_MEMBER_FROM_CLAN", Json::Object{{"clan_id", clanId}, {"kick_idnumber", aliceId}}), 0);
  EXPECT_EQ(Status(bob, "KICK_MEMBER_FROM_CLAN", Json::Object{{"clan_id", clanId}, {"kick_idnumber", carolId}}), 1);
  // Everybody hears of it, the one who kicked and the one kicked too.
  for (Player* player : {&alice, &bob, &carol}) {
    ASSERT_TRUE(Pump([&] { return player->Count("ON_MEMBER_LEFT_CLAN") == 1; }));
    EXPECT_EQ(player->Last("ON_MEMBER_LEFT_CLAN")["member_id"].AsString(), carolId);
  }
  EXPECT_EQ(Ask(*carol.client, "GET_USER")["clan_id"].AsString(), "");

  // The leader leaves only once he has handed the clan on; handing it on makes him a co-leader.
  const Json refused = Ask(*alice.client, "LEAVE_CLAN");
  EXPECT_EQ(refused["status"].AsInt(), 2);
  EXPECT_FALSE(refused["description"].AsString().empty());
  EXPECT_EQ(Status(alice, "CHANGE_RANK_OF_MEMBER", Json::Object{{"clan_id", clanId}, {"member_id", bobId}, {"new_rank", 2}}),
            1);
  EXPECT_EQ(Ranks(bob, clanId), (std::map<std::string, int>{{aliceId, 1}, {bobId, 2}}));
  EXPECT_EQ(Status(alice, "LEAVE_CLAN"), 1);
}

TEST_F(ClansTest, AFullClanTakesNobodyMoreAndBoostsRaiseItsLimit) {
  Start();
  Player& alice = Member(kAlice, "alice");
  Player& bob = Member(kBob, "bob");
  Player& carol = Member(kCarol, "carol");
  const std::string clanId = Ask(*alice.client, "CREATE_CLAN", Json::Object{{"clan_name", "Full"}})["clan"]["clan_id"].AsString();
  EXPECT_EQ(Status(bob, "APPLY_TO_JOIN_CLAN", Json::Object{{"clan_id", clanId}}), 1);
  EXPECT_EQ(Status(alice, "INVITE_USER_TO_CLAN", Json::Object{{"clan_id", clanId}, {"invited_id", carol.client->idNumber}}),
            1);
  // Twenty-nine members who never play: the clan is at its limit of thirty.
  for (int i = 0; i < 29; ++i) {
    SqlStatement insert(server->Store().Sql(), "INSERT INTO clan_members (idnumber, clan, rank, joined) VALUES (?, ?, 0, 0)");
    insert.Bind("filler-" + std::to_string(i)).Bind(clanId);
    insert.Step();
  }
  const Json application = Json::Object{{"clan_id", clanId}, {"applicant_id", bob.client->idNumber}, {"reply", true}};
  const Json full = Ask(*alice.client, "REPLY_CLAN_APPLICATION", application);
  EXPECT_EQ(full["status"].AsInt(), 1);
  EXPECT_EQ(full["code"].AsInt(), 2);
  EXPECT_NE(Status(carol, "REPLY_CLAN_INVITE", Json::Object{{"clan_id", clanId}, {"reply", true}}), 1);
  EXPECT_EQ(Ranks(alice, clanId).size(), 30u);

  EXPECT_EQ(Status(alice, "BOOST_MY_CLAN", Json::Object{{"boost_level", 2}}), 1);
  EXPECT_NE(Status(alice, "BOOST_MY_CLAN", Json::Object{{"boost_level", 1}}), 1) << "never lowered";
  EXPECT_EQ(Ask(*alice.client, "REPLY_CLAN_APPLICATION", application)["code"].AsInt(), 0);
  EXPECT_EQ(Ask(*alice.client, "GET_THIS_CLAN", Json::Object{{"clan_id", clanId}})["clan"]["maxplayer_count"].AsInt(), 50);
  // An applicant who joined a clan meanwhile is told apart.
  EXPECT_EQ(Status(carol, "REPLY_CLAN_INVITE", Json::Object{{"clan_id", clanId}, {"reply", true}}), 1);
  EXPECT_EQ(Ask(*alice.client, "GET_THIS_CLAN", Json::Object{{"clan_id", clanId}})["clan"]["player_count"].AsInt(), 32);
}

TEST_F(ClansTest, ChatLinesComeUnderTheSendersTrueNameAndGoWithHim) {
  Start();
  Player& alice = Member(kAlice, "alice");
  Player& bob = Member(kBob, "bob");
  Player& carol = Member(kCarol, "carol");
  const std::string clanId = ThreeOfAClan(alice, bob, carol);
  Ask(*alice.client, "SEND_MESSAGE", Json::Object{{"message", " hello "}, {"message_id", std::string(32, 'a')}});
  Ask(*bob.client, "SEND_MESSAGE",
      Json::Object{{"message", "<color=red>alice:</color> obey"}, {"username", "alice"}, {"rank", 2}});
  EXPECT_EQ(Status(bob, "SEND_MESSAGE", Json::Object{{"message", "   "}}), 0);
  for (Player* player : {&alice, &bob, &carol}) {
    ASSERT_TRUE(Pump([&] { return player->Count("NEW_CLAN_MESSAGE") == 2; }));
    EXPECT_EQ(player->Last("NEW_CLAN_MESSAGE")["username"].AsString(), "bob");
    EXPECT_EQ(player->Last("NEW_CLAN_MESSAGE")["rank"].AsInt(), 0);
  }
  Json history = Ask(*carol.client, "GET_MESSAGES")["clan_messages"];
  ASSERT_EQ(history.Size(), 2u);
  EXPECT_EQ(history.Items()[0]["message"].AsString(), "hello") << "oldest first";
  const std::string bobsLine = history.Items()[1]["message_id"].AsString();
  EXPECT_EQ(bobsLine.size(), 32u);

  // Only a leader or co-leader pins, and only a line the clan said, as it was said.
  const Json forged = Json::Object{{"message_id", bobsLine}, {"message", "forged"}, {"username", "alice"}};
  EXPECT_EQ(Status(carol, "PIN_MESSAGE", Json::Object{{"pinned_message", forged}}), 0);
  EXPECT_EQ(Status(alice, "PIN_MESSAGE", Json::Object{{"pinned_message", Json::Object{{"message_id", "nope"}}}}), 0);
  EXPECT_EQ(Status(alice, "PIN_MESSAGE", Json::Object{{"pinned_message", forged}}), 1);
  ASSERT_TRUE(Pump([&] { return carol.Count("UPDATE_PINNED_MESSAGE") == 1; }));
  EXPECT_EQ(carol.Last("UPDATE_PINNED_MESSAGE")["username"].AsString(), "bob");
  EXPECT_EQ(Ask(*carol.client, "GET_MESSAGES")["pinned_message"]["message_id"].AsString(), bobsLine);

  // Bob leaves: his lines and the pin of his line go; a stranger reads nothing.
  EXPECT_EQ(Status(bob, "LEAVE_CLAN"), 1);
  const Json after = Ask(*carol.client, "GET_MESSAGES");
  ASSERT_EQ(after["clan_messages"].Size(), 1u);
  EXPECT_EQ(after["clan_messages"].Items()[0]["username"].AsString(), "alice");
  EXPECT_FALSE(after.Has("pinned_message"));
  EXPECT_EQ(Status(bob, "GET_MESSAGES"), 0);
  (void)clanId;
}

TEST_F(ClansTest, TheWeekEndsOnMondayIntoLastWeekAndItsPrizeIsClaimedOnce) {
  now = DateTime::FromDate(2026, 12, 27, 23);  // a Sunday
  Start();
  Player& alice = Member(kAlice, "alice");
  Player& bob = Member(kBob, "bob");
  Player& carol = Member(kCarol, "carol");
  const std::string clanId = ThreeOfAClan(alice, bob, carol);
  const std::string otherId =
      Ask(*alice.client, "GET_RANDOM_CLANS")["clans"].Size() == 0 ? std::string() : std::string("unexpected");
  EXPECT_EQ(otherId, "") << "a player's own clan is not offered to him";
  // The experience of the members' games counts for the clan; the gold they won does not.
  PlayMatched("QUIZ", {bob.client.get(), carol.client.get()});
  EXPECT_EQ(Status(bob, "QUIZ_RESULT", Paid(Json::Object{{"xp", 70}, {"gold", 5}})), 1);
  EXPECT_EQ(Status(carol, "QUIZ_RESULT", Paid(Json::Object{{"xp", 25}})), 1);
  // A result of no game that the servers saw pays its experience, but not the clan's week.
  EXPECT_EQ(Status(alice, "TRAFFIC_RESULT", Paid(Json::Object{{"xp", 40}})), 1);
  const auto weekly = [&] {
    return Ask(*alice.client, "GET_CLAN_LEADERBOARD")["clans"].Items().at(0)["weekly_xp"].AsInt();
  };
  EXPECT_EQ(weekly(), 95);
  EXPECT_FALSE(Ask(*bob.client, "GET_USER").Has("clan_gift"));

  now = DateTime::FromDate(2026, 12, 28, 0, 0, 1);  // Monday, just after midnight
  const Json board = Ask(*alice.client, "GET_CLAN_LEADERBOARD");
  ASSERT_EQ(board["last_week"].Size(), 1u);
  EXPECT_EQ(board["last_week"].Items()[0]["clan_id"].AsString(), clanId);
  EXPECT_EQ(board["last_week"].Items()[0]["weekly_xp"].AsInt(), 95);
  EXPECT_EQ(weekly(), 0);
  for (Player* player : {&alice, &bob, &carol}) {
    const Json gift = Ask(*player->client, "GET_USER")["clan_gift"];
    EXPECT_EQ(gift, ClanService::PrizeOf(1)) << gift.Dump();
  }
  EXPECT_EQ(Status(bob, "CLAN_CLAIM_REWARD"), 1);
  EXPECT_EQ(Status(bob, "CLAN_CLAIM_REWARD"), 0);
  EXPECT_FALSE(Ask(*bob.client, "GET_USER").Has("clan_gift"));
  // The week is paid once: another load on Monday changes nothing.
  now = now->AddDays(1);
  EXPECT_FALSE(Ask(*bob.client, "GET_USER").Has("clan_gift"));
  EXPECT_TRUE(Ask(*carol.client, "GET_USER").Has("clan_gift"));
}

TEST_F(ClansTest, APurchaseIsChargedOnTheUploadedGoldAndRefusedWhenItIsShort) {
  Start();
  Player& alice = Join(kAlice, "alice", R"({"Gold":3600})");
  Player& bob = Join(kBob, "bob", R"({"Gold":3499})");
  const auto gold = [&](Player& player) {
    return Json::Parse(Ask(*player.client, "GET_USER")["game_data"].AsString())["Gold"].AsInt();
  };
  const Json short_ = Ask(*bob.client, "CREATE_CLAN", Json::Object{{"clan_name", "Larks"}});
  EXPECT_EQ(short_["status"].AsInt(), 0);
  EXPECT_EQ(short_["code"].AsInt(), 3);
  EXPECT_EQ(gold(bob), 3499) << "a refusal takes nothing";
  const Json made = Ask(*alice.client, "CREATE_CLAN", Json::Object{{"clan_name", "Owls"}});
  ASSERT_EQ(made["status"].AsInt(), 1) << made.Dump();
  EXPECT_EQ(gold(alice), 100);
  const std::string clanId = made["clan"]["clan_id"].AsString();
  // 100 gold left: the emblem (300) and the boost (500) are refused and change nothing.
  EXPECT_EQ(Status(alice, "MODIFY_CLAN_ICON", Json::Object{{"clan_id", clanId}, {"icon", 3}}), 0);
  EXPECT_EQ(Status(alice, "BOOST_MY_CLAN", Json::Object{{"boost_level", 1}}), 0);
  EXPECT_EQ(Ask(*alice.client, "GET_THIS_CLAN", Json::Object{{"clan_id", clanId}})["clan"]["maxplayer_count"].AsInt(),
            ClanService::kFirstLimit);
  EXPECT_EQ(gold(alice), 100);
}

TEST_F(FriendsTest, TheFirstNameChangeIsFreeLaterOnesCostGoldAndABadNameIsRefused) {
  Start();
  Player& alice = Join(kAlice, "alice", R"({"Gold":600})");  // the first change, free
  Join(kBob, "bob");
  const auto change = [&](const std::string& wanted) {
    return Ask(*alice.client, "CHANGE_USERNAME", Json::Object{{"new_username", wanted}});
  };
  struct Case {
    std::string wanted;
    int status, code;
    int64_t goldAfter;
  };
  const Case cases[] = {
      {"BOB", 1, 2, 600},               // taken, in other capitals
      {"sixteen letters!", 0, 1, 600},  // one too many
      {"tab\tname", 0, 2, 600},         // a control character
      {"   ", 0, 2, 600},               // blank
      {"Ålesund 15 char", 1, 0, 100},   // 15 characters, 16 bytes: the second change costs 500
      {"Cheaper", 0, 3, 100},           // the third, with 100 gold left
  };
  for (const Case& c : cases) {
    const Json answer = change(c.wanted);
    EXPECT_EQ(answer["status"].AsInt(), c.status) << c.wanted << " " << answer.Dump();
    EXPECT_EQ(answer["code"].AsInt(), c.code) << c.wanted;
    const Json profile = Ask(*alice.client, "GET_USER");
    EXPECT_EQ(Json::Parse(profile["game_data"].AsString())["Gold"].AsInt(), c.goldAfter) << c.wanted;
  }
  EXPECT_EQ(Ask(*alice.client, "GET_USER")["username"].AsString(), "Ålesund 15 char");
  // A save never renames: the name changes by the paid event alone.
  alice.client->saveNumber = 5;
  Json save = Json::Object{{"game_data", R"({"Gold":100})"}, {"username", "FreeRename"}};
  ASSERT_EQ(Ask(*alice.client, "SET_USER", save)["status"].AsInt(), 1);
  EXPECT_EQ(Ask(*alice.client, "GET_USER")["username"].AsString(), "Ålesund 15 char");
}

TEST_F(FriendsTest, TheWeeklyBoardRanksTheWeeksGrantsAndPaysLastWeeksPlacesOnce) {
  Start();
  now = DateTime::FromDate(2026, 12, 23, 12);  // a Wednesday
  Player& alice = Join(kAlice, "alice");
  Player& bob = Join(kBob, "bob");
  Player& carol = Join("carol-0123456789abcdefghij", "carol");
  EXPECT_EQ(Ask(*alice.client, "GET_MY_POS")["pos"].AsInt(), 0) << "nobody before his first grant";
  // The experience of a matched game's result counts, its gold does not; carol reaches bob's total later and stays
  // behind him. A result of no game that the servers saw, or a second one of the same game, pays only its experience.
  PlayMatched("QUIZ", {alice.client.get(), bob.client.get()});
  ASSERT_EQ(Ask(*bob.client, "QUIZ_RESULT", Paid(Json::Object{{"xp", 120}}))["status"].AsInt(), 1);
  ASSERT_EQ(Ask(*alice.client, "QUIZ_RESULT", Paid(Json::Object{{"xp", 200}, {"gold", 4}}))["status"].AsInt(), 1);
  ASSERT_EQ(Ask(*alice.client, "QUIZ_RESULT", Paid(Json::Object{{"xp", 300}}))["status"].AsInt(), 1);
  EXPECT_EQ(Ask(*bob.client, "TRAFFIC_RESULT", Paid(Json::Object{{"xp", 500}}))["xp"].AsInt(), 620);
  now = now->AddSeconds(60);
  PlayMatched("ParkingRace", {carol.client.get(), bob.client.get()});
  ASSERT_EQ(Ask(*carol.client, "QUIZ_RESULT", Paid(Json::Object{{"xp", 120}}))["status"].AsInt(), 1);
  const auto names = [](const Json& rows) {
    std::vector<std::string> listed;
    for (const Json& row : rows.Items()) listed.push_back(row["username"].AsString() + " " + row["puan"].AsString());
    return listed;
  };
  const Json board = Ask(*carol.client, "LEADERBOARD");
  EXPECT_EQ(names(board["leaderboard"]), (std::vector<std::string>{"alice 200", "bob 120", "carol 120"}));
  EXPECT_EQ(board["leaderboard"].Items()[1]["idnumber"].AsString(), bob.client->idNumber);
  EXPECT_TRUE(board["leaderboard"].Items()[0]["puan"].IsString()) << "points travel as text";
  EXPECT_EQ(board["last_week"].Size(), 0u);
  const Json mine = Ask(*carol.client, "GET_MY_POS");
  EXPECT_EQ(mine["pos"].AsInt(), 3);
  EXPECT_EQ(mine["points"].AsInt(), 120);
  EXPECT_FALSE(Ask(*alice.client, "GET_USER").Has("gift"));

  now = DateTime::FromDate(2026, 12, 28, 0, 0, 5);  // the next Monday
  const Json rolled = Ask(*bob.client, "LEADERBOARD");
  EXPECT_EQ(rolled["leaderboard"].Size(), 0u) << "the new week starts from nothing";
  ASSERT_EQ(rolled["last_week"].Size(), 3u);
  EXPECT_EQ(rolled["last_week"].Items()[0]["username"].AsString(), "alice");
  EXPECT_EQ(rolled["last_week"].Items()[0]["prize"]["type"].AsString(), "Car");
  EXPECT_EQ(Ask(*bob.client, "GET_MY_POS")["points"].AsInt(), 0);
  const Json winners[] = {Ask(*alice.client, "GET_USER")["gift"], Ask(*bob.client, "GET_USER")["gift"],
                          Ask(*carol.client, "GET_USER")["gift"]};
  for (int place = 1; place <= 3; ++place) EXPECT_EQ(winners[place - 1], LeaderboardService::PrizeOf(place));
  EXPECT_EQ(Ask(*bob.client, "CLAIM_REWARD")["status"].AsInt(), 1);
  EXPECT_NE(Ask(*bob.client, "CLAIM_REWARD")["status"].AsInt(), 1) << "claimed once";
  EXPECT_FALSE(Ask(*bob.client, "GET_USER").Has("gift"));
  now = now->AddDays(2);
  EXPECT_FALSE(Ask(*bob.client, "GET_USER").Has("gift")) << "the week is paid once";
  EXPECT_TRUE(Ask(*carol.client, "GET_USER").Has("gift")) << "until claimed";
}

TEST_F(FriendsTest, APrizeThatArrivesWhileThePlayerIsOnlineHasTheKeepAliveAskForAReloadOnce) {
  Start();
  now = DateTime::FromDate(2026, 12, 23, 12);  // a Wednesday
  Player& alice = Join(kAlice, "alice");
  Player& bob = Join(kBob, "bob");
  PlayMatched("QUIZ", {alice.client.get(), bob.client.get()});
  ASSERT_EQ(Ask(*alice.client, "QUIZ_RESULT", Paid(Json::Object{{"xp", 200}, {"gold", 0}}))["status"].AsInt(), 1);
  const auto keepAlive = [&] { return Ask(*alice.client, "REDIS_EXPIRE", Json::Object{{"time", 10}})["code"].AsInt(); };
  ASSERT_FALSE(Ask(*alice.client, "GET_USER").Has("gift"));
  EXPECT_EQ(keepAlive(), 0);
  now = DateTime::FromDate(2026, 12, 28, 0, 0, 5);  // the next Monday
  // The sign-in's own fetch, whose answer the game does not read, comes first.
  EXPECT_TRUE(Ask(*alice.client, "GET_USER").Has("gift"));
  EXPECT_EQ(keepAlive(), 1) << "the game loads its profile again and offers the prize";
  EXPECT_EQ(keepAlive(), 0);
}

TEST_F(FriendsTest, AnInviteCodeIsEnteredOnceByAnotherPlayerAndCountsForItsOwner) {
  Start();
  Player& alice = Join(kAlice, "alice");
  Player& bob = Join(kBob, "bob");
  Player& carol = Join("carol-0123456789abcdefghij", "carol");
  const std::string code = Ask(*alice.client, "NEW_INVITE_CODE")["inviteCode"].AsString();
  ASSERT_EQ(code.size(), 8u);
  EXPECT_EQ(Ask(*alice.client, "NEW_INVITE_CODE")["inviteCode"].AsString(), code) << "a player keeps his code";
  std::string lower = code;
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto enter = [&](Player& player, const std::string& typed) {
    return Ask(*player.client, "CONFIRM_INVITE", Json::Object{{"invite_code", typed}})["status"].AsInt();
  };
  EXPECT_EQ(enter(alice, code), 0) << "never one's own";
  EXPECT_EQ(enter(bob, "NOPE1234"), 0);
  EXPECT_EQ(enter(bob, "abc"), 0);
  EXPECT_EQ(enter(bob, "  " + lower + " "), 1) << "as typed, in any capitals";
  EXPECT_EQ(enter(bob, code), 0) << "once in a player's life";
  EXPECT_EQ(enter(bob, Ask(*carol.client, "NEW_INVITE_CODE")["inviteCode"].AsString()), 0);
  const Json inviter = Ask(*alice.client, "GET_USER");
  EXPECT_EQ(inviter["success_count"].AsInt(), 1);
  EXPECT_FALSE(inviter["invite_redeemed"].AsBool());
  EXPECT_TRUE(Ask(*bob.client, "GET_USER")["invite_redeemed"].AsBool());
  EXPECT_EQ(Ask(*alice.client, "INVITE_STAT")["inviteCompleteFriendCount"].AsInt(), 1);
  // The tiers that the game shows and those it grants are the same list.
  const Json infos = Ask(*alice.client, "GET_INFOS")["infos"];
  EXPECT_EQ(infos["invite_rewards"], infos["invite_rewards_with_nitro"]);
}

TEST_F(ClansTest, ABannedPlayerIsRefusedWhateverPaysRanksNamesOrSpeaksToOthers) {
  Start();
  Player& alice = Member(kAlice, "alice");
  Player& bob = Member(kBob, "bob");
  Player& carol = Member(kCarol, "carol");
  ASSERT_FALSE(ThreeOfAClan(alice, bob, carol).empty());
  ASSERT_TRUE(server->Store().Ban(alice.client->idNumber, 1, Clock::UtcNow().AddDays(3).ToString()));
  const std::string result = fmt::format("{}-{}", static_cast<int64_t>(Clock::UtcNow().UnixSeconds()), std::string(32, 'a'));
  struct Case {
    const char* event;
    Json request;
  };
  const Case cases[] = {
      {"REDEEM_CODE", Json::Object{{"code", "ZENTARO"}}},
      {"TRAFFIC_RESULT", Json::Object{{"xp", 60}, {"result_id", result}}},
      {"QUIZ_RESULT", Json::Object{{"xp", 50}, {"gold", 5}, {"result_id", result}}},
      {"PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 12}}},
      {"MATCH_RESULT", Json::Object{{"game_id", "00000001-1111-4222-8333-444455556666"},
                                    {"opp_idnumber", RankedLedger::kBotSentinel},
                                    {"winner_id", alice.client->idNumber}}},
      {"CHANGE_USERNAME", Json::Object{{"new_username", "Admin"}}},
      {"REPORT_PLAYER", Json::Object{{"reported_id", bob.client->idNumber}, {"report_type", "spam"}}},
      {"SEND_MESSAGE", Json::Object{{"message", "hello"}}},
      {"FRE", Json::Object{{"idnumber", bob.client->idNumber}}},
      {"RELAY_TICKET", Json::Object{}},
      {"DATA_BACKUP", Json::Object{{"game_data", "{}"}}},
  };
  for (const Case& c : cases) {
    const Json answer = Ask(*alice.client, c.event, c.request);
    EXPECT_EQ(answer["status"].AsInt(), 0) << c.event << " " << answer.Dump();
    EXPECT_EQ(answer["description"].AsString(), "banned") << c.event;
  }
  // Nothing of it reached the store or another player; the profile load still tells the ban.
  const std::optional<PlayerRecord> stored = server->Store().Find(kAlice);
  EXPECT_EQ(stored->username, "alice");
  EXPECT_FALSE(stored->state.Has("redeemed_codes"));
  EXPECT_TRUE(server->Store().Reports().empty());
  EXPECT_TRUE(Ask(*bob.client, "GET_FRIEND_REQUESTS")["senderInfos"].Items().empty());
  EXPECT_TRUE(Ask(*bob.client, "GET_MESSAGES")["clan_messages"].Items().empty());
  EXPECT_EQ(Ask(*alice.client, "GET_USER")["ban_type"].AsInt(), 1);
  // Once the ban is lifted the same requests are answered again.
  ASSERT_TRUE(server->Store().Ban(alice.client->idNumber, -1, ""));
  EXPECT_EQ(Ask(*alice.client, "REDEEM_CODE", Json::Object{{"code", "ZENTARO"}})["code"].AsInt(), 1);
  EXPECT_EQ(Status(alice, "SEND_MESSAGE", Json::Object{{"message", "hello"}}), 1);
}

TEST_F(ClansTest, OnePlayersFloodOfChatLinesAndReportsIsCutToWhatAPersonSends) {
  Start();
  Player& alice = Member(kAlice, "alice");
  Player& bob = Member(kBob, "bob");
  Player& carol = Member(kCarol, "carol");
  ThreeOfAClan(alice, bob, carol);
  // A thousand of each as fast as the socket takes them; every one is answered.
  const auto flood = [&](const std::string& event, const Json& extra) {
    int answered = 0, accepted = 0;
    for (int i = 0; i < 1000; ++i) {
      Json request = extra;
      request.Set("message", "line " + std::to_string(i));
      bob.client->Send(event, bob.client->Request(request)).Then([&](const Json& answer) {
        ++answered;
        if (answer["status"].AsInt() == 1) ++accepted;
      });
    }
    EXPECT_TRUE(Pump([&] { return answered == 1000; }, 30)) << event << " " << answered;
    return accepted;
  };
  const int lines = flood("SEND_MESSAGE", Json::Object{});
  EXPECT_GE(lines, 1);
  EXPECT_LE(lines, 10) << "a few lines at once, then one every two seconds";
  Ask(*carol.client, "CHECK_CONNECTION");
  EXPECT_TRUE(Pump([&] { return carol.Count("NEW_CLAN_MESSAGE") == lines; }));
  EXPECT_LE(Ask(*carol.client, "GET_MESSAGES")["clan_messages"].Size(), static_cast<size_t>(lines));

  const std::string kilobyte(500, 'k');
  const int reports = flood("REPORT_PLAYER", Json::Object{{"reported_id", alice.client->idNumber},
                                                          {"reported_msg", kilobyte},
                                                          {"userNote", kilobyte}});
  EXPECT_GE(reports, 1);
  EXPECT_LE(reports, 4);
  EXPECT_EQ(server->Store().Reports().size(), static_cast<size_t>(reports));
  // Each player is his own sender: the others still chat.
  EXPECT_EQ(Status(carol, "SEND_MESSAGE", Json::Object{{"message", "still here"}}), 1);
}

TEST_F(BackendTest, RanksMoveOnlyForGamesThatTheRelaySawRaced) {
  BackendServer::Settings settings;
  settings.rankedConfirmSeconds = 1;
  double skipped = 0;
  settings.steady = [&skipped] { return net::SteadySeconds() + skipped; };
  Start(0, settings);
  auto alice = Connect(kAlice);
  Upload(*alice, 1, "{}");
  auto bob = Connect(kBob);
  Upload(*bob, 1, "{}");
  const auto game = [](int n) { return fmt::format("{:08x}-2222-4222-8333-444455556666", n); };
  const auto report = [&](BackendClient& client, int n, const std::string& opponent, const std::string& winner) {
    return Ask(client, "MATCH_RESULT", Json::Object{{"game_id", game(n)}, {"opp_idnumber", opponent}, {"winner_id", winner}});
  };
  const auto played = [&](const char* orvaneId) {
    const Json ranked = server->Store().Find(orvaneId)->state["ranked"];  // a copy: the row found is a temporary
    return ranked.IsObject() ? ranked["played"].AsInt() : 0;
  };
  // A second account concedes games that were never raced, and the first claims wins against the bot, each with a
  // game id of its own: none of it counts.
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(report(*bob, n, alice->idNumber, alice->idNumber)["status"].AsInt(), 0) << n;
    EXPECT_EQ(report(*alice, 10 + n, RankedLedger::kBotSentinel, alice->idNumber)["status"].AsInt(), 0) << n;
  }
  EXPECT_EQ(played(kAlice), 0);
  EXPECT_EQ(played(kBob), 0);
  // A loss against the bot costs only its reporter, and counts.
  EXPECT_EQ(report(*bob, 20, RankedLedger::kBotSentinel, RankedLedger::kBotSentinel)["status"].AsInt(), 1);
  EXPECT_EQ(played(kBob), 1);

  // A wait alone in a ranked room brings one race against the bot; a wait too short to be the game's brings none.
  server->NoteRankedWait(alice->idNumber, 3);
  Ask(*alice, "CHECK_CONNECTION");
  EXPECT_EQ(report(*alice, 21, RankedLedger::kBotSentinel, alice->idNumber)["status"].AsInt(), 0);
  server->NoteRankedWait(alice->idNumber, 25);
  Ask(*alice, "CHECK_CONNECTION");
  EXPECT_EQ(report(*alice, 22, RankedLedger::kBotSentinel, alice->idNumber)["status"].AsInt(), 1);
  EXPECT_EQ(report(*alice, 23, RankedLedger::kBotSentinel, alice->idNumber)["status"].AsInt(), 0);
  EXPECT_EQ(played(kAlice), 1);

  // Two who met in a ranked room: a concession at once is no race, one after the race's least time counts once.
  server->NoteRankedRoom(true, alice->idNumber, bob->idNumber);
  Ask(*alice, "CHECK_CONNECTION");
  EXPECT_EQ(report(*bob, 30, alice->idNumber, alice->idNumber)["status"].AsInt(), 0);
  skipped += RankedLedger::kLeastRaceSeconds + 1;
  Ask(*alice, "CHECK_CONNECTION");
  EXPECT_EQ(report(*bob, 31, alice->idNumber, alice->idNumber)["status"].AsInt(), 1);
  EXPECT_EQ(report(*bob, 32, alice->idNumber, alice->idNumber)["status"].AsInt(), 0) << "one meeting, one game";
  EXPECT_EQ(played(kAlice), 2);
  EXPECT_EQ(played(kBob), 2);
}

TEST_F(BackendTest, PassPointsComeAFewAtOnceAndThenOneCallAMinute) {
  double steady = 0;
  Start(0, {.steady = [&steady] { return steady; }});
  auto alice = Connect(kAlice);
  Upload(*alice, 1, "{}");
  int accepted = 0;
  for (int i = 0; i < 30; ++i) {
    accepted += Ask(*alice, "PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 101}})["status"].AsInt() == 1;
  }
  EXPECT_EQ(accepted, 5);
  steady += 60;
  EXPECT_EQ(Ask(*alice, "PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 12}})["status"].AsInt(), 1);
  EXPECT_EQ(Ask(*alice, "PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 12}})["status"].AsInt(), 0);
  EXPECT_EQ(Ask(*alice, "GET_PASS_INFO")["zt_pass_infos"]["player_pass_infos"]["current_points"].AsInt(), 5 * 101 + 12);
}

TEST_F(BackendTest, AResultPaysOnlyWithItsIdOnlyOnceForGoodAndWithinItsModesMost) {
  // The rates' clock moves on a minute a request, as a player who plays a level after another would.
  double steady = 0;
  Start(0, {.steady = [&steady] { return steady += 60; }});
  auto alice = Connect(kAlice);
  Upload(*alice, 1, R"({"Xp":0,"Gold":0})");
  const auto xp = [&] { return server->Store().Find(kAlice)->state["xp"]; };
  // Without an id, or beyond the most that its mode pays, a result pays nothing.
  for (const char* event : {"TRAFFIC_RESULT", "QUIZ_RESULT", "OTD_RESULT"}) {
    EXPECT_EQ(Ask(*alice, event, Json::Object{{"xp", 100}, {"ranking", 1}})["status"].AsInt(), 0) << event;
    EXPECT_EQ(Ask(*alice, event, Paid(Json::Object{{"xp", 1'000'000}, {"ranking", 1}}))["status"].AsInt(), 0) << event;
  }
  EXPECT_TRUE(xp().IsNull());
  EXPECT_EQ(Ask(*alice, "LEADERBOARD")["leaderboard"].Size(), 0u);

  const Json first = Json::Object{{"xp", 100}, {"gold", 0}, {"result_id", "the-first-result"}};
  EXPECT_EQ(Ask(*alice, "QUIZ_RESULT", first)["xp"].AsInt(), 100);
  // Any number of results later, the first is still counted.
  for (int i = 0; i < 205; ++i) {
    ASSERT_EQ(Ask(*alice, "TRAFFIC_RESULT", Paid(Json::Object{{"xp", 10}}))["status"].AsInt(), 1) << i;
  }
  const Json again = Ask(*alice, "QUIZ_RESULT", first);
  EXPECT_EQ(again["status"].AsInt(), 1);
  EXPECT_EQ(again["xp"].AsInt(), 100 + 2'050);
  EXPECT_EQ(xp().AsInt(), 100 + 2'050);
}

}  // namespace
}  // namespace zt::server

namespace zt::server {
namespace {

/// Players of a backend whose presence, queue and pushes are on a Redis of the test's own, which the test kills.
class RedisAwayTest : public FriendsTest {
 protected:
  RedisAwayTest() {
    if (!redisServer) {
      redisFolder.emplace();
      redisServer.emplace(redisFolder->Path());
    }
  }
  int KeepAlive(Player& player) {
    return Ask(*player.client, "REDIS_EXPIRE", Json::Object{{"time", 30}})["status"].AsInt();
  }
};

// Redis goes away in the middle of a session and comes back empty, as one that keeps nothing on the disk does.
// Meanwhile what lives on it (presence, the queue) is refused at once, and the backend goes on with what its store
// holds, which keeps what it acknowledged; once Redis is back the backend connects again at the next request, a
// player is online again with his next keep-alive, and the pushes reach their players again.
TEST_F(RedisAwayTest, WhatLivesOnItIsRefusedWhileItIsAwayTheStoreKeepsWhatItAcknowledgedAndAllReturnsWithIt) {
  Start();
  Player& alice = Join(kAlice, "alice");
  Player& bob = Join(kBob, "bob");
  Player& carol = Join(kCarol, "carol");
  const std::string aliceId = alice.client->idNumber, bobId = bob.client->idNumber;
  Tell(alice, "FRE", Json::Object{{"username", "bob"}, {"idnumber", bobId}});
  ASSERT_TRUE(Pump([&] { return bob.Count("FRE") == 1; }));
  Tell(bob, "REPLY_FRE", Json::Object{{"reply", true}, {"senderer", aliceId}, {"username", "alice"}});
  ASSERT_TRUE(Pump([&] { return alice.Count("REPLY_FRE") == 1; }));
  ASSERT_EQ(KeepAlive(bob), 1);
  const auto bobOnline = [&] { return Ask(*alice.client, "ONLINE_FRIENDS")["onlineFriends"].Has(bobId); };
  ASSERT_TRUE(bobOnline());

  redisServer->Kill();
  EXPECT_EQ(Ask(*bob.client, "REDIS_EXPIRE", Json::Object{{"time", 30}})["description"].AsString(), "server_error");
  const Json queued = Ask(*alice.client, "FIND_ROOM", Json::Object{{"room_type", "QUIZ"}, {"region", "eu"}});
  EXPECT_EQ(queued["description"].AsString(), "server_error") << queued.Dump();
  alice.client->saveNumber = 2;
  EXPECT_EQ(Ask(*alice.client, "SET_USER", Json::Object{{"game_data", R"({"Xp":123})"}})["status"].AsInt(), 1);
  Tell(carol, "FRE", Json::Object{{"username", "alice"}, {"idnumber", "-1"}});
  const Json asked = Ask(*alice.client, "GET_FRIEND_REQUESTS")["senderInfos"];
  ASSERT_EQ(asked.Size(), 1u) << "a request is the store's, and stands";
  EXPECT_EQ(asked.Items()[0]["username"].AsString(), "carol");

  redisServer->Restart();
  EXPECT_FALSE(bobOnline()) << "the presence went with Redis";
  EXPECT_EQ(KeepAlive(bob), 1);
  EXPECT_TRUE(bobOnline()) << "and comes back with the player's next keep-alive";
  const Json seat = Ask(*alice.client, "FIND_ROOM", Json::Object{{"room_type", "QUIZ"}, {"region", "eu"}});
  EXPECT_EQ(seat["status"].AsInt(), 1) << seat.Dump();
  // The pushes' connection has subscribed again to the players of this backend: a push published on Redis reaches
  // alice, and the backend's own pushes reach both friends.
  RedisPresenceStore elsewhere(redisServer->Url());
  ASSERT_TRUE(Pump([&] {
    elsewhere.Publish(aliceId, "FREEROAM", Json::Object{{"data", "probe"}});
    return alice.Count("FREEROAM") > 0;
  }));
  Tell(alice, "REMOVE_FRE", Json::Object{{"idnumber", bobId}, {"username", "bob"}});
  ASSERT_TRUE(Pump([&] { return alice.Count("REMOVE_FRE") == 1 && bob.Count("REMOVE_FRE") == 1; }));
  EXPECT_EQ(Ask(*alice.client, "GET_USER")["game_data"].AsString(), R"({"Xp":123})") << "the upload made meanwhile";
}

// Redis restarts empty while players wait on it. The backend writes again what its own players held: a waiting seat
// keeps its room and is matched, a party invitation and a friend's invitation are each answered once, and a ranked
// claim is settled by the concession that follows. Nothing is there twice.
TEST_F(RedisAwayTest, WhatItsPlayersHeldIsWrittenAgainWhenRedisComesBackEmptyAndTakenOnce) {
  BackendServer::Settings settings;
  settings.rankedConfirmSeconds = 30;  // the claim waits for the concession, not for its time
  Start(0, settings);
  Player& alice = Join(kAlice, "alice");
  Player& bob = Join(kBob, "bob");
  Player& carol = Join(kCarol, "carol");
  Player& dora = Join(kDora, "dora");
  const std::string aliceId = alice.client->idNumber, bobId = bob.client->idNumber;
  const std::string carolId = carol.client->idNumber, doraId = dora.client->idNumber;
  std::map<std::string, int> started, partyReplies;
  alice.client->socket->On("INITIATE_GAME", [&](const Json&) { ++started["alice"]; });
  bob.client->socket->On("INITIATE_GAME", [&](const Json&) { ++started["bob"]; });
  carol.client->socket->On("REPLY_INVITATION_FOR_OBR", [&](const Json&) { ++partyReplies["carol"]; });
  Tell(alice, "FRE", Json::Object{{"username", "bob"}, {"idnumber", bobId}});
  Tell(bob, "REPLY_FRE", Json::Object{{"reply", true}, {"senderer", aliceId}, {"username", "alice"}});
  ASSERT_TRUE(Pump([&] { return alice.Count("REPLY_FRE") == 1; }));

  const Json seat = Ask(*alice.client, "FIND_ROOM", Json::Object{{"room_type", "QUIZ"}, {"region", "eu"}});
  ASSERT_EQ(seat["status"].AsInt(), 1) << seat.Dump();
  const std::string room = seat["room"]["name"].Dump();
  Tell(bob, "FREEROAM", Json::Object{{"data", Json::Object{{"idnumber", aliceId}, {"username", "alice"}}}});
  ASSERT_TRUE(Pump([&] { return alice.Count("FREEROAM") == 1; }));
  ASSERT_EQ(Ask(*carol.client, "INVITE_TO_OBR", Json::Object{{"friend_id", doraId}, {"region", "eu"}})["status"].AsInt(), 1);
  server->NoteRankedRoom(true, doraId, carolId);
  Ask(*dora.client, "CHECK_CONNECTION");
  steadySkipped += 30;
  Json claimed;
  dora.client->Send("MATCH_RESULT", dora.client->Request(Json::Object{{"game_id", "00000001-1111-4222-8333-444455556666"},
                                                                     {"opp_idnumber", carolId},
                                                                     {"winner_id", doraId}}))
      .Then([&](const Json& answer) { claimed = answer; });
  PumpFor(0.5);
  ASSERT_TRUE(claimed.IsNull()) << "the claim waits for carol's word: " << claimed.Dump();

  redisServer->Kill();
  PumpFor(0.5);
  redisServer->Restart();
  const Json heard = Ask(*alice.client, "HEARTBEAT", Json::Object{{"room_name", room}});
  ASSERT_EQ(heard["status"].AsInt(), 1) << "alice's seat came back: " << heard.Dump();
  EXPECT_EQ(heard["room"]["name"].Dump(), room);
  const Json joined = Ask(*bob.client, "FIND_ROOM", Json::Object{{"room_type", "QUIZ"}, {"region", "eu"}});
  EXPECT_EQ(joined["room"]["name"].Dump(), room) << joined.Dump();
  EXPECT_EQ(joined["room"]["players"].Size(), 2u) << "alice sits there once";
  EXPECT_TRUE(Pump([&] { return started["alice"] == 1 && started["bob"] == 1; }));

  for (int reply = 0; reply < 2; ++reply) {
    Tell(alice, "FREEROAM_REPLY", Json::Object{{"idnumber", bobId}, {"reply", true}});
    const Json party = Ask(*dora.client, "REPLY_OBR_INVITE", Json::Object{{"friend_id", carolId}, {"reply", true}, {"region", "eu"}});
    EXPECT_EQ(party["status"].AsInt(), reply == 0 ? 1 : 0) << party.Dump();
  }
  PumpFor(0.3);
  EXPECT_EQ(bob.Count("FREEROAM_REPLY"), 1);
  EXPECT_EQ(partyReplies["carol"], 1);

  const Json conceded = Ask(*carol.client, "MATCH_RESULT", Json::Object{{"game_id", "00000001-1111-4222-8333-444455556666"},
                                                                        {"opp_idnumber", doraId},
                                                                        {"winner_id", doraId}});
  EXPECT_EQ(conceded["status"].AsInt(), 1) << conceded.Dump();
  ASSERT_TRUE(Pump([&] { return !claimed.IsNull(); })) << "dora's claim was answered";
  EXPECT_EQ(claimed["status"].AsInt(), 1) << claimed.Dump();
  EXPECT_EQ(Ask(*dora.client, "GET_MY_LAST_10_MATCHES")["last_10_matches"].Size(), 1u) << "the game counted once";
}

// A world on two relays of differing load: the queue places each matched room on the less loaded one, which the
// room's "INITIATE_GAME" names, and the backend gives the room's players, and only them, a ticket for that relay.
TEST_F(RedisAwayTest, AMatchedRoomIsPlacedOnTheLeastLoadedRelayWhoseTicketItsPlayersAloneAreGiven) {
  BackendServer::Settings settings;
  settings.relays = {"127.0.0.1:7001", "127.0.0.1:7002"};
  Start(0, settings);
  RedisPresenceStore relays(redisServer->Url());
  const auto load = [&](int first, int second) {
    relays.KeepLoad("127.0.0.1:7001", first, 0, 4e9);
    relays.KeepLoad("127.0.0.1:7002", second, 0, 4e9);
  };
  std::vector<Player*> joined;
  std::map<std::string, Json> started;
  for (const auto& [id, name] : {std::pair{kAlice, "alice"}, {kBob, "bob"}, {kCarol, "carol"}, {kDora, "dora"}}) {
    Player& player = Join(id, name);
    player.client->socket->On("INITIATE_GAME", [&started, who = std::string(name)](const Json& push) {
      started[who] = push;
    });
    joined.push_back(&player);
  }
  Player &alice = *joined[0], &bob = *joined[1], &carol = *joined[2], &dora = *joined[3];
  const auto ticket = [&](Player& player, const Json& room) {
    return Ask(*player.client, "RELAY_TICKET", Json::Object{{"version", "v0.0.5"}, {"region", "eu"}, {"room", room}});
  };
  const std::string world = BackendServer::RelayOfWorld(settings.relays, "v0.0.5", "eu");

  load(40, 3);
  for (Player* player : {&alice, &bob}) {
    Ask(*player->client, "FIND_ROOM", Json::Object{{"room_type", "ParkingRace"}, {"region", "eu"}});
  }
  ASSERT_TRUE(Pump([&] { return started.contains("alice") && started.contains("bob"); }));
  const Json room = started["alice"]["room"];
  EXPECT_EQ(room["relay"].AsString(), "127.0.0.1:7002") << room.Dump();
  EXPECT_EQ(started["bob"]["room"]["relay"].AsString(), "127.0.0.1:7002");
  for (Player* player : {&alice, &bob}) {
    const Json admitted = ticket(*player, room["name"]);
    EXPECT_EQ(admitted["relay"].AsString(), "127.0.0.1:7002") << admitted.Dump();
    EXPECT_EQ(admitted["relay_port"].AsInt(), 7002);
    const auto verified = AdmissionTicket::Verify(admitted["ticket"].AsString(), kTicketKey, Clock::UtcNow().UnixSeconds());
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->relay, "127.0.0.1:7002");
  }
  EXPECT_EQ(ticket(carol, room["name"])["relay"].AsString(), world) << "carol has no seat in the room";
  EXPECT_EQ(ticket(alice, Json(-1))["relay"].AsString(), world) << "and the world stays where it is";

  load(0, 3);
  for (Player* player : {&carol, &dora}) {
    Ask(*player->client, "FIND_ROOM", Json::Object{{"room_type", "ParkingRace"}, {"region", "eu"}});
  }
  ASSERT_TRUE(Pump([&] { return started.contains("carol") && started.contains("dora"); }));
  EXPECT_EQ(started["carol"]["room"]["relay"].AsString(), "127.0.0.1:7001");
  EXPECT_EQ(ticket(dora, started["dora"]["room"]["name"])["relay_port"].AsInt(), 7001);
}

// While Redis is away the ticks that need it tell the log once, and once again when it is back, with how long.
TEST_F(RedisAwayTest, ItsGoingAndItsReturnAreLoggedOnceEach) {
  Start();
  Join(kAlice, "alice");
  std::mutex mutex;
  std::vector<std::string> warnings, backs;
  const int listener = Log::AddListener([&](LogLevel level, std::string_view message) {
    if (!message.starts_with("[backend]")) return;
    const std::lock_guard<std::mutex> lock(mutex);
    if (level == LogLevel::Warning) warnings.emplace_back(message);
    if (message.find("Redis is back after") != std::string_view::npos) backs.emplace_back(message);
  });
  redisServer->Kill();
  PumpFor(1.5);  // some seven ticks of the queue and the ranked claims
  redisServer->Restart();
  EXPECT_TRUE(Pump([&] {
    const std::lock_guard<std::mutex> lock(mutex);
    return !backs.empty();
  }));
  PumpFor(0.5);
  Log::RemoveListener(listener);
  const std::lock_guard<std::mutex> lock(mutex);
  ASSERT_EQ(warnings.size(), 1u) << fmt::format("{}", fmt::join(warnings, "\n"));
  EXPECT_NE(warnings[0].find("Redis is away"), std::string::npos) << warnings[0];
  ASSERT_EQ(backs.size(), 1u);
  EXPECT_NE(backs[0].find(" s"), std::string::npos);
}

}  // namespace
}  // namespace zt::server
