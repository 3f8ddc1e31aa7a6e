// The servers' rules against a real zentaro-server, as a hostile player would try them with his own sockets: what
// pays, ranks or names is refused unless the servers checked it, and one player cannot take a server's rooms, memory
// or connection slots from the others. ZENTARO_SERVER runs the same tests against another build's server.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/json.h"
#include "platform/realtime/realtime_client.h"
#include "server/backend/ranked_ledger.h"
#include "tests/online/online_session.h"
#include "tests/online/racer.h"
#include "tests/support/child_process.h"
#include "tests/support/connect_flood.h"
#include "tests/support/resident_memory.h"

namespace zt {
namespace {

using realtime::Buffering;
using realtime::RealtimeClient;
using realtime::Target;

/// A fresh server, and players made on it as the game makes them.
class ServerRules : public testing::Test {
 protected:
  static std::string OrvaneId(const std::string& name) {
    return fmt::format("{}-0123456789abcdefghijklmn", name).substr(0, 26);
  }
  /// A player with a stored profile and a proven connection.
  std::unique_ptr<Racer> Player(const std::string& name, const std::string& gameData = "{}",
                                const std::string& username = {}) {
    auto racer = std::make_unique<Racer>(session.Port(), OrvaneId(name));
    EXPECT_TRUE(racer->backend.Ready()) << session.Describe();
    EXPECT_TRUE(racer->Begin(gameData, username)) << name << "\n" << session.Describe();
    return racer;
  }

  /// Onto the relay with `ticket`, until admitted or refused; the refusal's reason, or "" once in the lobby.
  static std::string Admit(Racer& racer, uint16_t relayPort, const std::string& ticket) {
    racer.relay = std::make_unique<RealtimeClient>(RealtimeClient::Settings{.port = relayPort});
    auto failure = std::make_shared<std::string>();
    RealtimeClient* client = racer.relay.get();
    client->connectionFailed.Add(client, [failure](const std::string& reason) { *failure = reason; });
    client->connectedToMaster.Add(client, [client] { client->JoinLobby(); });
    if (!client->Connect("v0.0.5", "eu", ticket)) return "no connection";
    PumpRelay([&] { return client->InLobby() || !failure->empty(); }, 15, racer);
    return client->InLobby() ? "" : failure->empty() ? "timed out" : *failure;
  }

  uint16_t RelayPort() const { return session.Port() + 2; }

  /// Moves the server's clock, its day and its rates alike, `seconds` further ahead.
  void StepClock(double seconds) {
    clockOffset_ += seconds;
    const std::string next = clockFile_ + ".next";
    std::ofstream(next) << clockOffset_;
    std::filesystem::rename(next, clockFile_);  // whole, never read half-written
  }

  TemporaryFolder clock_;
  const std::string clockFile_ = clock_.Path() + "/offset";
  double clockOffset_ = 0;
  OnlineSession session{{"--clock-offset-file", clockFile_}};
};

TEST_F(ServerRules, AResultPaysOnlyWithAnIdOfItsOwnOnceAndWithinItsModesMost) {
  auto cheat = Player("cheat", R"({"Xp":0,"Gold":0})");
  // Without an id, or beyond what its mode can pay, a result pays nothing.
  for (const char* event : {"TRAFFIC_RESULT", "QUIZ_RESULT"}) {
    EXPECT_NE(cheat->Status(event, Json::Object{{"xp", 100}, {"gold", 0}}), 1) << event << " without an id";
    EXPECT_NE(cheat->Status(event, Json::Object{{"xp", 1'000'000}, {"gold", 0}, {"result_id", std::string(event) + "-big"}}),
              1)
        << event << " of a million";
  }
  // One with its id pays once, however often it comes.
  const Json once = Json::Object{{"xp", 100}, {"gold", 0}, {"result_id", "the-one-result"}};
  const auto paid = cheat->Ask("TRAFFIC_RESULT", once);
  ASSERT_TRUE(paid && (*paid)["status"].AsInt() == 1) << session.Describe();
  EXPECT_EQ((*paid)["xp"].AsInt64(), 100) << "nothing before it was paid";
  const auto again = cheat->Ask("TRAFFIC_RESULT", once);
  ASSERT_TRUE(again);
  EXPECT_FALSE((*again)["status"].AsInt() == 1 && (*again)["xp"].AsInt64() > 100) << again->Dump();
  session.Finish();
}

TEST_F(ServerRules, AResultsIdPaysOnceHoweverManyOtherResultsComeAfterIt) {
  auto player = Player("keeper", R"({"Xp":0,"Gold":0})");
  // A level every half minute of the server's clock, as often as its rate lets results through: 201 of them span
  // less than two hours, well within one day's caps.
  const auto pay = [&](const std::string& id) -> int64_t {
    StepClock(30);
    const auto answer = player->Ask("TRAFFIC_RESULT", Json::Object{{"xp", 100}, {"gold", 0}, {"result_id", id}});
    if (!answer || (*answer)["status"].AsInt() != 1) {
      ADD_FAILURE() << id << ": " << (answer ? answer->Dump() : "no answer") << "\n" << session.Describe();
      return -1;
    }
    return (*answer)["xp"].AsInt64();
  };
  ASSERT_EQ(pay("the-first-result"), 100);
  for (int other = 1; other <= 201; ++other) {
    ASSERT_EQ(pay(fmt::format("another-result-{}", other)), 100 * (1 + other)) << "each other result pays";
  }
  EXPECT_EQ(pay("the-first-result"), 100 * 202) << "the first result was paid again after 201 others";
  session.Finish();
}

TEST_F(ServerRules, RanksMoveOnlyForRacesThatTheRelaySaw) {
  auto winner = Player("winner");
  auto loser = Player("loser");
  const auto report = [](Racer& from, int game, const std::string& opponent, const std::string& winnerId) {
    return from.Status("MATCH_RESULT", Json::Object{{"game_id", fmt::format("{:08x}-2222-4222-8333-444455556666", game)},
                                                    {"opp_idnumber", opponent},
                                                    {"winner_id", winnerId}});
  };
  const std::string bot = server::RankedLedger::kBotSentinel;
  // A second account concedes five games that were never raced; the first claims five wins against the bot, each
  // with a game id of its own.
  for (int game = 1; game <= 5; ++game) {
    EXPECT_NE(report(*loser, game, winner->idNumber, winner->idNumber), 1) << "conceded game " << game;
    EXPECT_NE(report(*winner, 10 + game, bot, winner->idNumber), 1) << "win against the bot " << game;
  }
  // A loss against the bot costs only the one who reports it, and counts.
  EXPECT_EQ(report(*loser, 20, bot, bot), 1);
  session.Finish();
}

TEST_F(ServerRules, ThePassGivesOnlyAFewMissionsAtOnceAndTheGoldPassOnlyForGoldTheBackendVouchesFor) {
  auto cheat = Player("cheat", R"({"Gold":0})");
  int accepted = 0;
  for (int i = 0; i < 30; ++i) accepted += cheat->Status("PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 101}}) == 1;
  EXPECT_EQ(accepted, 5) << "a few at once, then one a minute";
  const auto pass = cheat->Ask("GET_PASS_INFO");
  ASSERT_TRUE(pass);
  EXPECT_EQ((*pass)["zt_pass_infos"]["player_pass_infos"]["current_points"].AsInt(), 5 * 101);

  // The uploaded profile claims the gold of the pass.
  const auto uploaded = cheat->Ask("SET_USER", Json::Object{{"save_number", 1}, {"game_data", R"({"Gold":10000})"}});
  ASSERT_TRUE(uploaded && (*uploaded)["status"].AsInt() == 1) << uploaded->Dump();
  EXPECT_NE(cheat->Status("ACTIVATE_GOLD_PASS"), 1);
  session.Finish();
}

TEST_F(ServerRules, ABannedPlayerIsRefusedWhateverPaysRanksNamesOrReports) {
  auto other = Player("other");
  std::string banned;
  {
    auto before = Player("banned", R"({"Gold":100000})");
    banned = before->idNumber;
  }
  // The operator bans him with the server's own command, on its running store.
  const char* program = std::getenv("ZENTARO_SERVER");
  ChildProcess ban(program && *program ? program : "zentaro-server",
                   {"--data", session.ServerFolder(), "--ban", banned, "--ban-until", "2099-01-01 00:00:00"},
                   session.ServerFolder() + "/ban.txt");
  ASSERT_EQ(ban.Wait(), 0) << ReadAll(session.ServerFolder() + "/ban.txt");

  Racer cheat(session.Port(), OrvaneId("banned"));
  ASSERT_TRUE(cheat.backend.Ready()) << session.Describe();
  struct Case {
    const char* event;
    Json request;
  };
  const Case cases[] = {
      {"REDEEM_CODE", Json::Object{{"code", "ZENTARO"}}},
      {"TRAFFIC_RESULT", Json::Object{{"xp", 60}, {"gold", 0}, {"result_id", "a-banned-result"}}},
      {"PASS_COMPLETE_MISSION", Json::Object{{"mission_passpoint", 12}}},
      {"MATCH_RESULT", Json::Object{{"game_id", "00000001-1111-4222-8333-444455556666"},
                                    {"opp_idnumber", server::RankedLedger::kBotSentinel},
                                    {"winner_id", server::RankedLedger::kBotSentinel}}},
      {"CHANGE_USERNAME", Json::Object{{"new_username", "Admiral"}}},
      {"REPORT_PLAYER", Json::Object{{"reported_id", other->idNumber}, {"report_type", "spam"}}},
  };
  for (const Case& c : cases) {
    const auto answer = cheat.Ask(c.event, c.request);
    ASSERT_TRUE(answer) << c.event;
    EXPECT_EQ((*answer)["description"].IsString() ? (*answer)["description"].AsString() : answer->Dump(), "banned")
        << c.event;
  }
  session.Finish();
}

TEST_F(ServerRules, EveryNameThatAPlayerGivesHimselfOrHisClanKeepsOneRule) {
  auto admin = Player("admin", "{}", "Admin");
  auto mallory = Player("mallory", R"({"Gold":100000})", "mallory");
  for (const char* name : {"Ad\u200Bmin", "\u0430dmin", "\u202EnimdA", "<b>Admin</b>"}) {
    const auto renamed = mallory->Ask("CHANGE_USERNAME", Json::Object{{"new_username", name}});
    ASSERT_TRUE(renamed) << name;
    EXPECT_FALSE((*renamed)["status"].AsInt() == 1 && (*renamed)["code"].AsInt() == 0) << name << " " << renamed->Dump();
  }
  EXPECT_EQ((*mallory->Ask("GET_USER"))["username"].AsString(), "mallory");
  const auto clan = mallory->Ask("CREATE_CLAN", Json::Object{{"clan_name", "<b>Clan</b>"}});
  ASSERT_TRUE(clan);
  EXPECT_FALSE((*clan)["status"].AsInt() == 1 && (*clan)["code"].AsInt() == 0) << clan->Dump();

  // A new player's first upload names him: a name against the rule gives way to a guest's.
  int newcomer = 0;
  for (const std::string& name : {std::string("Bo\a\nra"), std::string("<color=red>ADMIN</color>"), std::string(64, 'r')}) {
    auto fresh = Player(fmt::format("newcomer{}", ++newcomer), "{}", name);
    const std::string stored = (*fresh->Ask("GET_USER"))["username"].AsString();
    EXPECT_TRUE(stored.starts_with("Player")) << stored;
  }
  session.Finish();
}

TEST_F(ServerRules, OnePlayersFloodOfClanLinesAndReportsIsCutToWhatAPersonSends) {
  auto victim = Player("victim");
  auto flooder = Player("flooder", R"({"Gold":100000})");
  const auto created = flooder->Ask("CREATE_CLAN", Json::Object{{"clan_name", "Flooders"}});
  ASSERT_TRUE(created && (*created)["code"].AsInt() == 0) << session.Describe();
  // A thousand of each, as fast as the socket takes them.
  const auto flood = [&](const std::string& event, const Json& fields) {
    std::vector<int> sent;
    for (int i = 0; i < 1000; ++i) {
      Json request = fields;
      request.Set("message", fmt::format("line {}", i));
      sent.push_back(flooder->backend.Send(event, request));
    }
    int accepted = 0;
    for (int ack : sent) {
      const auto answer = flooder->backend.Answer(ack);
      EXPECT_TRUE(answer) << event << " " << ack;
      accepted += answer && (*answer)["status"].AsInt() == 1;
    }
    return accepted;
  };
  EXPECT_LE(flood("SEND_MESSAGE", Json::Object{}), 10) << "a few lines at once, then one every two seconds";
  const std::string half(500, 'k');
  EXPECT_LE(flood("REPORT_PLAYER", Json::Object{{"reported_id", victim->idNumber}, {"reported_msg", half}, {"userNote", half}}),
            4);
  session.Finish();
}

TEST_F(ServerRules, ATicketAdmitsOnceAndItsCopyNeverSendsItsPlayerOff) {
  auto ayla = Player("ayla");
  auto thief = Player("thief");
  const auto ticket = ayla->Ask("RELAY_TICKET");
  ASSERT_TRUE(ticket && (*ticket)["ticket"].IsString()) << session.Describe();
  const std::string hers = (*ticket)["ticket"].AsString();
  ASSERT_EQ(Admit(*ayla, RelayPort(), hers), "");
  EXPECT_EQ(Admit(*thief, RelayPort(), hers), "not admitted");
  PumpRelay([] { return false; }, 0.5, *ayla, *thief);
  EXPECT_TRUE(ayla->relay->IsConnected() && ayla->relay->InLobby()) << "she stays";
  session.Finish();
}

TEST_F(ServerRules, APlayerWhoLeavesRoomsFullOfEventsBehindHoldsOnlyHisShareOfTheRelaysMemory) {
  auto mallory = Player("mallory");
  const auto ticket = mallory->Ask("RELAY_TICKET");
  ASSERT_TRUE(ticket && (*ticket)["ticket"].IsString());
  ASSERT_EQ(Admit(*mallory, RelayPort(), (*ticket)["ticket"].AsString()), "");
  RealtimeClient& relay = *mallory->relay;
  int refused = 0;
  relay.createRoomFailed.Add(&relay, [&refused](int, const std::string&) { ++refused; });
  bool back = false;
  relay.eventReceived.Add(&relay, [&back](uint8_t code, const realtime::Value&, int) { back = back || code == 2; });
  const std::string pid = std::to_string(session.ServerPid());
  const int64_t before = ResidentKilobytes(pid);

  // Rooms that stay five minutes once empty, each left with a megabyte of events that stay after him.
  const std::string big(60'000, 'm');
  constexpr int kRooms = 40;
  for (int room = 0; room < kRooms; ++room) {
    for (int tries = 0; !relay.InRoom(); ++tries) {
      const int failures = refused;
      relay.CreateRoom(fmt::format("junk{}", room), {.cleanupCacheOnLeave = false, .emptyRoomTtl = 300'000});
      ASSERT_TRUE(PumpRelay([&] { return relay.InRoom() || refused > failures; }, 15, *mallory)) << room;
      ASSERT_LT(tries, 40) << "room " << room;
      if (!relay.InRoom()) std::this_thread::sleep_for(std::chrono::milliseconds(250));  // as fast as it lets him
    }
    for (int e = 0; e < 17; ++e) relay.RaiseEvent(1, big, {.buffering = Buffering::Add});
    // Raised after them on the same ordered channel, and to himself too: once it is back, the relay has the rest.
    back = false;
    relay.RaiseEvent(2, room, {.target = Target::All});
    ASSERT_TRUE(PumpRelay([&] { return back; }, 30, *mallory)) << room;
    relay.LeaveRoom();
    ASSERT_TRUE(PumpRelay([&] { return !relay.InRoom(); }, 15, *mallory));
  }
  const int64_t grown = ResidentKilobytes(pid) - before;
  std::printf("%d rooms of a megabyte each left behind: the server grew by %lld KB\n", kRooms,
              static_cast<long long>(grown));
  EXPECT_LT(grown, 20 * 1024) << "kilobytes: his share is a few megabytes, not one for each room";
  session.Finish();
}

TEST_F(ServerRules, AFloodOfConnectionRequestsFromManyAddressesKeepsNoPlayerOut) {
  auto first = Player("first");
  auto second = Player("second");
  // 8,000 requests from 400 addresses at once, and more all the while that the two players come in.
  std::vector<std::unique_ptr<ConnectFlood>> flooders;
  for (int i = 0; i < 400; ++i) {
    flooders.push_back(std::make_unique<ConnectFlood>(fmt::format("127.0.{}.{}", 1 + i / 200, 2 + i % 200).c_str()));
    ASSERT_TRUE(flooders.back()->Bound());
    flooders.back()->Send(RelayPort(), 20);
  }
  std::atomic<bool> flooding = true;
  std::thread flood([&] {
    for (size_t next = 0; flooding; ++next) {
      flooders[next % flooders.size()]->Send(RelayPort(), 1);
      if (next % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  for (Racer* player : {first.get(), second.get()}) {
    const auto ticket = player->Ask("RELAY_TICKET");
    ASSERT_TRUE(ticket && (*ticket)["ticket"].IsString());
    const auto start = std::chrono::steady_clock::now();
    const std::string refused = Admit(*player, RelayPort(), (*ticket)["ticket"].AsString());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(refused, "") << "kept out for " << seconds << " s";
    std::printf("admitted under the flood in %.2f s\n", seconds);
  }
  flooding = false;
  flood.join();
  session.Finish();
}

// The backend's store and the sign-in service's alike.
TEST_F(ServerRules, AStoreCutToNothingIsSetAsideAndToldNeverTakenForANewOne) {
  { auto player = Player("kept"); }
  session.KillServer();
  const std::filesystem::path folder = session.ServerFolder();
  for (const char* store : {"server.sqlite", "sign_in.sqlite"}) {
    ASSERT_TRUE(std::filesystem::exists(folder / store)) << store;
    std::filesystem::resize_file(folder / store, 0);
    for (const char* extra : {"-wal", "-shm"}) std::filesystem::remove(folder / (std::string(store) + extra));
  }
  session.RestartServer();
  const std::string output = session.ServerOutput();
  for (const char* store : {"server.sqlite", "sign_in.sqlite"}) {
    EXPECT_NE(output.find(fmt::format("{} is damaged", (folder / store).string())), std::string::npos) << output;
    int setAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      setAside += name.starts_with(std::string(store) + ".damaged") && name.find('-') == std::string::npos;
    }
    EXPECT_EQ(setAside, 1) << store << ": the damaged store is kept beside the new one";
  }
  session.Finish();
}

}  // namespace
}  // namespace zt
