// A changed game's results against a real zentaro-server, over the game's own sockets: the results that the device
// alone reports pay their experience within their modes' most and rates, but the week's board counts only the result
// of a matched game that the relay saw its two players play, and nothing is paid for a game that the relay saw the
// player drop out of.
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

/// Two racers that the queue matched for the parking race, in its room on the relay together for longer than a game
/// must last before it counts.
struct MatchedPair {
  Racer& first;
  Racer& second;
};

bool MeetInAParkingRace(OnlineSession& session, MatchedPair pair) {
  for (Racer* racer : {&pair.first, &pair.second}) {
    const auto queued = racer->Ask("FIND_ROOM", Json::Object{{"room_type", "ParkingRace"}, {"region", "eu"}});
    if (!queued || (*queued)["status"].AsInt() != 1) return false;
  }
  const auto started = pair.first.backend.Push("INITIATE_GAME");
  if (!started || !pair.second.backend.Push("INITIATE_GAME")) return false;
  const std::string room = std::to_string((*started)["room"]["name"].AsInt());
  if (!pair.first.Board(session.Port() + 2) || !pair.second.Board(session.Port() + 2)) return false;
  return PumpRelay([&] { return pair.first.relay->IsReady() && pair.second.relay->IsReady(); }, 20, pair.first,
                   pair.second) &&
         pair.first.relay->CreateRoom(room, {.maxPlayers = 2, .isVisible = false}) &&
         PumpRelay([&] { return pair.first.relay->InRoom(); }, 20, pair.first, pair.second) &&
         pair.second.relay->JoinRoom(room) &&
         PumpRelay([&] { return pair.second.relay->InRoom(); }, 20, pair.first, pair.second);
}

// Of two matched pairs, one player's game goes silent until the relay drops him, as a game that sleeps or loses its
// link through the race's end; the other's says goodbye, as a player who leaves the result for the menu does. The
// dropped player's claim, which his game can only have made on what it last heard, pays him nothing, while the one who
// stayed and saw him go is paid his win and counts it for the week; the player who said goodbye is paid as ever.
TEST(WeeklyBoardForgery, AClaimOfAPlayerWhomTheRelayDroppedFromHisMatchedGameIsRefusedAndTheOneWhoStayedIsPaid) {
  OnlineSession session({"--peer-timeout", "2"});
  Racer sleeper(session.Port(), "sleeper-0123456789abcdef");
  Racer stayer(session.Port(), "stayer-0123456789abcdefg");
  Racer leaver(session.Port(), "leaver-0123456789abcdefg");
  Racer other(session.Port(), "other-0123456789abcdefgh");
  for (Racer* racer : {&sleeper, &stayer, &leaver, &other}) {
    ASSERT_TRUE(racer->backend.Ready() && racer->Begin()) << session.Describe();
  }
  ASSERT_TRUE(MeetInAParkingRace(session, {sleeper, stayer})) << session.Describe();
  ASSERT_TRUE(MeetInAParkingRace(session, {leaver, other})) << session.Describe();
  PumpRelay([] { return false; }, server::BackendServer::kLeastGameSeconds + 1, sleeper, stayer, leaver, other);

  // The sleeper's client is polled no more, so that it answers the relay nothing; the leaver says goodbye.
  leaver.relay->Disconnect();
  ASSERT_TRUE(PumpRelay([&] { return stayer.relay->Players().size() == 1 && other.relay->Players().size() == 1; }, 20,
                        stayer, leaver, other))
      << session.Describe();

  const auto slept = sleeper.Result("QUIZ_RESULT", 300);
  ASSERT_TRUE(slept);
  EXPECT_EQ((*slept)["status"].AsInt(), 0) << slept->Dump();
  EXPECT_EQ((*slept)["description"].IsString() ? (*slept)["description"].AsString() : slept->Dump(), "left_the_game");
  EXPECT_EQ(WeekPointsOf(sleeper), 0);
  for (Racer* paid : {&stayer, &leaver}) {
    const auto won = paid->Result("QUIZ_RESULT", 300);
    ASSERT_TRUE(won && (*won)["status"].AsInt() == 1) << (won ? won->Dump() : "no answer");
    EXPECT_EQ((*won)["xp"].AsInt64(), 300);
    EXPECT_EQ(WeekPointsOf(*paid), 300) << "a matched game's result counts for the week";
  }
  session.Finish();
}

}  // namespace
}  // namespace zt
