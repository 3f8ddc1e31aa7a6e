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
#include "tests/online/racer.h"

namespace zt {
namespace {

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
  ASSERT_TRUE(PumpRelay([&] { return cheat.relay->IsReady() && partner.relay->IsReady(); }, 20, cheat, partner));
  ASSERT_TRUE(cheat.relay->CreateRoom(room, {.maxPlayers = 2, .isVisible = false}));
  ASSERT_TRUE(PumpRelay([&] { return cheat.relay->InRoom(); }, 20, cheat, partner));
  ASSERT_TRUE(partner.relay->JoinRoom(room));
  ASSERT_TRUE(PumpRelay([&] { return partner.relay->InRoom(); }, 20, cheat, partner));
  // A result that comes before a game could have been played counts for no week either.
  const auto early = partner.Result("QUIZ_RESULT", 50);
  ASSERT_TRUE(early && (*early)["status"].AsInt() == 1);
  EXPECT_EQ(WeekPointsOf(partner), 0);
  // The game lasts; the relay clients keep their connections meanwhile.
  PumpRelay([] { return false; }, server::BackendServer::kLeastGameSeconds + 1, cheat, partner);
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
