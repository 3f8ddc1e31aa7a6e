// The ranked race's messages believed only from whom they may come: the master's start, match id and first exchange
// only from the master, a finish report only about its own sender.
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/scene/scene_object.h"
#include "game/online/net/relay_client.h"
#include "game/online/ranked/online_ranked_race_player_info_controller.h"
#include "game/online/ranked/online_ranked_race_relay_controller.h"
#include "game/online/ranked/online_ranked_race_system.h"
#include "game/online/ranked/online_ranked_race_ui_controller.h"
#include "platform/realtime/realtime_client.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

using E = OnlineRankedRaceEvent;
using S = OnlineRankedRacePlayerState;

/// Ann's race scene: the handshake, the registry with Ann and Bob, and the race's controller and screens. Bob is the
/// room's master; Carl is a bystander who forges.
class RankedSendersTest : public PeerCityRoomTest {
 protected:
  RankedSendersTest() {
    SceneObject& race = SceneObject::Create("OnlineRankedRace");
    system = &race.Add<OnlineRankedRaceSystem>();
    registry = &race.Add<OnlineRankedRacePlayerInfoController>();
    race.Add<OnlineRankedRaceUIController>();
    relayController = &race.Add<OnlineRankedRaceRelayController>();
    registry->playerUI = {race.AddChild("Row0").Add<OnlineRankedRaceUI>(), race.AddChild("Row1").Add<OnlineRankedRaceUI>()};
    RunFrames();
    registry->AddPlayerInGameInfo("Ann", 1001, "111", "0");
    registry->AddPlayerInGameInfo("Bob", 2001, "222", "0");
  }

  static void Send(ProtocolPeer& from, E code, realtime::ValueArray content) {
    from.client->RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)));
  }

  OnlineRankedRaceSystem* system = nullptr;
  OnlineRankedRacePlayerInfoController* registry = nullptr;
  OnlineRankedRaceRelayController* relayController = nullptr;
};

TEST_F(RankedSendersTest, AFinishReportCountsOnlyFromTheRacerItNames) {
  Send(*carl, E::FinishRace, {"Bob", static_cast<int>(S::Finish)});
  Send(*bob, E::FinishRace, {"Bob", static_cast<int>(S::Disconnect)});
  PumpFor(0.3);
  EXPECT_FALSE(system->isRaceFinish) << "Carl spoke for Bob, and a report is a finish or a time-out";
  Send(*bob, E::FinishRace, {"Bob", static_cast<int>(S::Finish)});
  ASSERT_TRUE(Pump([&] { return system->isRaceFinish; }));
  EXPECT_EQ(registry->FindInGame("Bob")->playerOrder, 1);
  EXPECT_EQ(registry->FindInGame("Ann")->playerOrder, 2);
}

// A finish carries the finisher's own time, which the result shows; a report without one (an older game's), or with a
// time that no race of this clock could take, is shown by the own clock.
TEST_F(RankedSendersTest, AFinishShowsTheTimeItCarriesWhenThatTimeIsWithinTheRace) {
  const float ownClock = 80;  // The race's 300 s, 220 left.
  struct Case {
    const char* what;
    std::optional<realtime::Value> carried;
    float shown;
  };
  const std::vector<Case> cases = {
      {"a time within the race", realtime::Value(93.444f), 93.444f},
      {"a time sent as a double", realtime::Value(12.5), 12.5f},
      {"no time, as an older game sends", std::nullopt, ownClock},
      {"not a number", realtime::Value(std::nanf("")), ownClock},
      {"infinite", realtime::Value(std::numeric_limits<float>::infinity()), ownClock},
      {"before the start", realtime::Value(-1.0f), ownClock},
      {"beyond the race's clock", realtime::Value(300.5f), ownClock},
      {"text", realtime::Value(std::string("93.4")), ownClock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    system->isRaceFinish = false;
    system->timer = system->tempTimer - ownClock;
    for (OnlineRankedRacePlayerInGameInfo& info : registry->playerInGameInfo) info.finishTime = -1;
    realtime::ValueArray report{"Bob", static_cast<int>(S::Finish)};
    if (c.carried) report.push_back(*c.carried);
    Send(*bob, E::FinishRace, report);
    ASSERT_TRUE(Pump([&] { return system->isRaceFinish; }));
    EXPECT_FLOAT_EQ(registry->FindInGame("Bob")->finishTime, c.shown);
    EXPECT_LT(registry->FindInGame("Ann")->finishTime, 0) << "only the finisher has a time";
  }
}

TEST_F(RankedSendersTest, TheStartAndTheMatchIdCountOnlyFromTheMaster) {
  const std::string forged = "00000000-0000-4000-8000-000000000000";
  const std::string real = "3f2504e0-4f89-41d3-9a0c-0305e82c3301";
  Send(*carl, E::GuidID, {forged});
  Send(*carl, E::Start, {static_cast<int>(S::Ready)});
  Send(*bob, E::GuidID, {"../not-an-id"});
  PumpFor(0.3);
  EXPECT_TRUE(relayController->guidID.empty());
  EXPECT_FALSE(system->isRaceStart);
  Send(*bob, E::GuidID, {real});
  Send(*bob, E::Start, {static_cast<int>(S::Play)});
  PumpFor(0.3);
  EXPECT_FALSE(system->isRaceStart) << "only Waiting and Ready start anything";
  Send(*bob, E::Start, {static_cast<int>(S::Ready)});
  ASSERT_TRUE(Pump([&] { return system->isRaceStart; }));
  EXPECT_EQ(relayController->guidID, real);
}

TEST_F(RankedSendersTest, TheFirstExchangeIsAnsweredOnlyToTheMaster) {
  const auto answers = [&] {
    int count = 0;
    for (const auto& event : bob->events) count += event.code == static_cast<uint8_t>(E::ReadyOther);
    return count;
  };
  Send(*carl, E::ReadyMaster, {"Bob", static_cast<int>(S::Waiting)});
  PumpFor(0.3);
  EXPECT_EQ(answers(), 0);
  Send(*bob, E::ReadyMaster, {"Carl", static_cast<int>(S::Waiting)});
  ASSERT_TRUE(Pump([&] { return answers() == 1; }));
  EXPECT_EQ(registry->FindInGame("Bob")->playerState, S::Waiting) << "the master is the sender, whatever name it gives";
}

}  // namespace
}  // namespace zt
