#include "server/backend/backend_server.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/base/clock.h"
#include "engine/base/json.h"
#include "engine/scene/routine.h"
#include "platform/security/hashids.h"
#include "server/backend/player_store.h"
#include "tests/server/backend/backend_client.h"

namespace zt::server {
namespace {

constexpr const char* kSecret = "4815162342108001";
constexpr const char* kAlice = "alice-0123456789abcdefghij";
constexpr const char* kBob = "bob-0123456789abcdefghijkl";

class BackendTest : public NetworkTest {
 protected:
  BackendTest() {
    folder = std::filesystem::temp_directory_path() / ("zentaro-backend-" + std::to_string(::getpid()) + "-" +
                                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder);
    pumped.push_back([this] {
      if (server) server->Poll();
    });
  }
  ~BackendTest() override {
    server.reset();
    std::filesystem::remove_all(folder);
  }

  void Start(uint16_t port = 0) {
    server = std::make_unique<BackendServer>(BackendServer::Settings{.port = port,
                                                                     .storePath = (folder / "server.sqlite").string(),
                                                                     .secret = kSecret,
                                                                     .shortIdSalt = "zentaro",
                                                                     .appVersion = "1.2.3",
                                                                     .now = [] { return Clock::UtcNow(); }});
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
  std::unique_ptr<BackendServer> server;
};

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
  Start();
  auto alice = Connect(kAlice);
  Upload(*alice, 1, R"({"Xp":100})");
  const Hashids ids("zentaro");
  const Json traffic =
      Ask(*alice, "TRAFFIC_RESULT",
          Json::Object{{"xp", 40}, {"p", Json::Object{{"LightRule", ids.Encode({3})}}}, {"f", Json::Object{}}});
  EXPECT_EQ(traffic["xp"].AsInt(), 140);
  EXPECT_EQ(
      Ask(*alice, "TRAFFIC_RESULT", Json::Object{{"xp", 1}, {"p", Json::Object{{"LightRule", "forged!"}}}})["status"]
          .AsInt(),
      0);
  EXPECT_EQ(Ask(*alice, "RACE_RESULT", Json::Object{{"level_name", 3}})["xp"].AsInt(), 140);
  EXPECT_EQ(Ask(*alice, "QUIZ_RESULT", Json::Object{{"xp", 10}, {"gold", 2}})["xp"].AsInt(), 150);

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
  EXPECT_EQ(Ask(*alice, "PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 150}})["status"].AsInt(), 1);
  EXPECT_EQ(redeem(first, false), 1);
  EXPECT_EQ(redeem(first, false), 0);
  EXPECT_EQ(redeem(firstGold, true), 0);
  EXPECT_EQ(Ask(*alice, "ACTIVATE_GOLD_PASS")["status"].AsInt(), 1);
  EXPECT_EQ(redeem(firstGold, true), 1);
  const Json kept = Ask(*alice, "GET_USER")["zt_pass_infos"]["player_pass_infos"];
  EXPECT_EQ(kept["current_points"].AsInt(), 150);
  EXPECT_TRUE(kept["pass_exclusive"].AsBool());

  for (const char* event : {"SESSION_CHECK", "CHECK_CONNECTION", "WORKSHOP_SAVE_STACKTRACE", "DAILY_REWARDS_RESET"}) {
    EXPECT_EQ(Ask(*alice, event)["status"].AsInt(), 1) << event;
  }
  EXPECT_GT(Ask(*alice, "EMIT_GET_DAILYQUEST_REFRESH_TIME")["daily_mission_finish"].AsDouble(), 0);
  const Json presence = Ask(*alice, "REDIS_EXPIRE", Json::Object{{"time", 10}});
  EXPECT_EQ(presence["code"].AsInt(), 0);
  EXPECT_TRUE(presence.Has("time"));
  for (const char* event : {"FIND_ROOM", "LEADERBOARD", "CREATE_CLAN", "MATCH_RESULT", "GET_FRIENDS", "NO_SUCH"}) {
    EXPECT_EQ(Ask(*alice, event)["status"].AsInt(), 0) << event;
  }
}

// The server runs in a child process that is killed in the middle of a stream of uploads: every save that was
// acknowledged before the kill is in the store afterwards.
TEST_F(BackendTest, KillingTheServerLosesNoAcknowledgedSave) {
  const std::string store = (folder / "server.sqlite").string();
  std::filesystem::create_directories(folder);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    BackendServer alone({.port = 0, .storePath = store, .secret = kSecret, .shortIdSalt = "zentaro"});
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
    if (acknowledged >= 30) break;
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  PumpFor(0.1);
  ASSERT_GE(acknowledged, 30);

  PlayerStore reopened(store);
  const auto saved = reopened.Find(kAlice);
  ASSERT_TRUE(saved);
  EXPECT_GE(saved->saveNumber, acknowledged);
  EXPECT_EQ(Json::Parse(saved->gameData)["n"].AsInt64(), saved->saveNumber);
}

}  // namespace
}  // namespace zt::server
