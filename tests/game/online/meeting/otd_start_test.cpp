// The traffic race's start cannot hang on one message: an ask for a slot that comes too early or is lost, an answer
// that is lost, or a start that never comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/content.h"
#include "engine/scene/scene_object.h"
#include "game/data/orvane_prefs.h"
#include "game/online/meeting/online_traffic_driving_spawn_point.h"
#include "tests/support/game_on_relay.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

using realtime::Value;
using realtime::ValueArray;

constexpr uint8_t kAsk = static_cast<uint8_t>(OnlineTrafficDrivingType::PlayerConnected);
constexpr uint8_t kSlot = static_cast<uint8_t>(OnlineTrafficDrivingType::SpawnOtherPlayer);
constexpr uint8_t kReady = static_cast<uint8_t>(OnlineTrafficDrivingType::MatchIsReady);
constexpr uint8_t kPlaced = static_cast<uint8_t>(OnlineTrafficDrivingType::ChangedMaterial);

/// The race scene's controller over one level of four slots.
OnlineTrafficDrivingSpawnPoint& BuildRace() {
  SceneObject& race = SceneObject::Create("OnlineTrafficDriving");
  SceneObject& levels = race.AddChild("Levels");
  SceneObject& slots = levels.AddChild("Level0").AddChild("Slots");
  for (int i = 0; i < 4; ++i) slots.AddChild("Slot" + std::to_string(i), Vec3(4.0f * i, 0, 0));
  levels.Child(0).SetActive(false);
  OnlineTrafficDrivingSpawnPoint& spawn = race.Add<OnlineTrafficDrivingSpawnPoint>();
  spawn.levelsObject = levels;
  return spawn;
}

std::vector<const ProtocolPeer::Received*> Received(const ProtocolPeer& peer, uint8_t code) {
  std::vector<const ProtocolPeer::Received*> found;
  for (const ProtocolPeer::Received& event : peer.events) {
    if (event.code == code) found.push_back(&event);
  }
  return found;
}

int SlotIn(const ProtocolPeer::Received& answer) { return answer.content.As<ValueArray>().at(0).As<int32_t>(); }

void Ask(ProtocolPeer& peer) {
  const int actor = peer.client->ActorNumber();
  peer.client->RaiseEvent(kAsk, Value(ValueArray{actor, std::string("peer"), 1000 * actor + 1}),
                          {.target = realtime::Target::Others});
}

/// Ann's race as a player who is not the master: Bob, the master, may lose her ask or never start.
class OTDStartAsGuestTest : public PeerCityRoomTest {
 protected:
  OTDStartAsGuestTest() {
    RegisterContent();
    OrvanePrefs::SetString("currentMode", "OTD");
    frameSeconds = 0.1;
    bob->client->SetRoomProperties({{"LevelIndex", 0}});
  }
};

TEST_F(OTDStartAsGuestTest, ALostAskIsAskedAgainUntilASlotComesAndAStartThatNeverComesEndsTheWait) {
  OnlineTrafficDrivingSpawnPoint& spawn = BuildRace();
  RunFrames(2);
  spawn.LoginMasterInGame(bob->client->ActorNumber());
  // Bob takes no notice of the first ask, as if it had been lost.
  ASSERT_TRUE(Pump([&] { return Received(*bob, kAsk).size() >= 2; }, 20)) << "Ann asks again";

  bob->client->RaiseEvent(kSlot, Value(ValueArray{2}),
                          {.target = realtime::Target::Actors, .actors = {RelayClient::Client().ActorNumber()}});
  ASSERT_TRUE(Pump([&] { return !Received(*bob, kPlaced).empty(); }));
  EXPECT_TRUE(spawn.placed);
  ASSERT_TRUE(spawn.car);
  EXPECT_FLOAT_EQ(spawn.car->Position().x, 8) << "on the slot Bob named";
  const size_t asks = Received(*bob, kAsk).size();

  // Bob never starts the race: Ann ends her wait with no match instead of waiting for ever, and asks no more.
  ASSERT_TRUE(Pump([&] { return spawn.noMatch; }, 30));
  EXPECT_FALSE(spawn.matchStarted);
  EXPECT_EQ(Received(*bob, kAsk).size(), asks) << "a placed car does not ask again";
}

/// Ann's race as its master, with Bob and Carl asking for their slots.
class OTDStartAsMasterTest : public NetworkTest {
 protected:
  OTDStartAsMasterTest() {
    RegisterContent();
    OrvanePrefs::SetString("currentMode", "OTD");
    pumped.push_back([this] { relay.Poll(); });
    PutTheGameOnRelay(relay.Port(), "Ann");
    realtime::RealtimeClient& ann = ConnectTheGame(this);
    EXPECT_TRUE(Pump([&] { return ann.InLobby(); }));
    ann.CreateRoom("Race", Lobby::GetRoomOptions(PlayMode::Realtime, 4, "", GameStatus::Ingame));
    EXPECT_TRUE(Pump([&] { return ann.InRoom(); }));
    for (auto* peer : {&bob, &carl}) {
      *peer = std::make_unique<ProtocolPeer>(relay.Port(), *peer == bob ? "Bob" : "Carl",
                                             std::string(AuthenticationRelay::VERSION), RelayClient::BestRegion());
      EXPECT_TRUE(Pump([&] { return (*peer)->client->InLobby(); }));
      (*peer)->client->JoinRoom("Race");
    }
    EXPECT_TRUE(Pump([&] { return ann.Players().size() == 3; }));
  }
  ~OTDStartAsMasterTest() override { TakeTheGameOffRelay(); }

  server::RelayServer relay{TestRelaySettings()};
  std::unique_ptr<ProtocolPeer> bob, carl;
};

TEST_F(OTDStartAsMasterTest, AnEarlyAskIsLeftToTheNextAndEveryAskAgainGetsTheSameSlotAndLateTheStart) {
  // Bob asks while Ann is still loading the race: her queue holds it until the scene stands, before its tables do.
  RelayClient::Client().SetQueuePaused(true);
  Ask(*bob);
  PumpFor(0.2);
  OnlineTrafficDrivingSpawnPoint& spawn = BuildRace();
  ASSERT_TRUE(Pump([&] { return spawn.setUp; }));
  PumpFor(0.2);
  EXPECT_TRUE(Received(*bob, kSlot).empty()) << "an ask before the tables stand is not answered from them";

  for (int i = 0; i < 2; ++i) {
    Ask(*bob);
    Ask(*carl);
  }
  ASSERT_TRUE(Pump([&] { return Received(*bob, kSlot).size() == 2 && Received(*carl, kSlot).size() == 2; }));
  std::set<int> bobs, carls;
  for (const auto* answer : Received(*bob, kSlot)) bobs.insert(SlotIn(*answer));
  for (const auto* answer : Received(*carl, kSlot)) carls.insert(SlotIn(*answer));
  ASSERT_EQ(bobs.size(), 1u) << "an ask again gets the same slot";
  ASSERT_EQ(carls.size(), 1u);
  EXPECT_EQ(std::set<int>({spawn.myIndex, *bobs.begin(), *carls.begin()}).size(), 3u) << "one slot each";

  // Both stand on their slots; Carl's word of it is lost, and the race still starts.
  bob->client->RaiseEvent(kPlaced, Value(), {.target = realtime::Target::All});
  ASSERT_TRUE(Pump([&] { return !Received(*bob, kReady).empty() && !Received(*carl, kReady).empty(); }));
  EXPECT_TRUE(spawn.matchStarted);

  // Carl never heard his slot: asking again brings it and the start.
  const size_t starts = Received(*carl, kReady).size();
  Ask(*carl);
  ASSERT_TRUE(Pump([&] { return Received(*carl, kSlot).size() == 3 && Received(*carl, kReady).size() > starts; }));
  EXPECT_EQ(SlotIn(*Received(*carl, kSlot).back()), *carls.begin());
}

}  // namespace
}  // namespace zt
