// A changed game's results against a real zentaro-server, over the game's own sockets: the results that the device
// alone reports pay their experience within their modes' most and rates, but the week's board counts only the result
// of a matched game that the relay saw its two players play.
#include <gtest/gtest.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "engine/base/json.h"
#include "platform/realtime/realtime_client.h"
#include "server/backend/backend_server.h"
#include "tests/online/online_session.h"
#include "tests/support/raw_backend_player.h"

namespace zt {
namespace {

/// A player of the backend and of the relay, as the game is to both.
struct Racer {
  Racer(uint16_t port, const std::string& orvaneId) : backend(port, orvaneId) {}

  /// Makes the profile and proves the connection again, as the game does after its first upload.
  bool Begin() {
    const auto made = backend.Answer(backend.Send("SET_USER", Json::Object{{"save_number", 0}, {"game_data", "{}"}}));
    return made && (*made)["status"].AsInt() == 1 && backend.Prove();
  }
  std::optional<Json> Ask(const std::string& event, Json fields = Json::Object{}) {
    return backend.Answer(backend.Send(event, std::move(fields)));
  }
  /// Onto the relay with the backend's ticket.
  bool Board(uint16_t relayPort) {
    const auto ticket = Ask("RELAY_TICKET");
    if (!ticket || !(*ticket)["ticket"].IsString()) return false;
    relay = std::make_unique<realtime::RealtimeClient>(realtime::RealtimeClient::Settings{.port = relayPort});
    return relay->Connect("v0.0.5", "eu", (*ticket)["ticket"].AsString());
  }

  RawBackendPlayer backend;
  std::unique_ptr<realtime::RealtimeClient> relay;
  int results = 0;
  /// A result with an id never sent before, as a changed game would make up for each.
  std::optional<Json> Result(const std::string& event, int64_t xp) {
    return Ask(event, Json::Object{{"xp", xp}, {"gold", 0}, {"result_id", fmt::format("made-up-{}", ++results)}});
  }
};

/// Pumps the relay clients until `done`, for at most `seconds`.
template <typename Done>
bool PumpRelay(Racer& a, Racer& b, Done done, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    a.relay->Poll();
    b.relay->Poll();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

int64_t WeekPointsOf(Racer& racer) {
  const auto mine = racer.Ask("GET_MY_POS");
  return mine ? (*mine)["points"].AsInt64() : -1;
}

TEST(WeeklyBoardForgery, ResultsOfNoGameTheServersSawPayExperienceButOnlyAMatchedGameCountsForTheWeek) {
  OnlineSession session;
  Racer cheat(session.Port(), "cheat-0123456789abcdefgh");
  Racer partner(session.Port(), "partner-0123456789abcdef");
  ASSERT_TRUE(cheat.backend.Ready() && partner.backend.Ready()) << session.Describe();
  ASSERT_TRUE(cheat.Begin() && partner.Begin()) << session.Describe();

  // As many best results of each mode as the rates let through at once, each with a fresh id.
  int64_t paid = 0, xp = 0;
  for (const auto& [event, most, sent] : {std::tuple{"TRAFFIC_RESULT", 5'000, 6}, std::tuple{"QUIZ_RESULT", 1'500, 11},
                                          std::tuple{"OTD_RESULT", 5'000, 3}}) {
    for (int i = 0; i < sent; ++i) {
      Json fields = Json::Object{{"xp", most}, {"gold", 0}, {"ranking", 1}, {"result_id", fmt::format("forged-{}-{}", event, i)}};
      const auto answer = cheat.Ask(event, fields);
      ASSERT_TRUE(answer) << event;
      if ((*answer)["status"].AsInt() != 1) continue;
      paid += most;
      xp = (*answer)["xp"].AsInt64();
    }
  }
  EXPECT_GT(paid, 0);
  EXPECT_EQ(xp, paid) << "the experience is paid within the modes' most and rates";
  EXPECT_EQ(WeekPointsOf(cheat), 0) << "but none of it counts for the week";

  // A quiz duel that the queue matched and the relay saw both players play, long enough.
  ASSERT_EQ((*cheat.Ask("FIND_ROOM", Json::Object{{"room_type", "QUIZ"}, {"region", "eu"}}))["status"].AsInt(), 1);
  ASSERT_EQ((*partner.Ask("FIND_ROOM", Json::Object{{"room_type", "QUIZ"}, {"region", "eu"}}))["status"].AsInt(), 1);
  const auto started = cheat.backend.Push("INITIATE_GAME");
  ASSERT_TRUE(started && partner.backend.Push("INITIATE_GAME")) << session.Describe();
  const std::string room = std::to_string((*started)["room"]["name"].AsInt());
  ASSERT_TRUE(cheat.Board(session.Port() + 2) && partner.Board(session.Port() + 2));
  ASSERT_TRUE(PumpRelay(cheat, partner, [&] { return cheat.relay->IsReady() && partner.relay->IsReady(); }, 20));
  ASSERT_TRUE(cheat.relay->CreateRoom(room, {.maxPlayers = 2, .isVisible = false}));
  ASSERT_TRUE(PumpRelay(cheat, partner, [&] { return cheat.relay->InRoom(); }, 20));
  ASSERT_TRUE(partner.relay->JoinRoom(room));
  ASSERT_TRUE(PumpRelay(cheat, partner, [&] { return partner.relay->InRoom(); }, 20));
  // A result that comes before a game could have been played counts for no week either.
  const auto early = partner.Result("QUIZ_RESULT", 50);
  ASSERT_TRUE(early && (*early)["status"].AsInt() == 1);
  EXPECT_EQ(WeekPointsOf(partner), 0);
  // The game lasts; the relay clients keep their connections meanwhile.
  PumpRelay(cheat, partner, [] { return false; }, server::BackendServer::kLeastGameSeconds + 1);
  const auto honest = cheat.Result("QUIZ_RESULT", 100);
  ASSERT_TRUE(honest && (*honest)["status"].AsInt() == 1) << honest->Dump();
  EXPECT_EQ((*honest)["xp"].AsInt64(), paid + 100);
  EXPECT_EQ(WeekPointsOf(cheat), 100) << "the matched game's result counts for the week";
  const auto partners = partner.Result("QUIZ_RESULT", 80);
  ASSERT_TRUE(partners && (*partners)["status"].AsInt() == 1);
  EXPECT_EQ(WeekPointsOf(partner), 80) << "once for each of its players";
  const auto again = partner.Result("QUIZ_RESULT", 80);
  ASSERT_TRUE(again && (*again)["status"].AsInt() == 1);
  EXPECT_EQ(WeekPointsOf(partner), 80) << "and once a game";
  session.Finish();
}

}  // namespace
}  // namespace zt
