// The city missions' scheduler, placement, rewards and triggers, on a hand-made city of a few missions.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/missions/kinds/speed_mission.h"
#include "game/missions/kinds/taxi_mission.h"
#include "game/missions/rewards/driver_mission_ui_system.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_position_info.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/online/freeroam/racing_system.h"
#include "game/online/net/local_car.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A scheduler with its panels and placement tables, and one mission of each built kind with its positions.
class MissionsTest : public EngineTest {
 protected:
  MissionsTest() {
    SceneObject& services = SceneObject::Create("Missions");
    scheduler = services.Add<DriverMissionSystem>();
    tables = services.Add<DriverMissionPositionInfo>();
    panels = services.AddChild("Panels").Add<DriverMissionUISystem>();
    // The scheduler reaches its tables and panels through these two links, so they are set before
    // the first frames run and before a test adds missions.
    scheduler->positionInfoManager = tables;
    scheduler->driverMissionUI = panels;
    panels->currentMissionInfoText = services.AddChild("Step").Add<Text>();
    RunFrames();
  }

  /// A mission root with its start area (child 0 a trigger) and a finishing object of `dropOffs` children and a spare.
  DriverMission& AddMission(int id, DriverMissionType kind, int dropOffs = 0) {
    SceneObject& root = SceneObject::Create("Mission" + std::to_string(id));
    DriverMission& mission = root.Add<DriverMission>();
    mission.missionInfo = {.missionId = id, .driverMissionType = kind, .driverMissionIndex = 0};
    SceneObject& start = root.AddChild("Start");
    start.AddChild("Trigger");
    mission.missionInfo.startObject = &start;
    // A speed mission gets a finishing object even with no drop-offs. Its spare is then child 0,
    // and the speed tests put their trap there.
    if (dropOffs > 0 || kind == DriverMissionType::Speed) {
      SceneObject& finish = root.AddChild("Completed");
      for (int i = 0; i < dropOffs; ++i) {
        // The height of 0.5 differs from that of the end points used below, which lets the
        // placement test tell a kept height from a copied one.
        SceneObject& drop = finish.AddChild("Drop" + std::to_string(i), Vec3(0, 0.5f, 0));
        if (kind == DriverMissionType::Taxi) drop.Add<DriverTaxiMissionCompletedController>();
      }
      // Added after the drop-offs, so the spare is the last child and its index equals `dropOffs`.
      finish.AddChild("Spare", Vec3(7, 7, 7));
      mission.missionInfo.completedObject = &finish;
    }
    return mission;
  }

  // Builds a place that a mission can be drawn to, with its end points as children. The ends are
  // given in world coordinates, so they do not shift with the position's own place, and they are
  // numbered in the order given.
  SceneObject& AddPosition(std::string name, Vec3 at, std::vector<Vec3> ends = {}) {
    SceneObject& position = SceneObject::Create(std::move(name), [](SceneObject&) {});
    position.SetLocalPosition(at);
    DriverMissionEndPoint& points = position.Add<DriverMissionEndPoint>();
    for (size_t i = 0; i < ends.size(); ++i) {
      SceneObject& end = position.AddChild("End" + std::to_string(i));
      end.SetPosition(ends[i]);
      points.endPoint.push_back({&end, static_cast<int>(i)});
    }
    return position;
  }

  void SetTables(const std::string& scene, DriverMissionPositionInfo::PositionLists positions,
                 DriverMissionPositionInfo::MissionLists missions) {
    // Both tables are keyed by scene name, and a second call for the same scene replaces its
    // lists. Tests pass the active scene's name so that PositionGenerator finds them.
    tables->driverMissionPositionList[scene] = std::move(positions);
    tables->driverMissionList[scene] = std::move(missions);
  }

  Ref<DriverMissionSystem> scheduler;
  Ref<DriverMissionPositionInfo> tables;
  Ref<DriverMissionUISystem> panels;
};

TEST_F(MissionsTest, TheSpeedBonusIsThePairOfTheFirstThresholdAboveTheMeasuredSpeed) {
  // The bonus lookups read the row that these pointers select, so the row is chosen before the
  // first lookup. A finished mission makes that choice itself, as the claim test shows.
  panels->speedRewardInfo = &panels->DriverMissionSpeedRewardInfo.at(0);
  const struct {
    float speed;
    std::vector<int> pair;
  } cases[] = {{100, {2000, 500}}, {165, {2500, 600}}, {185, {3500, 750}}, {279.9f, {4000, 1000}},
               {280, {5500, 1200}}, {315, {5500, 1200}}, {400, {5500, 1200}}};
  // A speed equal to a threshold belongs to the next pair: 279.9 still gives 4000 and 1000, while
  // 280 gives 5500 and 1200. Beyond the last threshold the last pair stays, as 315 and 400 show.
  for (const auto& c : cases) EXPECT_EQ(panels->FindSpeedBonus(c.speed), c.pair) << c.speed;
  panels->rewardInfo = &panels->driverMissionRewardInfo.at(0);
  EXPECT_EQ(panels->FindTimeBonus(100), 1800);
  EXPECT_EQ(panels->FindTimeBonus(479), 1000);
  // A time well past the limits still earns the lowest bonus, the same 1000 as 479 does.
  EXPECT_EQ(panels->FindTimeBonus(600), 1000);
}

TEST_F(MissionsTest, TheClockShowsMinutesAndSecondsWithTwoDigitsAtLeast) {
  // Seconds are cut and not rounded; rounding 59.9 would show a full minute. The minutes do not
  // roll over into hours either, so 6000 s reads as 100 minutes.
  EXPECT_EQ(DriverMissionUISystem::ClockText(59.9f), "00:59");
  EXPECT_EQ(DriverMissionUISystem::ClockText(61), "01:01");
  EXPECT_EQ(DriverMissionUISystem::ClockText(6000), "100:00");
}

/// What a finished mission pays: its kind, the taxi's distance class, and whether the video was watched.
struct Claim {
  DriverMissionType kind;
  // Matters to the taxi rows; the rows of the other kinds carry -1.
  int distanceClass;
  bool video;
  int cash;
  int exp;
};

class RewardClaim : public MissionsTest, public testing::WithParamInterface<Claim> {};

// Walks one mission from acceptance through completion to the claim. The balance starts at 1000
// and not at zero, so the check also shows that a claim adds to the cash instead of replacing it.
TEST_P(RewardClaim, PaysItsRowOnceAndTheVideoDoublesThePriceOnly) {
  const Claim& claim = GetParam();
  DriverMission& mission = AddMission(claim.kind == DriverMissionType::Speed ? 0 : 2, claim.kind);
  SetTables(Scenes::Active().Name(), {}, {{"DriverMissionAllList", {&mission}}});
  scheduler->PositionGenerator();
  Database::Instance().SetCash(1000);
  scheduler->currentMission = &mission;
  panels->MissionAccept();
  // The distance class and the finishing speed are set between acceptance and completion, because
  // the reward row is expected to be chosen once CompletedMission returns.
  scheduler->missionDistanceState = claim.distanceClass;
  panels->finishSpeed = 250;
  scheduler->CompletedMission();
  ASSERT_NE(panels->rewardInfo, nullptr);
  EXPECT_EQ(panels->rewardInfo->Exp, claim.exp);
  // The video must be watched before its claim. A speed mission then pays 2 * 3000 = 6000, while
  // its experience stays at 700 in both rows.
  if (claim.video) {
    panels->RewardWatchAd();
    panels->ClaimRewardAd();
  } else {
    panels->ClaimReward();
  }
  EXPECT_EQ(Database::Instance().Cash(), 1000 + claim.cash);
  EXPECT_TRUE(scheduler->HasCall("StartMission")) << "a claim starts the next cycle";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RewardClaim,
                         testing::Values(Claim{DriverMissionType::Package, -1, false, 3000, 700},
                                         Claim{DriverMissionType::Speed, -1, false, 3000, 700},
                                         Claim{DriverMissionType::Taxi, 0, false, 3000, 350},
                                         Claim{DriverMissionType::Taxi, 2, false, 8000, 850},
                                         Claim{DriverMissionType::Taxi, 2, true, 6000, 850},
                                         Claim{DriverMissionType::Speed, -1, true, 6000, 700}));

TEST_F(MissionsTest, TheVideoClaimSendsTwoMorePassPointsThanTheRow) {
  DriverMission& mission = AddMission(3, DriverMissionType::Package);
  // Filled by hand, as this test needs no placement and so never calls PositionGenerator.
  scheduler->missionList = {&mission};
  panels->rewardPassExpText = SceneObject::Create("Pass").Add<Text>();
  scheduler->currentMission = &mission;
  panels->MissionAccept();
  scheduler->CompletedMission();
  panels->RewardWatchAd();
  // Read before any claim is made, so the raised figure must be on the panel as soon as the video
  // has been watched.
  EXPECT_EQ(panels->rewardPassExpText->text, "12");
}

TEST_F(MissionsTest, ThePlacementDrawsEachPositionOnceAndLaysOutTheDropOffsOfTheDrawnOne) {
  DriverMission& taxi = AddMission(1, DriverMissionType::Taxi, 2);
  DriverMission& package = AddMission(3, DriverMissionType::Package, 2);
  // A speed mission that is put into the package list below, to show that the placement checks the
  // kind and does not rely on the list alone.
  DriverMission& misplaced = AddMission(4, DriverMissionType::Speed);
  // The taxi's position has an end point for both of its drop-offs, while the package's has one
  // for two. That leaves the second package drop-off without a place to go.
  SceneObject& taxiA = AddPosition("TaxiA", {10, 0, 0}, {{100, 0, 0}, {200, 0, 0}});
  SceneObject& packageA = AddPosition("PackageA", {20, 0, 0}, {{30, 9, 40}});
  SetTables(Scenes::Active().Name(),
            {{"DriverMissionTaxiPosition", {&taxiA}}, {"DriverMissionAllPosition", {&packageA}}},
            {{"DriverMissionAllList", {&taxi, &package}},
             {"DriverMissionTaxiList", {&taxi}},
             {"DriverMissionPackageList", {&package, &misplaced}}});
  scheduler->PositionGenerator();

  EXPECT_EQ(taxi.randomPositionObject.Get(), &taxiA);
  EXPECT_EQ(taxi.missionInfo.startObject->LocalPosition(), Vec3(10, 0, 0));
  SceneObject& taxiFinish = *taxi.missionInfo.completedObject;
  for (int i = 0; i < 2; ++i) {
    // A taxi's drop-off is handed its end point as a reference in its controller and is not moved
    // itself. A package's drop-off is moved to the end point, as the checks below show.
    EXPECT_EQ(taxiFinish.Child(i).Get<DriverTaxiMissionCompletedController>()->endTransform.Get(),
              taxiA.Get<DriverMissionEndPoint>()->endPoint[i].endPoint.Get());
    EXPECT_EQ(taxiFinish.Child(i).Position(), Vec3(0, 0.5f, 0)) << "a taxi's drop-offs keep their places";
  }
  SceneObject& packageFinish = *package.missionInfo.completedObject;
  // The end point lies at (30, 9, 40): x and z are taken over, and the 9 is dropped in favour of
  // the drop-off's own 0.5.
  EXPECT_EQ(packageFinish.Child(0).Position(), Vec3(30, 0.5f, 40)) << "ground place of the end point, own height";
  EXPECT_EQ(packageFinish.Child(1).Position(), Vec3(0, 0.5f, 0)) << "beyond the end points nothing moves";
  EXPECT_EQ(packageFinish.Child(2).Position(), Vec3(7, 7, 7)) << "the spare last child never moves";
  EXPECT_FALSE(misplaced.randomPositionObject) << "a mission of another kind in the list is not placed";
  // The list holds the two missions of "DriverMissionAllList". The misplaced one stands in the
  // package list alone and so is not among them.
  EXPECT_EQ(scheduler->missionList.size(), 2u);
}

TEST_F(MissionsTest, ASpeedMissionDrawsItsTargetIntoTheTrapAndThePanels) {
  DriverMission& speed = AddMission(0, DriverMissionType::Speed);
  // With no drop-offs, child 0 is the spare, which serves as the trap here.
  speed.missionInfo.completedObject->Child(0).Add<SpeedMissionTriggerController>();
  SetTables(Scenes::Active().Name(), {{"DriverMissionSpeedPosition", {&AddPosition("S", {5, 0, 5})}}},
            {{"DriverMissionAllList", {&speed}}, {"DriverMissionSpeedList", {&speed}}});
  // A single candidate makes the random draw certain, so the panel's table and the trap can both
  // be checked against 220.
  panels->DriverMissionAllSpeed = {220};
  scheduler->PositionGenerator();
  EXPECT_EQ(panels->DriverMissionSpeedID.at(0), 220);
  EXPECT_EQ(speed.missionInfo.completedObject->Child(0).Get<SpeedMissionTriggerController>()->speed, 220);
  // The information panel shows the target beside the step; a later mission of another kind shows none.
  panels->currentMissionSpeedText = SceneObject::Create("Speed").Add<Text>();
  panels->currentMission = &speed;
  panels->MissionInfo();
  EXPECT_EQ(panels->currentMissionSpeedText->text, "220");
  // The text still shows 220 from the mission before, so this checks that the panel clears it and
  // does not merely leave it unset.
  panels->currentMission = &AddMission(1, DriverMissionType::FindKey);
  panels->MissionInfo();
  EXPECT_EQ(panels->currentMissionSpeedText->text, "");
}

TEST_F(MissionsTest, TheFirstOfferOnADeviceWaitsItsOwnDelayAndTheServerClosesMissionsByIdEachCycle) {
  // A stored 0 means that the first offer is still to come. MissionSystemActive then takes
  // firstMissionTime as the delay and stores 1, so the second call below takes the ordinary path.
  Prefs::SetInt("FirstMissionTime", 0);
  ExternalDatabase::Instance().SetInfosFromServer({{"online_missions_list", "[4,17]"}});
  scheduler->MissionSystemActive();
  EXPECT_EQ(scheduler->missionTime, scheduler->firstMissionTime);
  EXPECT_EQ(Prefs::GetInt("FirstMissionTime"), 1);
  EXPECT_EQ(scheduler->missionClosedList, (std::vector<int>{4, 17}));

  ExternalDatabase::Instance().SetInfosFromServer({{"online_missions_list", "not a list"}});
  scheduler->MissionSystemActive();
  // The first call left 4 and 17 in the list. An unreadable value must clear them, or missions
  // would stay closed on the strength of an older answer.
  EXPECT_TRUE(scheduler->missionClosedList.empty()) << "a value that is no list closes nothing";
  const std::vector<float>& delays = scheduler->missionTimes;
  // The later delay is drawn at random from missionTimes, so the test can check just that it is
  // one of them.
  EXPECT_NE(std::find(delays.begin(), delays.end(), scheduler->missionTime), delays.end());
}

TEST_F(MissionsTest, PuttingBackHidesTheTargetsAndShowsWhatTheNextOfferStartsFrom) {
  DriverMission& taxi = AddMission(1, DriverMissionType::Taxi, 2);
  const DriverMissionInfo& info = taxi.missionInfo;
  // Both children are hidden by hand, as a mission that is played part of the way leaves them. The
  // decline has to show them again, or the next offer would start without its trigger and its
  // first drop-off.
  info.startObject->Child(0).SetActive(false);
  info.completedObject->Child(0).SetActive(false);
  scheduler->missionList = {&taxi};
  scheduler->currentMission = &taxi;
  // Activation swaps the two halves of the mission: the start area goes and the finishing object
  // appears. Declining hides the finish and the mission's root as well.
  scheduler->DriverMissionActivated();
  EXPECT_TRUE(scheduler->MissionActive());
  EXPECT_FALSE(info.startObject->ActiveSelf());
  EXPECT_TRUE(info.completedObject->ActiveSelf());
  scheduler->MissionDecline();
  EXPECT_FALSE(scheduler->MissionActive());
  EXPECT_FALSE(scheduler->currentMission);
  EXPECT_FALSE(taxi.Object().ActiveSelf());
  EXPECT_FALSE(info.completedObject->ActiveSelf());
  EXPECT_TRUE(info.startObject->Child(0).ActiveSelf());
  EXPECT_TRUE(info.completedObject->Child(0).ActiveSelf());
  EXPECT_TRUE(scheduler->HasCall("StartMission")) << "a decline restarts the cycle";
}

TEST_F(MissionsTest, ARunningMissionTakesNoStreetRaceSpotUntilItEndsHoweverItEnds) {
  RacingSystem& race = SceneObject::Create("StreetRace").Add<RacingSystem>();
  DriverMission& taxi = AddMission(1, DriverMissionType::Taxi, 2);
  scheduler->missionList = {&taxi};
  // The endings share one signature, so member pointers let the same checks run on them, with a
  // name to tell which one failed.
  const std::vector<std::pair<const char*, void (DriverMissionSystem::*)()>> ends{
      {"completed", &DriverMissionSystem::CompletedMission},
      {"failed", &DriverMissionSystem::FailedMission},
      {"declined", &DriverMissionSystem::MissionDecline},
      {"car changed", &DriverMissionSystem::ChangeCarControl}};
  for (const auto& [how, end] : ends) {
    // Set again on each pass, since an ending may clear the current mission, as a decline does.
    scheduler->currentMission = &taxi;
    scheduler->DriverMissionActivated();
    EXPECT_FALSE(race.playerCanTakeSpot) << how;
    (scheduler.Get()->*end)();
    EXPECT_TRUE(race.playerCanTakeSpot) << how;
  }
  // An offer that times out with no mission running leaves a spot that the race itself holds back alone.
  race.playerCanTakeSpot = false;
  // There is no mission to end here, so the flag must stay as the race left it. Setting it to true
  // without a condition would open a spot that the race holds back.
  scheduler->MissionNotSelected();
  EXPECT_FALSE(race.playerCanTakeSpot);
}

TEST_F(MissionsTest, AnOfferForgetsAnEarlierMissionsHitchedTrailer) {
  DriverMission& package = AddMission(3, DriverMissionType::Package, 1);
  // With one drop-off, child 0 is the destination and child 1 is the spare, which takes the role
  // of the trailer step.
  SceneObject& step = package.missionInfo.completedObject->Child(1);
  DriverFindMissionRandomEndPoint& draw = step.Add<DriverFindMissionRandomEndPoint>();
  draw.isTrailerMission = true;
  draw.endPoint = {&package.missionInfo.completedObject->Child(0)};
  package.randomPositionObject = &AddPosition("P", {}, {{1, 0, 1}});
  package.missionInfo.completedObject->SetActive(false);
  scheduler->missionList = {&package};
  scheduler->currentMission = &package;
  scheduler->DriverMissionActivated();
  // Activation shows the finishing object and with it the step, which has been enabled once by
  // now. That first enable must leave the destination hidden.
  RunFrames();
  EXPECT_FALSE(draw.endPoint[0]->ActiveSelf()) << "no destination before the trailer is hitched";
  // Called by hand in place of hiding and showing the step. This second enable counts as the
  // hitching and reveals the destination.
  draw.CallOnEnable();
  EXPECT_TRUE(draw.endPoint[0]->ActiveSelf());
  scheduler->CompletedMission();
  // The reset event is what clears the hitched state. If isTrailerConnect stayed true, the next
  // activation would show the destination at once.
  scheduler->driverMissionSystemReset.Raise();
  EXPECT_FALSE(draw.isTrailerConnect);
  package.Object().SetActive(true);  // as the offer shows it
  scheduler->currentMission = &package;
  scheduler->DriverMissionActivated();
  EXPECT_FALSE(draw.endPoint[0]->ActiveSelf()) << "the next package mission waits for its own trailer";
}

TEST_F(MissionsTest, AHiddenSpeedTrapIsDisarmedWithItsColliderOff) {
  DriverMission& speed = AddMission(0, DriverMissionType::Speed);
  SceneObject& trap = speed.missionInfo.completedObject->Child(0);
  BoxCollider& line = trap.Add<BoxCollider>(Vec3(20, 4, 6));
  // Starts switched off, so the enabled collider checked below must come from the trap arming
  // itself.
  line.SetEnabled(false);
  SpeedMissionTriggerController& controller = trap.Add<SpeedMissionTriggerController>();
  scheduler->missionList = {&speed};
  scheduler->currentMission = &speed;
  scheduler->DriverMissionActivated();
  RunFrames();
  ASSERT_TRUE(controller.isTrigger) << "with no car near, the trap arms at once";
  ASSERT_TRUE(line.Enabled());
  // Declining hides the trap, which has to undo both parts of the arming. A flag or collider left
  // on would carry over into the next time the trap is shown.
  scheduler->MissionDecline();
  EXPECT_FALSE(controller.isTrigger);
  EXPECT_FALSE(line.Enabled());
}

/// A giver's zone with a stopped player's car, parked by hand: a box body tagged "Player" with a second box in a
/// child, as a car's body and cabin are. Kinematic, it is held asleep by the physics; a dynamic one (`sleeps`) is left
/// to settle on the ground and fall asleep there.
class GiverZoneTest : public MissionsTest {
 protected:
  GiverZoneTest() {
    SceneObject& ground = SceneObject::Create("Ground");
    // The slab is 1 high and centred at -0.5, so its top lies at height 0. A car body 1 high
    // placed at 0.5 therefore rests exactly on it.
    ground.SetPosition({0, -0.5f, 0});
    ground.Add<BoxCollider>(Vec3(400, 1, 400));
    mission = &AddMission(2, DriverMissionType::FindKey);
    zone = &mission->missionInfo.startObject->Child(0);
    // Centred on the origin, the zone reaches 3 to either side in x and 4.5 in z. The cars below
    // are placed by these bounds.
    zone->Add<BoxCollider>(Vec3(6, 3, 9)).SetTrigger(true);
    zone->Add<DriverFindMissionStartController>();
    scheduler->missionList = {mission};
    registry = SceneObject::Create("Registry").Add<KVD_SceneManager>();
  }

  void ParkCar(Vec3 at, bool sleeps = false) {
    SceneObject& car = SceneObject::Create("Car");
    car.SetPosition(at);
    car.SetTag("Player");
    Rigidbody& body = car.Add<Rigidbody>();
    body.SetKinematic(!sleeps);
    car.Add<BoxCollider>(Vec3(2, 1, 4.5f));
    // The cabin sits flush on the body: its centre is 0.9 above the body's and its half height is
    // 0.4, so it begins at 0.5, where the body ends. The zone thus meets two colliders with the
    // "Player" tag that belong to one car.
    SceneObject& cabin = car.AddChild("Cabin", Vec3(0, 0.9f, -0.3f));
    cabin.SetTag("Player");
    cabin.Add<BoxCollider>(Vec3(1.8f, 0.8f, 2.4f));
    KVD_CarControllerV3& controller = car.Add<KVD_CarControllerV3>();
    // With the controller disabled, its own updates do not overwrite the speed that a test sets.
    controller.SetEnabled(false);
    // Registers this car as the player's, replacing an earlier one. The local_car calls in the
    // tests below are used to reach it.
    registry->activePlayerVehicle = &controller;
  }

  /// An offer at this giver, played out until the scheduler has shown its missions and the physics stepped.
  void Offer() {
    // Starts the cycle directly instead of waiting for a scheduled call.
    scheduler->StartMission();
    RunSeconds(0.5f);
  }

  bool Selected() const { return scheduler->currentMission == Ref<DriverMission>(mission); }

  DriverMission* mission = nullptr;
  SceneObject* zone = nullptr;
  Ref<KVD_SceneManager> registry;
};

TEST_F(GiverZoneTest, AnOfferSelectsItsMissionForACarThatAlreadyStandsInItsZone) {
  const struct {
    const char* how;
    bool sleeps;
  } cases[]{{"a parked car", false}, {"a car asleep on the ground", true}};
  for (const auto& c : cases) {
    ParkCar({0, 0.5f, 0}, c.sleeps);
    // The dynamic car needs the longer time to settle and fall asleep before the offer appears.
    // The kinematic one is held asleep from the start.
    RunSeconds(c.sleeps ? 4.0f : 0.2f);
    Offer();
    EXPECT_TRUE(Selected()) << c.how << ": the first offer";
    EXPECT_FALSE(zone->ActiveSelf()) << c.how << ": a selected zone hides";

    // The player lets the offer run out and waits where he stands for the next one.
    scheduler->MissionNotSelected();
    ASSERT_FALSE(scheduler->currentMission) << c.how;
    // A StartMission call still pending from the ended offer could begin a cycle of its own on top
    // of the one started next.
    scheduler->CancelCalls("StartMission");
    Offer();
    // The car has not moved since the first offer, so it never enters the zone anew. The selection
    // has to come from its standing there when the zone is shown.
    EXPECT_TRUE(Selected()) << c.how << ": the next offer at the same place";
    // The car goes first, so the zone has nobody to select for when the decline puts the mission
    // back, and the next pass parks its own car on free ground.
    local_car::Object()->DestroyNow();
    scheduler->MissionDecline();
    RunFrames();
  }
}

TEST_F(GiverZoneTest, AZoneHiddenAndShownAgainInOneStepStillSelectsForTheStandingCar) {
  // Off centre but still inside: the body spans 1 to 3 in x and -3.25 to 1.25 in z.
  ParkCar({2, 0.5f, -1});
  Offer();
  ASSERT_TRUE(Selected());
  scheduler->MissionNotSelected();
  scheduler->CancelCalls("StartMission");
  // Shown as an offer shows it, then hidden and shown again, the area and the zone, before the physics steps.
  scheduler->driverMissionSystemReset.Raise();
  mission->Object().SetActive(true);
  SceneObject& area = *mission->missionInfo.startObject;
  // The first pass hides and shows the whole area, the second just the zone within it. The area is
  // switched on at the top of the loop because a zone under an inactive parent would not become
  // active.
  for (SceneObject* shown : {&area, zone}) {
    area.SetActive(true);
    shown->SetActive(false);
    shown->SetActive(true);
  }
  // The first physics steps since the toggling. They see the zone in its final state, so the
  // selection must not depend on an exit having been reported in between.
  RunSeconds(0.2f);
  EXPECT_TRUE(Selected());
}

TEST_F(GiverZoneTest, ACarOutsideTheZoneOrStillRollingSelectsNothingUntilItStopsInside) {
  // The zone ends at x = 3, so a car at 30 is far outside it.
  ParkCar({30, 0.5f, 0});
  Offer();
  EXPECT_FALSE(Selected()) << "a car beside the zone";
  // The speed is set before the car is moved in; otherwise the zone could find it standing still
  // and select at once. The car is kinematic, so this value alone makes it count as rolling and it
  // does not leave the place it is put.
  local_car::Controller()->speed = 20;
  local_car::Object()->SetPosition({0, 0.5f, 0});
  RunSeconds(0.2f);
  EXPECT_FALSE(Selected()) << "a car that rolls through";
  // The car is already inside and enters nothing new, so the zone has to keep checking the speed
  // of a car that stays in it.
  local_car::Controller()->speed = 0;
  RunSeconds(0.2f);
  EXPECT_TRUE(Selected()) << "the same car once it stops inside";
}

}  // namespace
}  // namespace zt
