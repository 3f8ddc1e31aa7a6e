// The battle royale's match on the game's own client Ann, the room's master (or a guest in Bob's room), with Bob and
// Carl as protocol peers who send what a hostile client would. A message about a player is believed only from that
// player, a start only from the master.
#include <cmath>
#include <functional>
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/battleroyale/obr_result_manager.h"
#include "game/online/battleroyale/obr_team_match_result_manager.h"
#include "game/online/battleroyale/obr_team_match_system.h"
#include "game/online/battleroyale/online_battle_royale_system.h"
#include "game/online/battleroyale/online_battle_royale_ui_manager.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_client.h"
#include "game/vehicle/kvd_camera.h"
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

class OBRCarInfoManagerRoomTest : public NetworkTest {
 protected:
  /// Ann makes the room and is its master, or joins the room that Bob made.
  explicit OBRCarInfoManagerRoomTest(bool annMakesTheRoom = true) {
    pumped.push_back([this] { relay.Poll(); });
    PutTheGameOnRelay(relay.Port(), "Ann");
    realtime::RealtimeClient& ann = ConnectTheGame(this);
    EXPECT_TRUE(Pump([&] { return ann.InLobby(); }));
    const auto options = Lobby::GetRoomOptions(PlayMode::Realtime, 4, "", GameStatus::Ingame);
    if (annMakesTheRoom) {
      ann.CreateRoom("7", options);
    } else {
      bob = Peer("Bob", [&](realtime::RealtimeClient& client) { client.CreateRoom("7", options); });
      ann.JoinRoom("7");
    }
    EXPECT_TRUE(Pump([&] { return ann.InRoom(); }));
    if (!bob) bob = Peer("Bob");
    carl = Peer("Carl");
    EXPECT_TRUE(Pump([&] { return ann.Players().size() == 3; }));
  }
  ~OBRCarInfoManagerRoomTest() override { TakeTheGameOffRelay(); }

  std::unique_ptr<ProtocolPeer> Peer(const std::string& name,
                                     const std::function<void(realtime::RealtimeClient&)>& enter = {}) {
    auto peer = std::make_unique<ProtocolPeer>(relay.Port(), name, std::string(AuthenticationRelay::VERSION),
                                               RelayClient::BestRegion());
    EXPECT_TRUE(Pump([&] { return peer->client->InLobby(); }));
    if (enter) {
      enter(*peer->client);
    } else {
      peer->client->JoinRoom("7");
    }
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
      for (int i = 0; i < OBRCarInfoManager::kZones; ++i) {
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
      OBRCarInfoManager::newOBRInfo.Raise(OBRPlayerInfo(names[i], cars[i], "", {}, S::Waiting, teams.at(i)));
    }
    made->StopAllRoutines();
    return *made;
  }

  /// Every record playing, the countdown over and the rounds running, as after the start.
  static void Play(OBRCarInfoManager& match) {
    match.Receive(static_cast<uint8_t>(E::GameStart), {}, RelayClient::Client().MasterActor());
    for (OBRPlayerInfo& info : match.carInfoList) info.playerGameStatus = S::Playing;
    match.StopAllRoutines();
    match.isWaiting = false;
    match.isGameStart = true;
  }

  static void Raise(ProtocolPeer& from, E code, realtime::ValueArray content) {
    from.client->RaiseEvent(static_cast<uint8_t>(code), realtime::Value(std::move(content)),
                            {.target = realtime::Target::All});
  }

  static S StatusOf(OBRCarInfoManager& match, const std::string& name) { return match.Find(name)->playerGameStatus; }

  /// The last round, its deadline just passed on the shared clock.
  static void AtTheFifthDeadline(OBRCarInfoManager& match) {
    const int now = static_cast<int>(RelayClient::Client().ServerTime());
    match.gameTimeList = {now - 130, now - 90, now - 55, now - 25, now};
    match.roundCount = OBRCarInfoManager::kZones - 1;
  }

  /// A peer reaches the fifth deadline inside the zone, and reports his distance to its centre.
  static void EndInTheZone(ProtocolPeer& peer, const std::string& name, float distance, int car) {
    Raise(peer, E::TimeOut, {name, true, static_cast<int>(S::None)});
    Raise(peer, E::DistanceInfo, {distance, car});
  }

  /// Ann's own deadline inside the zone, with her own tracking's figures for every car.
  static void AnnEndsInTheZone(OBRCarInfoManager& match, float own) {
    match.distanceInfo[kAnnCar] = own;
    match.isStayArea = true;
    match.NextRound();
  }

  /// Carl fell earlier; Ann and Bob are both outside the zone at the first deadline, and `annFirst` says whose report
  /// comes first. Nobody wins, whichever order the reports come in.
  void BothOutAtOneDeadline(bool annFirst) {
    OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
    Ref<OBRResultManager> results = match.obrResultManager;
    Play(match);
    Raise(*carl, E::TimeOut, {"Carl", false, static_cast<int>(S::Finish)});
    ASSERT_TRUE(Pump([&] { return StatusOf(match, "Carl") == S::Finish; }));
    match.isStayArea = false;
    const auto bobGoesOut = [&] {
      Raise(*bob, E::TimeOut, {"Bob", false, static_cast<int>(S::TimeOut)});
      return Pump([&] { return StatusOf(match, "Bob") == S::TimeOut; });
    };
    if (!annFirst) {
      ASSERT_TRUE(bobGoesOut());
    }
    match.NextRound();
    ASSERT_TRUE(Pump([&] { return StatusOf(match, "Ann") == S::TimeOut; }));
    EXPECT_NE(results->isWinnerPlayer, "Ann") << "out herself";
    if (annFirst) {
      ASSERT_TRUE(bobGoesOut());
    }
    PumpFor(0.2);
    EXPECT_EQ(results->isWinnerPlayer, "") << "both went out";
    EXPECT_FALSE(results->isReward);
    EXPECT_FALSE(results->isShow) << "the result is shown";
  }

  server::RelayServer relay{TestRelaySettings()};
  std::unique_ptr<ProtocolPeer> bob;
  std::unique_ptr<ProtocolPeer> carl;
};

TEST_F(OBRCarInfoManagerRoomTest, AReportCountsOnlyForItsSenderAndOnlyForAStateAPlayerCanReport) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Play(match);
  Raise(*carl, E::TimeOut, {"Bob", false, static_cast<int>(S::Finish)});       // Carl eliminates Bob
  Raise(*carl, E::TimeOut, {"Carl", false, static_cast<int>(S::Disconnect)});  // only the room says so
  Raise(*carl, E::TimeOut, {"Carl", false, static_cast<int>(S::Playing)});     // no state one reports
  Raise(*carl, E::TimeOut, {"Carl", "false", static_cast<int>(S::Finish)});    // not a report
  Raise(*bob, E::TimeOut, {"Bob", false, static_cast<int>(S::TimeOut)});
  ASSERT_TRUE(Pump([&] { return StatusOf(match, "Bob") == S::TimeOut; }));
  PumpFor(0.2);
  EXPECT_EQ(StatusOf(match, "Carl"), S::Playing);
  EXPECT_EQ(StatusOf(match, "Ann"), S::Playing);
}

TEST_F(OBRCarInfoManagerRoomTest, OnlyTheMasterStartsTheMatchOrStampsItsStart) {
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

TEST_F(OBRCarInfoManagerRoomTest, ADistanceCountsOnlyForTheSendersOwnCarOnceItEndedInTheZone) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Play(match);
  match.roundCount = OBRCarInfoManager::kZones - 1;
  Raise(*carl, E::DistanceInfo, {0.5f, kCarlCar});  // before his deadline
  Raise(*carl, E::TimeOut, {"Carl", true, static_cast<int>(S::None)});
  PumpFor(0.3);
  EXPECT_FALSE(match.LastZoneReached()) << "an end of the rounds long before the fifth deadline";
  AtTheFifthDeadline(match);
  Raise(*carl, E::TimeOut, {"Carl", true, static_cast<int>(S::None)});
  Raise(*carl, E::DistanceInfo, {0.5f, kBobCar});
  Raise(*carl, E::DistanceInfo, {-1.0f, kCarlCar});
  Raise(*carl, E::DistanceInfo, {2.5f, kCarlCar});
  Raise(*carl, E::DistanceInfo, {0.1f, kCarlCar});  // one report a car
  ASSERT_TRUE(Pump([&] { return match.distanceInfo.contains(kCarlCar); }));
  PumpFor(0.2);
  EXPECT_TRUE(match.LastZoneReached());
  EXPECT_FLOAT_EQ(match.distanceInfo.at(kCarlCar), 2.5f);
  EXPECT_FALSE(match.distanceInfo.contains(kBobCar));
  EXPECT_FALSE(match.LastZoneWinner()) << "Ann and Bob still play";
}

TEST_F(OBRCarInfoManagerRoomTest, TwoOutAtOneDeadlineLeaveNoWinnerWhenTheOwnReportComesFirst) {
  BothOutAtOneDeadline(true);
}

TEST_F(OBRCarInfoManagerRoomTest, TwoOutAtOneDeadlineLeaveNoWinnerWhenTheOthersReportComesFirst) {
  BothOutAtOneDeadline(false);
}

// Out, the own car is hidden; a camera on its bonnet leaves it first and goes on showing the arena.
TEST_F(OBRCarInfoManagerRoomTest, TheCameraLeavesTheOwnCarBeforeTheCarIsHidden) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  SceneObject::Create("Screens").Add<OnlineBattleRoyaleUIManager>();
  SceneObject& car = SceneObject::Create("AnnsCar");
  KVD_Camera& camera = car.AddChild("Bonnet").AddChild("KVDCamera").Add<KVD_Camera>();
  match.kvdCamera = Ref<KVD_Camera>(&camera);
  match.Find("Ann")->playerCar = Ref<SceneObject>(&car);
  RunFrames();
  Play(match);
  match.isStayArea = false;
  match.NextRound();
  ASSERT_TRUE(Pump([&] { return !car.ActiveSelf(); }));
  EXPECT_FALSE(camera.Object().IsWithin(car));
  EXPECT_TRUE(camera.Object().ActiveInHierarchy());
}

// Inside the zone clock's ring: the whole seconds left to the zone's deadline on the shared clock, as they run down.
TEST_F(OBRCarInfoManagerRoomTest, TheZoneClockCountsDownTheSecondsToTheDeadline) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Text& seconds = SceneObject::Create("ZoneSeconds").Add<Text>();
  match.zoneSecondsText = Ref<Text>(&seconds);
  Play(match);
  PumpFor(1.2);
  ASSERT_FALSE(seconds.text.empty());
  const int first = std::stoi(seconds.text);
  const double left = match.nextTime - RelayClient::Client().ServerTime();
  EXPECT_GT(first, 0);
  EXPECT_NEAR(first, std::ceil(left), 1) << left << " seconds are left";
  PumpFor(1.2);
  EXPECT_LT(std::stoi(seconds.text), first) << "the clock stands still";
}

// At the fifth deadline every client names the nearest of the reports, never of its own measurements, and keeps it
// when the master who reported nearest leaves before the last report is in.
class OBRCarInfoManagerGuestTest : public OBRCarInfoManagerRoomTest {
 protected:
  OBRCarInfoManagerGuestTest() : OBRCarInfoManagerRoomTest(false) {}
};

TEST_F(OBRCarInfoManagerGuestTest, TheLastZoneGoesToTheNearestReportAndOutlivesTheMasterLeaving) {
  OnlineBattleRoyaleSystem& match = AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  Ref<OBRResultManager> results = match.obrResultManager;
  Play(match);
  AtTheFifthDeadline(match);
  ASSERT_FALSE(RelayClient::Client().IsMaster());
  // Ann's own view of Bob's car says he is far; his report says he is nearest.
  match.distanceInfo[kBobCar] = 9;
  EndInTheZone(*bob, "Bob", 1.0f, kBobCar);
  ASSERT_TRUE(Pump([&] { return match.distanceInfo.at(kBobCar) == 1.0f; }));
  AnnEndsInTheZone(match, 2.0f);
  ASSERT_TRUE(Pump([&] { return match.isMyGameFinish; }));
  PumpFor(0.2);
  EXPECT_FALSE(match.LastZoneWinner()) << "Carl still plays and has not reported";
  bob.reset();
  ASSERT_TRUE(Pump([&] { return StatusOf(match, "Bob") == S::Disconnect; }));
  EXPECT_FALSE(match.LastZoneWinner());
  EndInTheZone(*carl, "Carl", 3.0f, kCarlCar);
  ASSERT_TRUE(Pump([&] { return match.LastZoneWinner().has_value(); }));
  EXPECT_EQ(*match.LastZoneWinner(), "Bob");
  EXPECT_EQ(results->isWinnerPlayer, "Bob");
  EXPECT_FALSE(results->isReward);
}

TEST_F(OBRCarInfoManagerGuestTest, OnlyTheMastersCallForReadinessIsAnswered) {
  AddMatch<OnlineBattleRoyaleSystem, OBRResultManager>({-1, -1, -1});
  const auto answers = [&] {
    size_t count = 0;
    for (const ProtocolPeer::Received& heard : bob->events) {
      count += heard.code == static_cast<uint8_t>(E::ReadyToMaster);
    }
    return count;
  };
  Raise(*carl, E::ReadyToOther, {});
  PumpFor(0.3);
  EXPECT_EQ(answers(), 0u) << "Carl is no master";
  Raise(*bob, E::ReadyToOther, {});
  ASSERT_TRUE(Pump([&] { return answers() == 1; }));
  const realtime::Value& answer = bob->events.back().content;
  ASSERT_TRUE(answer.Is<realtime::ValueArray>());
  EXPECT_EQ(answer.As<realtime::ValueArray>().at(0).As<std::string>(), "Ann");
}

TEST_F(OBRCarInfoManagerRoomTest, TheTeamOfTheNearestReportWinsTheLastZoneWhateverATeamClaims) {
  OBRTeamMatchSystem& match = AddMatch<OBRTeamMatchSystem, OBRTeamMatchResultManager>({1, 2, 1});
  Ref<OBRTeamMatchResultManager> results = match.obrResultManager;
  Play(match);
  AtTheFifthDeadline(match);
  EndInTheZone(*carl, "Carl", 3.0f, kCarlCar);
  ASSERT_TRUE(Pump([&] { return match.distanceInfo.contains(kCarlCar); }));
  Raise(*carl, E::FinishTeamMatchGame, {"Carl", 1});  // a claim of team 1 before the last report
  // Ann of team 1 measures Bob's car far from the centre herself.
  match.distanceInfo[kBobCar] = 9;
  AnnEndsInTheZone(match, 2.0f);
  PumpFor(0.3);
  EXPECT_EQ(results->winnerTeamID, -1);
  EndInTheZone(*bob, "Bob", 1.0f, kBobCar);
  ASSERT_TRUE(Pump([&] { return results->winnerTeamID != -1; }));
  EXPECT_EQ(results->winnerTeamID, 2);
  EXPECT_FALSE(results->isReward) << "Ann plays for team 1";
  // The nearest player's own claim follows; it changes nothing.
  Raise(*bob, E::FinishTeamMatchGame, {"Bob", 2});
  PumpFor(0.2);
  EXPECT_EQ(results->winnerTeamID, 2);
}

TEST_F(OBRCarInfoManagerRoomTest, AWinCountsOnlyForTheSendersOwnTeam) {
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

// The team counters follow the players in play until the result is shown, and then keep the count of the end: the
// winner who leaves the room afterwards still counts for his team.
TEST_F(OBRCarInfoManagerRoomTest, TheTeamCountersKeepTheEndsCountWhenAWinnerLeavesAfterTheResult) {
  OBRTeamMatchSystem& match = AddMatch<OBRTeamMatchSystem, OBRTeamMatchResultManager>({1, 2, 1});
  Ref<OBRTeamMatchResultManager> results = match.obrResultManager;
  OnlineBattleRoyaleUIManager& screens = SceneObject::Create("Screens").Add<OnlineBattleRoyaleUIManager>();
  screens.myteamText = Ref<Text>(&SceneObject::Create("Mine").Add<Text>());
  screens.opponentTeamText = Ref<Text>(&SceneObject::Create("Theirs").Add<Text>());
  RunFrames();
  Play(match);
  Raise(*carl, E::TimeOut, {"Carl", false, static_cast<int>(S::Finish)});
  ASSERT_TRUE(Pump([&] { return StatusOf(match, "Carl") == S::Finish; }));
  EXPECT_EQ(screens.myteamText->text, "1/ 2");
  EXPECT_EQ(screens.opponentTeamText->text, "1/ 2");
  Raise(*bob, E::FinishTeamMatchGame, {"Bob", 2});
  ASSERT_TRUE(Pump([&] { return results->winnerTeamID == 2; }));
  bob.reset();
  ASSERT_TRUE(Pump([&] { return StatusOf(match, "Bob") == S::Disconnect; }));
  PumpFor(0.2);
  EXPECT_EQ(screens.myteamText->text, "1/ 2");
  EXPECT_EQ(screens.opponentTeamText->text, "1/ 2") << "the winner left after the end";
}

TEST_F(OBRCarInfoManagerRoomTest, TheWaitingWindowsEndRestartsNothingOnceTheMatchHasBegun) {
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
