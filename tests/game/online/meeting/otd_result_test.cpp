// The traffic race's result list, on the side of a player whose race ended while the others still race.
#include <algorithm>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/meeting/online_traffic_driving_spawn_point.h"
#include "game/online/meeting/otd_game_manager.h"
#include "game/online/meeting/otd_game_ui_manager.h"
#include "game/online/meeting/otd_player_manager.h"
#include "game/online/meeting/otd_rewards.h"
#include "game/online/net/relay_client.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

using realtime::Value;
using realtime::ValueArray;

/// Ann's race against Bob and Carl, begun, with its result list.
class OTDResultTest : public PeerCityRoomTest {
 protected:
  OTDResultTest() {
    RegisterContent();  // the result's row
    SceneObject& race = SceneObject::Create("OnlineTrafficDriving");
    players = race.Add<OTDPlayerManager>();
    manager = race.Add<OTDGameManager>();
    race.Add<OnlineTrafficDrivingSpawnPoint>();
    manager->otdUIManager = race.Add<OTDGameUIManager>();
    manager->otdRewardManager = race.Add<OTDRewardManager>();
    result = race.Add<OTDResultManager>();
    manager->otdResultManager = result;
    result->resultGrid = race.AddChild("Grid");
    RunFrames();
    manager->AddPlayerInfo();
    manager->matchIsStarted = true;
  }

  static void Raise(ProtocolPeer& from, OnlineTrafficDrivingType code, ValueArray content) {
    from.client->RaiseEvent(static_cast<uint8_t>(code), Value(std::move(content)), {.target = realtime::Target::All});
  }

  /// Each row of the list from the top: "rank name score".
  std::vector<std::string> Rows() const {
    std::vector<std::string> shown;
    for (int i = 0; i < result->resultGrid->ChildCount(); ++i) {
      const Ref<OTDResultPanelInfo> row = result->resultGrid->Child(i).Get<OTDResultPanelInfo>();
      if (!row) continue;
      shown.push_back(row->orderText->text + " " + row->playerNameText->text + " " + row->playerExpText->text);
    }
    return shown;
  }

  Ref<OTDPlayerManager> players;
  Ref<OTDGameManager> manager;
  Ref<OTDResultManager> result;
};

// The player whose score fell to 0 first read "-" for the racer who still drove, whose own screen showed his score.
TEST_F(OTDResultTest, APlayerOutOfTheRaceSeesTheOthersScoresAsTheyRaceOnAndEnd) {
  const int ann = RelayClient::Client().ActorNumber();
  const int bob = this->bob->client->ActorNumber(), carl = this->carl->client->ActorNumber();
  Raise(*this->bob, OnlineTrafficDrivingType::ExpChanged, {44, bob});
  ASSERT_TRUE(Pump([&] { return players->InGame_GetEXPPlayerByID(bob) == 44; }));
  players->CalculatorForExp(0, ann);  // Ann's own score falls to 0
  manager->otdUIManager->EXPUIUpdate();
  ASSERT_TRUE(result->isResult) << "her race is over";
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Carl 50", "2 Bob 44", "3 Ann 0"}));

  // The others race on: their scores and ranks follow, as their own screens show them.
  Raise(*this->bob, OnlineTrafficDrivingType::ExpChanged, {58, bob});
  ASSERT_TRUE(Pump([&] { return players->InGame_GetEXPPlayerByID(bob) == 58; }));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Bob 58", "2 Carl 50", "3 Ann 0"}));

  // Bob finishes: his score is final; Carl drops out.
  Raise(*this->bob, OnlineTrafficDrivingType::FinishedGame, {bob});
  Raise(*this->bob, OnlineTrafficDrivingType::ExpChanged, {30, bob});
  Raise(*this->carl, OnlineTrafficDrivingType::ExpChanged, {0, carl});
  ASSERT_TRUE(Pump([&] { return players->InGame_GetEXPPlayerByID(carl) == 0; }));
  EXPECT_EQ(Rows()[0], "1 Bob 58") << "a score that comes after the finish changes nothing";
  const std::vector<std::string> rows = Rows();
  EXPECT_TRUE(std::find(rows.begin(), rows.end(), "2 Carl 0") != rows.end() ||
              std::find(rows.begin(), rows.end(), "3 Carl 0") != rows.end())
      << "Carl is out with 0";
}

// A paid result stays as it was paid: a rank that a later score would change is not shown changed.
TEST_F(OTDResultTest, APaidResultKeepsTheRanksItWasPaidBy) {
  const int bob = this->bob->client->ActorNumber();
  result->CreateAndShowResultScreen(true, true);  // as Ann's own clock ran out
  const std::vector<std::string> paid = Rows();
  ASSERT_EQ(paid.size(), 3u);
  Raise(*this->bob, OnlineTrafficDrivingType::ExpChanged, {90, bob});
  ASSERT_TRUE(Pump([&] { return players->InGame_GetEXPPlayerByID(bob) == 90; }));
  EXPECT_EQ(Rows(), paid);
}

}  // namespace
}  // namespace zt
