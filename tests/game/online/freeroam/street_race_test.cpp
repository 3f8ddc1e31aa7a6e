// The street race on one client: the window and the count, the checkpoints in order, the finish line, the end of a
// race for a client that did not race, and the calls that only the master or the finisher himself may send.
#include <string>
#include <vector>

#include "content/online/street_race.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/online/freeroam/race_checkpoints.h"
#include "game/online/freeroam/racing_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "platform/realtime/network_views.h"
#include "platform/tween/ui_tween.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_player_car.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

/// Three rows, each with its name text first.
RaceStandings& AddStandings(SceneObject& parent) {
  SceneObject& panel = parent.AddChild("Standings");
  RaceStandings& standings = panel.Add<RaceStandings>();
  for (int i = 0; i < 3; ++i) {
    SceneObject& row = panel.AddChild("Row");
    row.AddChild("Name").Add<Text>();
    standings.standings.emplace_back(&row);
  }
  return standings;
}

/// One track of three checkpoints along +z, 100 m apart, the last the finish line.
SceneObject& AddTrack(SceneObject& parent, RacingSystem& race, float x) {
  SceneObject& track = parent.AddChild("Track");
  RaceCheckpointSystem& system = track.Add<RaceCheckpointSystem>();
  system.rSystem = &race;
  for (int i = 0; i < 3; ++i) {
    const bool last = i == 2;
    SceneObject& point = track.AddChild(last ? "FinalCheckpoint" : "Checkpoint", Vec3(x, 0, 100.0f * (i + 1)));
    point.Add<BoxCollider>(Vec3(10, 4, 3)).SetTrigger(true);
    RaceCheckpoint& checkpoint = point.Add<RaceCheckpoint>();
    checkpoint.rCheckpointSystem = &system;
    checkpoint.finish = last;
    for (int child = 0; child < (last ? 4 : 2); ++child) point.AddChild("Part").Add<SpriteRenderer>();
    if (last) point.AddChild("Caption").Add<WorldText>("FINISH");
    system.raceCheckpoints.emplace_back(&point);
  }
  track.SetActive(false);
  return track;
}

/// The local player's car at the start spot, a coordinator with two tracks, a spot and three standings rows.
class StreetRaceTest : public EngineTest {
 protected:
  StreetRaceTest() {
    car = AddLocalPlayerCar({0, 0, -40});
    SceneObject::Create("Race", [this](SceneObject& root) {
      race = &root.Add<RacingSystem>();
      standings = &AddStandings(root);
      race->rStandings = standings;
      race->countdownPanel = AddStreetRaceCountdown(root);
      for (float x : {0.0f, 500.0f}) race->levels.emplace_back(&AddTrack(root, *race, x));
      SceneObject& spot = root.AddChild("Spot", Vec3(0, 0, 0));
      spot.Add<BoxCollider>(Vec3(3, 2, 5)).SetTrigger(true);
      RaceSpot& place = spot.Add<RaceSpot>();
      place.rSystem = race;
      place.spotID = 7;
      race->raceSpots.emplace_back(&spot);
    });
    RunFrames(2);
  }

  void DriveTo(Vec3 at) {
    car->Object().SetPosition(at);
    car->Rigid->SetVelocity({});
    RunFrames(3);
  }
  RaceCheckpointSystem& OpenTrack() {
    for (const Ref<SceneObject>& track : race->levels) {
      if (track->ActiveSelf()) return track->Require<RaceCheckpointSystem>();
    }
    ADD_FAILURE() << "no track is open";
    return race->levels[0]->Require<RaceCheckpointSystem>();
  }
  /// Takes the spot, counts a second racer, and waits out the window and the count.
  RaceCheckpointSystem& StartRace() {
    DriveTo({0, 0, 0});
    EXPECT_TRUE(race->racer);
    race->RegisterPlayer();  // the other racer's registration
    EXPECT_TRUE(RunUntil([&] { return race->raceInProgress; }, 16));
    // The panel's own count, a second apart; the car goes with "GO!".
    const Ref<Text> count = race->countdownPanel->countdownText;
    for (const char* shown : {"3", "2", "1"}) {
      RunSeconds(0.5f);
      EXPECT_TRUE(count->Object().ActiveInHierarchy());
      EXPECT_EQ(count->text, shown);
      EXPECT_TRUE(car->Rigid->IsKinematic()) << "frozen until GO";
      RunSeconds(0.5f);
    }
    RunSeconds(0.1f);
    EXPECT_EQ(count->text, "GO!");
    EXPECT_FALSE(car->Rigid->IsKinematic());
    return OpenTrack();
  }
  void DriveTrack(const RaceCheckpointSystem& track) {
    for (const Ref<SceneObject>& point : track.raceCheckpoints) DriveTo(point->Position() + Vec3(0, 0, 0.5f));
  }

  Ref<KVD_CarControllerV3> car;
  RacingSystem* race = nullptr;
  RaceStandings* standings = nullptr;
};

TEST_F(StreetRaceTest, TheRacerDrivesEveryCheckpointInOrderToTheFinishAndStandsOnTheStandings) {
  RaceCheckpointSystem& track = StartRace();
  const Ref<SceneObject> finish = track.raceCheckpoints.back();
  // The finish line before its turn counts nothing.
  DriveTo(finish->Position());
  EXPECT_TRUE(race->racer);
  EXPECT_EQ(standings->currentIndex, 0);
  DriveTrack(track);
  EXPECT_FALSE(race->racer);
  EXPECT_EQ(standings->Names(), std::vector<std::string>{RelayClient::PlayerName()});
  EXPECT_TRUE(finish->ActiveSelf()) << "the track waits for the other racer";
}

TEST_F(StreetRaceTest, TheCountIsWatchedFromTheNearViewStartsTheEngineAndOneTuneThatEndsWithTheRace) {
  Database::Instance().SetCurrentCamera(2);
  car->engineRunning = false;
  RaceCountdown& count = *race->countdownPanel;
  for (const char* name : {"Tune1", "Tune2"}) {
    SceneObject& tune = SceneObject::Create(name);
    tune.SetActive(false);
    race->raceMusic.emplace_back(&tune);
  }
  count.music1 = race->raceMusic[0];
  count.music2 = race->raceMusic[1];
  DriveTo({0, 0, 0});
  race->RegisterPlayer();
  ASSERT_TRUE(RunUntil([&] { return race->raceInProgress; }, 16));
  RunSeconds(1.5f);
  EXPECT_EQ(Database::Instance().CurrentCamera(), 1) << "the far view hides the count's road";
  EXPECT_TRUE(car->engineRunning);
  EXPECT_NE(race->raceMusic[0]->ActiveSelf(), race->raceMusic[1]->ActiveSelf()) << "one tune of the two";
  RunSeconds(2);
  EXPECT_EQ(count.countdownText->text, "GO!");
  EXPECT_EQ(Database::Instance().CurrentCamera(), 2) << "the player's own view again at GO";
  DriveTrack(OpenTrack());
  EXPECT_FALSE(race->raceMusic[0]->ActiveSelf() || race->raceMusic[1]->ActiveSelf());
}

TEST_F(StreetRaceTest, ASecondRaceOnTheTrackRunsOnAFreshClock) {
  RaceCheckpointSystem& first = StartRace();
  DriveTrack(first);
  // The other racer takes his time, and the room's race ends once he is in.
  RunSeconds(200);
  race->FinishRaceRPC();
  ASSERT_FALSE(race->raceInProgress);
  for (const Ref<SceneObject>& track : race->levels) EXPECT_FALSE(track->ActiveSelf());

  DriveTo({0, 0, -40});
  RunSeconds(RacingSystem::kSpotPause);
  RaceCheckpointSystem& second = StartRace();
  // Two minutes into the second race are two minutes, whatever the first one's clock said.
  RunSeconds(120);
  EXPECT_TRUE(race->raceInProgress);
  EXPECT_TRUE(second.Object().ActiveSelf());
}

TEST_F(StreetRaceTest, TheEndOfARaceClearsTheCountOfAClientThatDidNotRace) {
  race->RegisterPlayer();
  race->RegisterPlayer();
  RunFrames(2);
  ASSERT_TRUE(race->racer == false && race->last15Started);
  race->FinishRace();
  EXPECT_EQ(race->racers, 0);
  EXPECT_FALSE(race->last15Started);
  EXPECT_EQ(race->last15Timer, RacingSystem::kWindow);
  // The next race needs two registrations again.
  race->RegisterPlayer();
  RunSeconds(RacingSystem::kWindow + 1);
  EXPECT_FALSE(race->last15Started);
}

TEST_F(StreetRaceTest, ADriveIntoASecondSpotOrACancelledRacersSpotWithinFiveSecondsRegistersNothing) {
  DriveTo({0, 0, 0});
  ASSERT_TRUE(race->racer);
  race->RegisterPlayer();
  race->CancelRace();  // two racers less one: not enough
  EXPECT_FALSE(race->racer);
  EXPECT_EQ(race->racers, 0);
  DriveTo({0, 0, -40});
  DriveTo({0, 0, 0});
  EXPECT_FALSE(race->racer);
  RunSeconds(RacingSystem::kSpotPause);
  DriveTo({0, 0, -40});
  DriveTo({0, 0, 0});
  EXPECT_TRUE(race->racer);
}

TEST(StreetRaceBanner, TheStartBannerRoundsTheTimeLeftHalvesToEven) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {{7.4f, "Race will start in 7 seconds!"},
               {6.5f, "Race will start in 6 seconds!"},
               {7.5f, "Race will start in 8 seconds!"},
               {15, "Race will start in 15 seconds!"}};
  for (const auto& c : cases) EXPECT_EQ(RacingSystem::StartBannerText(c.seconds), c.text) << c.seconds;
}

// ---- forged calls, with the game as Ann in Bob's room

/// A call on the street race's view from a peer, as its game would send it.
void CallRace(ProtocolPeer& from, std::string_view method, realtime::ValueArray arguments = {}) {
  from.client->RaiseEvent(
      realtime::NetworkSession::kCall,
      realtime::ValueTable{{"v", RacingSystem::kViewId}, {"m", std::string(method)}, {"a", arguments}});
}

class StreetRaceForgeryTest : public PeerCityRoomTest {
 protected:
  StreetRaceForgeryTest() {
    RelayClient::Session();
    SceneObject::Create("Race", [this](SceneObject& root) {
      root.Add<realtime::NetworkView>().SetSceneViewId(RacingSystem::kViewId);
      race = &root.Add<RacingSystem>();
      standings = &AddStandings(root);
      race->rStandings = standings;
      for (int i = 0; i < 2; ++i) race->levels.emplace_back(&root.AddChild("Track"));
    });
    RunFrames();
  }

  RacingSystem* race = nullptr;
  RaceStandings* standings = nullptr;
};

TEST_F(StreetRaceForgeryTest, OnlyTheMasterPicksTheTrackAndEndsTheRaceAndOnlyAKnownTrack) {
  CallRace(*carl, "RegisterPlayer");
  CallRace(*carl, "RegisterPlayer");
  ASSERT_TRUE(Pump([&] { return race->racers == 2; }));
  standings->AddToStandings("Earlier");
  CallRace(*carl, "Last15", {1});
  CallRace(*bob, "Last15", {7});
  CallRace(*carl, "FinishRace");
  PumpFor(0.3);
  EXPECT_EQ(race->racers, 2) << "Carl is not the master";
  EXPECT_EQ(standings->currentIndex, 1) << "no new race began on Carl's word or on a track the city lacks";

  CallRace(*bob, "Last15", {1});
  ASSERT_TRUE(Pump([&] { return standings->currentIndex == 0; }));
  EXPECT_EQ(race->randomLevelIndex, 1);
  CallRace(*bob, "FinishRace");
  EXPECT_TRUE(Pump([&] { return race->racers == 0; }));
}

TEST_F(StreetRaceForgeryTest, AFinishCountsOnlyForTheFinisherWhoReportsIt) {
  CallRace(*carl, "AddToStandings", {std::string("Bob")});
  CallRace(*carl, "AddToStandings", {std::string("Carl")});
  ASSERT_TRUE(Pump([&] { return standings->currentIndex > 0; }));
  PumpFor(0.3);
  EXPECT_EQ(standings->Names(), std::vector<std::string>{"Carl"});
}

/// Ann races Carl on a track of her own client, where Carl's car never shows: his finish is known from his report.
class StreetRaceReportTest : public PeerCityRoomTest {
 protected:
  StreetRaceReportTest() {
    RelayClient::Session();
    car = AddLocalPlayerCar({0, 0, -40});
    SceneObject::Create("Race", [this](SceneObject& root) {
      root.Add<realtime::NetworkView>().SetSceneViewId(RacingSystem::kViewId);
      race = &root.Add<RacingSystem>();
      standings = &AddStandings(root);
      race->rStandings = standings;
      for (float x : {0.0f, 500.0f}) race->levels.emplace_back(&AddTrack(root, *race, x));
    });
    RunFrames();
  }

  void DriveTo(Vec3 at) {
    car->Object().SetPosition(at);
    car->Rigid->SetVelocity({});
    RunFrames(3);
  }

  Ref<KVD_CarControllerV3> car;
  RacingSystem* race = nullptr;
  RaceStandings* standings = nullptr;
};

TEST_F(StreetRaceReportTest, ARacerWhoseCarPassedTheLineUnseenCountsByHisOwnReportAndAPasserByNotAtAll) {
  race->RegisterToRace();
  CallRace(*carl, "RegisterPlayer");
  ASSERT_TRUE(Pump([&] { return race->racers == 2 && race->last15Started; }));
  race->last15Timer = 0.5f;
  CallRace(*bob, "Last15", {0});
  ASSERT_TRUE(Pump([&] { return race->raceInProgress && !car->Rigid->IsKinematic(); }, 10));
  SceneObject& track = *race->levels[0];
  ASSERT_TRUE(track.ActiveSelf());
  const std::vector<Ref<SceneObject>>& points = track.Require<RaceCheckpointSystem>().raceCheckpoints;
  for (const Ref<SceneObject>& point : points) DriveTo(point->Position() + Vec3(0, 0, 0.5f));
  ASSERT_FALSE(race->racer) << "Ann is home";

  // Bob, the master, who does not race, drives through the line and says he finished: neither counts.
  SceneObject& passerBy = SceneObject::Create("Bob's car", [](SceneObject& root) {
    root.SetTag("Player");
    root.Add<realtime::NetworkView>().SetSceneViewId(901);
    root.Add<Rigidbody>(1200.0f).useGravity = false;
    root.Add<BoxCollider>(Vec3(2, 1.5f, 4));
  });
  passerBy.SetPosition(points.back()->Position() - Vec3(0, 0, 20));
  RunFrames(3);
  passerBy.SetPosition(points.back()->Position());
  RunFrames(3);
  CallRace(*bob, "AddToStandings", {std::string("Bob")});
  PumpFor(0.3);
  EXPECT_TRUE(track.ActiveSelf()) << "the track waits for Carl";

  // Carl's car never showed on Ann's client: his own report counts him in.
  CallRace(*carl, "AddToStandings", {std::string("Carl")});
  EXPECT_TRUE(Pump([&] { return !track.ActiveSelf(); })) << "every racer is in: the track closes";
}

}  // namespace
}  // namespace zt
