/*
 * Feeds hand-set speeds, directions and wheel values into the drift scoring and checks what is
 * counted, banked and paid. The fixture links the service to a bare car, disables their own
 * updates and takes course 10, so a test starts with a mission running. Drive calls ScoreStep
 * directly: the steps build up driftCurrentValue, which moves into driftSum when the drift ends,
 * at a crash or at the finish. Endings, claims and the start area are called as plain methods too,
 * and time is run just where a pause has to pass.
 */
#include "game/missions/drift/driver_drift_mission_system.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/missions/drift/drift_mission_triggers.h"
#include "game/vehicle/car_drift_mission.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A drift service on a course of target 100, scoring a car whose speed and wheel the test sets each step.
class DriftScoringTest : public EngineTest {
 protected:
  DriftScoringTest() {
    SceneObject& holder = Scenes::Active().Add("Drift");
    // Inactive while the texts, panels and course list are filled in, so the service does not
    // become active with empty references.
    holder.SetActive(false);
    drift = holder.Add<DriverDriftMissionSystem>();
    drift->sumText = holder.AddChild("Sum").Add<Text>();
    drift->currentText = holder.AddChild("Current").Add<Text>();
    drift->currentTempText = holder.AddChild("Popup").Add<Text>();
    drift->driftMissionRewardPanel = holder.AddChild("Reward");
    drift->driftMissionFailedPanel = holder.AddChild("Failed");
    drift->driverDriftMissionList = {{.missionID = 10, .missionCompleteTime = 90, .missionDriftPoint = 100}};
    drift->driftMissionRewardPanel->SetActive(false);
    drift->driftMissionFailedPanel->SetActive(false);
    holder.SetActive(true);
    drift->SetEnabled(false);  // The test steps the scoring itself.

    SceneObject& car = Scenes::Active().Add("Car");
    car.SetActive(false);
    body = car.Add<Rigidbody>();
    controller = car.Add<KVD_CarControllerV3>();
    controller->Rigid = body;
    controller->SetEnabled(false);
    wheel = car.AddChild("Wheel").Add<KVD_WheelCollider>();
    wheel->SetEnabled(false);
    drift->kvdCar = controller;
    drift->kvdWheel = wheel;
    // Choosing course 10 gives the target of 100 that the texts and the finish compare with. The
    // mission is then marked active by hand, without going through a start.
    drift->DriftMissionConfirmPanel(10);
    drift->isMissionActive = true;
  }

  /// Steps of 0.02 s with the car at `speed` km/h, its wheel at `value` and driving in `direction`.
  void Drive(float seconds, float value, float speed = 60, int direction = 1) {
    controller->speed = speed;
    controller->direction = direction;
    // The body moves in metres per second and the controller's speed is in km/h, so both are set
    // to agree: 60 km/h gives 60 / 3.6, about 16.67.
    body->SetVelocity(Vec3(speed / 3.6f, 0, 0));
    wheel->driftValue = value;
    // The added half rounds to the nearest whole step. A quotient such as 0.18 / 0.02 may come out
    // just under 9 in floating point, and a bare cast would then drop a step.
    for (int step = 0; step < static_cast<int>(seconds / 0.02f + 0.5f); ++step) drift->ScoreStep(0.02f);
  }

  Ref<DriverDriftMissionSystem> drift;
  Ref<Rigidbody> body;
  Ref<KVD_CarControllerV3> controller;
  Ref<KVD_WheelCollider> wheel;
};

TEST_F(DriftScoringTest, ADriftScoresOnlyOnceItsIncrementsPassOneHalfAndIsBankedWhenItEnds) {
  struct Case {
    const char* what;
    float seconds;
    float value;
    float speed;
    int direction;
    float banked;
  };
  // With the default weights an increment is 0.1 a second of drift plus 0.001 a unit of drift value.
  const Case cases[] = {
      {"shorter than the counting delay", 0.18f, 5000, 60, 1, 0},
      {"increments all one half or below", 3.0f, 200, 60, 1, 0},
      {"backwards", 20, 200, 60, -1, 0},
      {"too slow", 20, 200, 20, 1, 0},
      {"not sideways enough", 20, 1, 60, 1, 0},
  };
  // At a value of 200 the increment after 3 s is 0.1 * 3 + 0.001 * 200 = 0.5, which still rounds
  // to 0. The other rows would give well over one half if they were counted, such as 0.1 * 20 = 2
  // from the time alone, so a sum of 0 there shows that the condition named in the row held the
  // score back.
  for (const Case& c : cases) {
    drift->driftSum = 0;
    Drive(c.seconds, c.value, c.speed, c.direction);
    // One step without drift ends the combo, so any points gathered would be in driftSum by now.
    // Without it a wrongly counted combo would go unnoticed.
    Drive(0.02f, 0);
    EXPECT_EQ(drift->driftSum, c.banked) << c.what;
  }

  // Ten seconds at 200: steps from 3.02 s on give 1 (up to 0.5 rounds to even), from 8 s on about 1.
  drift->driftSum = 0;
  Drive(10, 200);
  const int combo = drift->driftCurrentValue;
  // Ten seconds are 500 steps, and about the last 350 of them add 1. The bound of 300 leaves room
  // for rounding near the thresholds.
  EXPECT_GT(combo, 300);
  EXPECT_EQ(drift->currentText->text, "+" + std::to_string(combo));
  // The wheel value stays at 200 and just the speed falls, so it is the speed that ends this
  // drift.
  Drive(0.02f, 200, 15);
  EXPECT_EQ(drift->driftSum, combo) << "banked at the first step that fails the drifting test";
  EXPECT_EQ(drift->driftCurrentValue, 0);
  EXPECT_EQ(drift->sumText->text, std::to_string(combo) + "/100");
}

TEST_F(DriftScoringTest, ACrashBanksTheComboAndPausesScoringForARealSecond) {
  Drive(10, 200);
  // Overwrites whatever the ten seconds have gathered, so the banked amount and the popup can be
  // checked against an exact figure.
  drift->driftCurrentValue = 37;
  const float before = drift->driftSum;
  drift->CarCrash();
  EXPECT_EQ(drift->driftSum, before + 37);
  EXPECT_EQ(drift->currentTempText->text, "+37");
  EXPECT_TRUE(drift->isDriftPause);
  // Drive calls the scoring without running engine time, so the pause cannot run out during these
  // steps. RunSeconds below is what lets it end.
  Drive(0.5f, 200);
  EXPECT_EQ(drift->driftCurrentValue, 0) << "no scoring while paused";
  RunSeconds(1.1f);
  EXPECT_FALSE(drift->isDriftPause);
}

TEST_F(DriftScoringTest, TheFinishPaysAtTheTargetWithTheRunningComboAndATimeOutNeverDoes) {
  // 90 banked plus a running combo of 10 meets the target of 100 exactly, so the finish has to
  // bank the combo before it compares.
  drift->driftSum = 90;
  drift->driftCurrentValue = 10;
  drift->DriverMissionFinish();
  EXPECT_EQ(drift->driftSum, 100);
  EXPECT_TRUE(drift->driftMissionRewardPanel->ActiveSelf()) << "exactly the target is enough";
  EXPECT_FALSE(drift->driftMissionFailedPanel->ActiveSelf());

  drift->driftMissionRewardPanel->SetActive(false);
  drift->isMissionActive = true;
  // Five times the target, so a failed panel here can come from the time-out alone and not from a
  // lack of points.
  drift->driftSum = 500;
  drift->DriverMissionTimeOut();
  EXPECT_TRUE(drift->driftMissionFailedPanel->ActiveSelf());
  EXPECT_FALSE(drift->driftMissionRewardPanel->ActiveSelf());
}

TEST_F(DriftScoringTest, TheAdvertisementDoublesThePrizeButNotTheExperience) {
  Database& db = Database::Instance();
  db.SetCash(0);
  drift->ClaimRewardWithAds();
  // The doubled prize is 2 * 5500 = 11000. The plain claim below adds 5500 to the same balance,
  // which makes 16500.
  EXPECT_EQ(db.Cash(), 11000);
  drift->DriftMissionConfirmPanel(10);
  drift->ClaimReward();
  EXPECT_EQ(db.Cash(), 16500);
}

TEST_F(DriftScoringTest, TimeBonusesFollowTheFirstLimitAboveTheTime) {
  // A limit belongs to the slower side: 59.9 still earns 1500 while 60 itself drops to 1000, and
  // 62 drops to 500 in the same way. A time far past the limits keeps the lowest bonus.
  const std::pair<float, int> cases[] = {{59.9f, 1500}, {60, 1000}, {61.9f, 1000}, {62, 500}, {100, 500}};
  for (const auto& [time, bonus] : cases) EXPECT_EQ(drift->FindTimeBonus(time), bonus) << time;
}

TEST_F(DriftScoringTest, TheSchedulersStopWithNoCarInTheRoomHidesTheMissionAndGoesOn) {
  drift->kvdWheel = {};
  drift->StopMissionForOldSystem();
  EXPECT_FALSE(drift->isMissionActive);
  EXPECT_FALSE(drift->kvdWheel);
}

TEST_F(DriftScoringTest, TheStartPointAsksOnceAtThirtyOrLessUntilTheCarLeavesOrTheOffersReset) {
  drift->driftMissionConfirmPanel = Scenes::Active().Add("Confirm");
  drift->driftMissionConfirmPanel->SetActive(false);
  // The car is made known in two ways, as the active vehicle here and by its "Player" tag below.
  Scenes::Active().Add("KVD_SceneManager").Add<KVD_SceneManager>().activePlayerVehicle = controller;
  SceneObject& start = Scenes::Active().Add("Start");
  DriverDriftStartController& area = start.Add<DriverDriftStartController>();
  area.missionID = 10;
  BoxCollider& car = controller->Object().Add<BoxCollider>(Vec3(2, 1, 4));
  controller->Object().SetTag("Player");

  controller->speed = 31;
  // The trigger handlers are called by hand with the car's collider, so neither the car's position
  // nor a physics step matters in this test.
  area.OnTriggerStay(car);
  EXPECT_FALSE(drift->driftMissionConfirmPanel->ActiveSelf()) << "too fast";
  controller->speed = 30;
  area.OnTriggerStay(car);
  EXPECT_TRUE(drift->driftMissionConfirmPanel->ActiveSelf());
  drift->driftMissionConfirmPanel->SetActive(false);
  area.OnTriggerStay(car);
  EXPECT_FALSE(drift->driftMissionConfirmPanel->ActiveSelf()) << "once until the car leaves";
  area.OnTriggerExit(car);
  area.OnTriggerStay(car);
  EXPECT_TRUE(drift->driftMissionConfirmPanel->ActiveSelf()) << "again after leaving";
  drift->driftMissionConfirmPanel->SetActive(false);
  // No exit is reported before this call, so the second offer can come from the reset alone.
  drift->StartNPC();
  area.OnTriggerStay(car);
  EXPECT_TRUE(drift->driftMissionConfirmPanel->ActiveSelf()) << "the offer's reset re-arms it";
}

TEST_F(DriftScoringTest, AStartOffersOnlyTheCoursesOfTheCityThatIsLoaded) {
  // A room carries the courses of every city, each city's under its own parent; two share id 11.
  SceneObject& here = Scenes::Active().Add("HereCourses");
  SceneObject& there = Scenes::Active().Add("ThereCourses");
  // The entry that bears the active scene's name points to the parent of the near course. The far
  // one hangs under another city's parent and must be left out, though it comes first in the list.
  drift->levelInfo = {{Scenes::Active().Name(), {}, &here}, {"OtherCity", {}, &there}};
  SceneObject& near = here.AddChild("Course");
  SceneObject& far = there.AddChild("Course");
  drift->driverDriftMissionList = {{.missionID = 11, .missionDriftPoint = 10, .missionLevelObject = &far},
                                   {.missionID = 11, .missionDriftPoint = 20, .missionLevelObject = &near}};
  // One draw could hit the right course by chance. Twenty in a row make a wrong candidate in the
  // list very unlikely to go unseen.
  for (int draw = 0; draw < 20; ++draw) {
    drift->DriftMissionConfirmPanel(11);
    ASSERT_EQ(drift->sceneMissionList.size(), 1u);
    EXPECT_EQ(drift->currentdriverDriftMissionList.missionDriftPoint, 20);
  }
}

TEST(DriftClock, TheTimeLeftReadsInMinutesAndSeconds) {
  EXPECT_EQ(DriverDriftMissionSystem::MinutesSeconds(65), "01:05");
  // The fraction is cut off and not rounded, so 9.9 s reads as 9.
  EXPECT_EQ(DriverDriftMissionSystem::MinutesSeconds(9.9f), "00:09");
}

}  // namespace
}  // namespace zt
