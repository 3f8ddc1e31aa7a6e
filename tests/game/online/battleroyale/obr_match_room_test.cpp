// The battle royale's match on the game's own client Ann, the room's master, with Bob and Carl as protocol peers who
// send what a hostile client would. A message about a player is believed only from that player, a start only from the
// master.
#include "engine/scene/scene_object.h"
#include "game/online/battleroyale/obr_result_manager.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"
#include "game/online/battleroyale/obr_team_match_system.h"
#include "game/online/battleroyale/online_battle_royale_system.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/admission.h"
#include "tests/support/game_on_relay.h"
#include "tests/support/network_test.h"
#include "tests/support/protocol_peer.h"

namespace zt {
namespace {

using S = OBRGameStatus;
using E = OBRRaiseEventType;

constexpr int kAnnCar = 1001, kBobCar = 2001, kCarlCar = 3001;

class OBRMatchRoomTest : public NetworkTest {
 protected:
  OBRMatchRoomTest() {
    pumped.push_back([this] { relay.Poll(); });
    PutTheGameOnRelay(relay.Port(), "Ann");
    realtime::RealtimeClient& ann = RelayClient::Client();
    ann.connectedToMaster.Add(this, [&ann] { ann.JoinLobby(); });
    RelayClient::Connect(std::string(AuthenticationRelay::VERSION));
    EXPECT_TRUE(Pump([&] { return ann.InLobby(); }));
    ann.CreateRoom("7", Lobby::GetRoomOptions(PlayMode::Realtime, 4, "", GameStatus::Ingame));
    EXPECT_TRUE(Pump([&] { return ann.InRoom(); }));
    bob = Peer("Bob");
    carl = Peer("Carl");
    EXPECT_TRUE(Pump([&] { return ann.Players().size() == 3; }));
  }
  ~OBRMatchRoomTest() override { TakeTheGameOffRelay(); }

  std::unique_ptr<ProtocolPeer> Peer(const std::string& name) {
    auto peer = std::make_unique<ProtocolPeer>(relay.Port(), name, std::string(AuthenticationRelay::VERSION),
                                               RelayClient::BestRegion());
    EXPECT_TRUE(Pump([&] { return peer->client->InLobby(); }));
    peer->client->JoinRoom("7");
    EXPECT_TRUE(Pump([&] { return peer->client->InRoom(); }));
    return peer;
  }

  /// A match of the variant over a level of five bare zones, with the three players registered; nothing spawns.
  template <class Match, class Results>
  Match& AddMatch(const std::vector<int>& teams) {
    Match* made = nullptr;
    SceneObject::Create("Match", [&made](SceneObject& root) {
      Match& match = root.Add<Match>();
      Results& results = root.Add<Results>();
      match.obrResultManager = results;
      for (int i = 0; i < OBRMatch::kZones; ++i) {
        SceneObject& zone = root.AddChild("Zone" + std::to_string(i));
        zone.AddChild("Centre");
        zone.SetActive(false);
        match.currentLevelInfo.levelObject.emplace_back(&zone);
      }
      match.levelScaleInfo = {30, 20, 15, 12, 10};
      made = &match;
    });
    // Registered once the scene stands, as the cars' components do; the spawn waits for the others' cars.
    RunFrames();
    const char* names[] = {"Ann", "Bob", "Carl"};
    const int cars[] = {kAnnCar, kBobCar, kCarlCar};
    for (int i = 0; i < 3; ++i) {
      OBRMatch::newOBRInfo.Raise(OBRPlayerInfo(names[i], cars[i], "", {}, S::Waiting, teams.at(i)));
    }
    made->StopAllRoutines();
    return *made;
  }

  /// Every record playing, the countdown over and the rounds running, as after the start.
  static void Play(OBRMatch& match) {
    match.Receive(static_cast<uint8_t>(E::GameStart), {}, RelayClient::Client().ActorNumber());
    for (OBRPlayerInfo& info : match.carInfoList) info.playerGameStatus = S::Playing;
    match.StopAllRoutines();
    match.isWaiting = false;
    match.isGameStart = true;
  }

  static void Raise(ProtocolPeer& from, E code, realtime::ValueArray content) {
    from.client->RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)),
                            {.target = realtime::Target::All});
  }

  static S StatusOf(OBRMatch& match, const std::string& name) { return match.Find(name)->playerGameStatus; }

  server::RelayServer relay{TestRelaySettings()};
  std::unique_ptr<ProtocolPeer> bob;
  std::unique_ptr<ProtocolPeer> carl;
};

TEST_F(OBRMatchRoomTest, AReportCountsOnlyForItsSenderAndOnlyForAStateAPlayerCanReport) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Play(match);
  Raise(*carl, E::TimeOut, {"Bob", false, static_cast<int>(S::Finish)});                  // Carl eliminates Bob
  Raise(*carl, E::TimeOut, {"Carl", false, static_cast<int>(S::Disconnect)});             // only the room says so
  Raise(*carl, E::TimeOut, {"Carl", false, static_cast<int>(S::Playing)});                 // no state one reports
  Raise(*carl, E::TimeOut, {"Carl", "false", static_cast<int>(S::Finish)});                // not a report
  Raise(*bob, E::TimeOut, {"Bob", false, static_cast<int>(S::TimeOut)});
  ASSERT_TRUE(Pump([&] { return StatusOf(match, "Bob") == S::TimeOut; }));
  PumpFor(0.2);
  EXPECT_EQ(StatusOf(match, "Carl"), S::Playing);
  EXPECT_EQ(StatusOf(match, "Ann"), S::Playing);
}

TEST_F(OBRMatchRoomTest, OnlyTheMasterStartsTheMatchOrStampsItsStart) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Raise(*bob, E::GameStart, {});
  Raise(*bob, E::StartGameTime, {123.0});
  Raise(*carl, E::ReadyToOther, {});
  PumpFor(0.3);
  EXPECT_FALSE(match.MatchBegun());
  EXPECT_TRUE(match.gameTimeList.empty());
  EXPECT_EQ(StatusOf(match, "Bob"), S::Waiting);
  // Ann, the master, stamps the start: the deadlines follow from her time, whole seconds after it.
  match.Receive(static_cast<uint8_t>(E::StartGameTime), realtime::Value(realtime::ValueArray{40.6}),
                RelayClient::Client().ActorNumber());
  EXPECT_EQ(match.gameTimeList, (std::vector<int>{85, 125, 160, 190, 215}));
  EXPECT_TRUE(match.isGameStart);
}

TEST_F(OBRMatchRoomTest, ADistanceCountsOnlyForTheSendersOwnCar) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Play(match);
  match.roundCount = OBRMatch::kZones - 1;
  Raise(*carl, E::DistanceInfo, {0.5f, kBobCar});
  Raise(*carl, E::DistanceInfo, {2.5f, kCarlCar});
  ASSERT_TRUE(Pump([&] { return match.distanceInfo.contains(kCarlCar); }));
  PumpFor(0.2);
  EXPECT_FLOAT_EQ(match.distanceInfo.at(kCarlCar), 2.5f);
  EXPECT_FALSE(match.distanceInfo.contains(kBobCar));
}

TEST_F(OBRMatchRoomTest, AWinCountsOnlyForTheSendersOwnTeam) {
  OBRTeamMatchSystem& match = AddMatch<OBRTeamMatchSystem, OBRTeamMatchResultManager>({1, 2, 1});
  Play(match);
  Ref<OBRTeamMatchResultManager> results = match.obrResultManager;
  Raise(*bob, E::FinishTeamMatchGame, {"Bob", 1});   // Bob plays for team 2
  Raise(*carl, E::FinishTeamMatchGame, {"Bob", 2});  // in Bob's name
  PumpFor(0.3);
  EXPECT_EQ(results->winnerTeamID, -1);
  EXPECT_FALSE(results->isReward);
  Raise(*bob, E::FinishTeamMatchGame, {"Bob", 2});
  ASSERT_TRUE(Pump([&] { return results->winnerTeamID == 2; }));
  EXPECT_FALSE(results->isReward) << "Ann plays for team 1";
}

TEST_F(OBRMatchRoomTest, TheWaitingWindowsEndRestartsNothingOnceTheMatchHasBegun) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Play(match);
  // Ann falls before her waiting window ends: her rounds stop, and the window's end comes after.
  match.OutOfPlane();
  ASSERT_TRUE(Pump([&] { return StatusOf(match, "Ann") == S::Finish; }));
  match.isWaitingTimerValue = static_cast<float>(RelayClient::Client().ServerTime()) - 1;
  match.isWaitingTimer = true;
  const size_t heard = bob->events.size();
  PumpFor(0.3);
  EXPECT_FALSE(match.isWaitingTimer);
  EXPECT_FALSE(match.isTimerControl);
  EXPECT_EQ(StatusOf(match, "Ann"), S::Finish);
  for (size_t i = heard; i < bob->events.size(); ++i) {
    EXPECT_NE(bob->events[i].code, static_cast<uint8_t>(E::GameStart)) << "no second start";
  }
  // A late start from the master brings nobody back either.
  match.Receive(static_cast<uint8_t>(E::GameStart), {}, RelayClient::Client().ActorNumber());
  EXPECT_EQ(StatusOf(match, "Ann"), S::Finish);
  EXPECT_EQ(StatusOf(match, "Bob"), S::Playing);
}

}  // namespace
}  // namespace zt
