/*
 * Places a player's car at measured distances, lets simulated time run and reads the flags and
 * timers of four mission kinds: a hidden key, a fleeing car, a chasing police car and a herd to
 * feed. The base fixture parks the car and registers it; a fixture per kind adds its own objects
 * on top. The distance tests are built around limits and durations: they wait exactly at a limit,
 * then just past it, and stop just short of a time before crossing it. The feeding tests leave the
 * car alone and work through activation and a static event instead.
 */
#include <set>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "game/missions/kinds/feed_animals_mission.h"
#include "game/missions/kinds/find_key_mission.h"
#include "game/missions/kinds/pursuit_mission.h"
#include "game/missions/kinds/rescue_friend_mission.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A parked player's car that the tests move by hand, and the kinds' objects around it.
class MissionKindsTest : public EngineTest {
 protected:
  // The controller is disabled so that the car stays where a test puts it. It is also registered
  // as the active player vehicle, since FindKeyTest never hands it to the key.
  MissionKindsTest() {
    car = SceneObject::Create("Car").Add<KVD_CarControllerV3>();
    car->SetEnabled(false);
    SceneObject::Create("Registry").Add<KVD_SceneManager>().activePlayerVehicle = car;
  }

  void PlaceCar(Vec3 at) { car->Object().SetPosition(at); }
  /// Holds the car `distance` units from `from` for `seconds`.
  void HoldAt(const SceneObject& from, float distance, float seconds) {
    // The offset lies along x alone, so the gap is exactly `distance` and the tests can stand
    // right on a limit.
    PlaceCar(from.Position() + Vec3(distance, 0, 0));
    RunSeconds(seconds);
  }

  Ref<KVD_CarControllerV3> car;
};

// ---- find the key

class FindKeyTest : public MissionKindsTest {
 protected:
  FindKeyTest() {
    SceneObject& object = SceneObject::Create("Key");
    // Far outside the 100 units that matter, so no time counts before a test places the car.
    object.SetPosition({500, 0, 0});
    object.Add<MeshRenderer>(Mesh::Cube(), std::vector<Asset<Material>>(1));
    object.Add<BoxCollider>(Vec3(3)).SetTrigger(true);
    key = object.Add<DriverFindMissionEndController>();
    RunFrames(1);
  }

  // All three signs must agree. A false result only says that one of them is missing, which is why
  // the first test also checks the renderer and the collider one by one.
  bool Revealed() const { return key->isObjectFind && key->Get<MeshRenderer>()->Enabled() && key->Get<BoxCollider>()->Enabled(); }

  Ref<DriverFindMissionEndController> key;
};

TEST_F(FindKeyTest, TheKeyStaysHiddenUntilTheCarHasLingeredNearItFiveSecondsInAll) {
  EXPECT_FALSE(key->Get<MeshRenderer>()->Enabled());
  EXPECT_FALSE(key->Get<BoxCollider>()->Enabled());
  HoldAt(key->Object(), 100, 8);  // exactly at the edge: does not count
  EXPECT_FALSE(Revealed());
  HoldAt(key->Object(), 60, 4);
  // Ten seconds here would reveal the key if time away counted.
  HoldAt(key->Object(), 400, 10);  // away: neither counts nor clears
  EXPECT_FALSE(Revealed());
  // 4 + 1.2 = 5.2 seconds near the key. Had the time away cleared the count, 1.2 alone would fall
  // short of five.
  HoldAt(key->Object(), 60, 1.2f);
  EXPECT_TRUE(Revealed());
}

TEST_F(FindKeyTest, ALaterMissionWithTheSameKeyRevealsItAtOnceForTheTimeStaysCounted) {
  HoldAt(key->Object(), 50, 5.5f);
  ASSERT_TRUE(Revealed());
  // The next offer re-arms the key and the next mission shows it hidden again.
  key->Object().SetActive(false);
  // Only the flag is cleared; the 5.5 seconds already counted stay, which is what the last step
  // relies on.
  key->isObjectFind = false;
  key->Object().SetActive(true);
  HoldAt(key->Object(), 400, 1);
  EXPECT_FALSE(Revealed());
  // A twentieth of a second is enough because the count is already past five; being near is all
  // that is still needed.
  HoldAt(key->Object(), 50, 0.05f);
  EXPECT_TRUE(Revealed());
}

// ---- pursuit

class PursuitTest : public MissionKindsTest {
 protected:
  /// The fleeing car, `distance` ahead of the player's car.
  Ref<DriverPursuitMissionAICarController> Fleeing(float torque) {
    // Set before the fleeing car exists, because that car takes its catch distance and pace from
    // this value by the end of its first frame.
    car->engineTorque = torque;
    SceneObject& object = SceneObject::Create("Fleeing", [](SceneObject& root) {
      root.Add<KVD_CarControllerV3>().SetEnabled(false);
      root.Add<KVD_AICarController>().SetEnabled(false);
      // Added after the two driving components. Nothing here sets its aiCarController, yet the
      // tests use it after one frame, so it has to find its neighbour itself.
      root.Add<DriverPursuitMissionAICarController>();
    });
    RunFrames(1);
    return object.Get<DriverPursuitMissionAICarController>();
  }

  void Gap(const DriverPursuitMissionAICarController& fleeing, float distance, float seconds) {
    // Behind the fleeing car along z. That car is created with its driving components off, so the
    // gap holds while time runs.
    PlaceCar(fleeing.Object().Position() - Vec3(0, 0, distance));
    RunSeconds(seconds);
  }
};

TEST_F(PursuitTest, ThePlayersEngineTorquePicksTheCatchDistanceAndTheFleeingCarsPace) {
  struct Case {
    float torque;
    float catchDistance, topSpeed, fleeingTorque;
  };
  // Neighbouring values pin the limits: 1600 and 9000 already belong to the next step. The two
  // middle cases differ in catch distance, 45 against 30, so the range between them has at least
  // one more step that these cases do not locate.
  for (const Case& c : {Case{1599, 50, 120, 1800}, Case{1600, 45, 150, 2300}, Case{8999, 30, 150, 9200},
                        Case{9000, 25, 100, 2000}}) {
    Ref<DriverPursuitMissionAICarController> fleeing = Fleeing(c.torque);
    EXPECT_EQ(fleeing->completedDistance, c.catchDistance) << c.torque;
    EXPECT_EQ(fleeing->aiCarController->maximumSpeed, c.topSpeed) << c.torque;
    EXPECT_EQ(fleeing->Get<KVD_CarControllerV3>()->engineTorque, c.fleeingTorque) << c.torque;
    fleeing->Object().Destroy();
  }
}

TEST_F(PursuitTest, TheSpawnedFleeingCarStartsItsEngine) {
  // The spawner finds its car by this name. The driving components stay enabled here, unlike in
  // Fleeing(), because the engine has to start by itself.
  Resources::RegisterTemplate("Tests/FleeingCar", [](SceneObject& root) {
    root.Add<KVD_CarControllerV3>();
    root.Add<KVD_AICarController>();
  });
  DriverMissionAIController& spawner = SceneObject::Create("Spawner").Add<DriverMissionAIController>();
  spawner.carName = "Tests/FleeingCar";
  spawner.LoadAI();
  ASSERT_TRUE(spawner.aiCar);
  RunSeconds(1.5f);
  EXPECT_TRUE(spawner.aiCar->Require<KVD_CarControllerV3>().engineRunning)
      << "with its engine off the car stands where it was spawned, next to the giver";
  spawner.MissionClosed();
}

TEST_F(PursuitTest, TenSecondsCloseBehindCatchTheCarAndABrakeZoneMakesItFourTimesLonger) {
  Ref<DriverPursuitMissionAICarController> fleeing = Fleeing(2000);  // catch within 45
  // Twelve seconds would be enough to catch the car if the limit itself counted.
  Gap(*fleeing, 45, 12);  // exactly at the catch distance: not catching up
  EXPECT_FALSE(fleeing->isCompleted);
  fleeing->aiCarController->brakeZone = 1;
  // The brake zone stretches ten seconds to forty: 30 are not enough, and the 11 that follow make
  // 41.
  Gap(*fleeing, 20, 30);
  EXPECT_FALSE(fleeing->isCompleted);
  Gap(*fleeing, 20, 11);
  EXPECT_TRUE(fleeing->isCompleted);
  EXPECT_FALSE(fleeing->aiCarController->Enabled());
}

TEST_F(PursuitTest, TheTouchVolumeNotesTheFirstTownCarButNotTheFleeingCarsOwnBody) {
  const auto body = [](SceneObject& object, std::string tag) {
    object.SetTag(tag);
    // Kinematic, so the bodies move only when the test sets their position.
    object.Add<Rigidbody>().SetKinematic(true);
    object.Add<BoxCollider>(Vec3(2, 1.4f, 4.5f));
  };
  SceneObject& fleeing = SceneObject::Create("Fleeing");
  // The same tag as the town car's, so the tag alone cannot tell the car's own body from another
  // car.
  body(fleeing, "TrafficCar");
  SceneObject& volume = fleeing.AddChild("TouchVolume");
  // Reaches 0.3 past the body at the front, back and sides, for example (5.1 - 4.5) / 2 along z,
  // so the body lies wholly inside it.
  volume.Add<BoxCollider>(Vec3(2.6f, 1.8f, 5.1f)).SetTrigger(true);
  DriverPursuitCar& touch = volume.Add<DriverPursuitCar>();
  SceneObject& player = SceneObject::Create("Player");
  player.SetPosition({0, 0, 20});
  body(player, "Player");
  SceneObject& town = SceneObject::Create("Town");
  town.SetPosition({0, 0, -20});
  body(town, "TrafficCar");
  RunSeconds(0.2f);
  // True means still armed: the flag drops when a town car is noted.
  EXPECT_TRUE(touch.isTrigger) << "its own body lies inside it";
  player.SetPosition({0, 0, 2});
  RunSeconds(0.2f);
  EXPECT_TRUE(touch.isTrigger) << "only town cars count";
  town.SetPosition({0, 0, -2});
  RunSeconds(0.2f);
  EXPECT_FALSE(touch.isTrigger);
}

TEST_F(PursuitTest, FallingBehindOnlyFailsInOneUnbrokenStretchOfTenSeconds) {
  Ref<DriverPursuitMissionAICarController> fleeing = Fleeing(2000);
  Gap(*fleeing, 300, 12);  // exactly 300 is not behind
  Gap(*fleeing, 301, 9.9f);
  // 100 is neither behind (over 300) nor close enough to catch (under 45), so this moment does
  // nothing but break the stretch.
  Gap(*fleeing, 100, 0.05f);
  Gap(*fleeing, 301, 9.9f);
  EXPECT_FALSE(fleeing->isCompleted);
  EXPECT_TRUE(fleeing->isFailedSlider);
  // 9.9 + 0.3 = 10.2 seconds unbroken. isCompleted marks the end of the pursuit, lost here and won
  // in the catching test.
  Gap(*fleeing, 301, 0.3f);
  EXPECT_TRUE(fleeing->isCompleted);
}

// ---- rescue a friend

class RescueTest : public MissionKindsTest {
 protected:
  RescueTest() {
    SceneObject& holder = SceneObject::Create("Reference");
    police = &holder.AddChild("Police");
    police->SetPosition({0, 2, 0});  // where a car that is put back on the road stands
    chase = &police->Add<RescueFriendAICarController>();
    // These two names take the police car's side: beyond distanceFailed the player is getting
    // away, within distanceCompleted he is being caught.
    chase->distanceFailed = 120;
    chase->distanceCompleted = 18;
    chase->rayDistance = 0;  // no ground under it: it never counts as off the road while the player is near
    holder.Add<RescueFriendMissionReference>().policeCar = police;
    SceneObject& rescue = SceneObject::Create("Rescue");
    manager = &rescue.Add<RescueFriendMissionManager>();
    RunFrames(1);
    chase->manager = manager;
  }

  void Gap(float distance, float seconds) {
    PlaceCar(police->Position() + Vec3(distance, 0, 0));
    RunSeconds(seconds);
  }

  // Raw pointers to objects the scene owns. The tests here hide the police car but do not destroy
  // it, so they stay valid.
  SceneObject* police = nullptr;
  RescueFriendAICarController* chase = nullptr;
  RescueFriendMissionManager* manager = nullptr;
};

TEST_F(RescueTest, ANewChaseStartsItsClocksAfreshAfterALostOne) {
  // Zero seconds: only places the car, before the clocks start.
  Gap(5, 0);
  chase->DistanceControlStart();
  RunSeconds(20.2f);
  ASSERT_FALSE(chase->isDistanceControl);  // caught: lost
  ASSERT_FALSE(police->ActiveSelf());
  // The lost chase ended with the pace dropping back.
  chase->nearState = chase->isNear = chase->isNearest = false;
  chase->farTimer = 9;
  // The same car serves the next mission; the player is still close by when the police sets off.
  police->SetActive(true);
  chase->DistanceControlStart();
  // If completedTimer still held the twenty seconds of the lost chase, this single frame would
  // lose the new one.
  RunFrames(1);
  EXPECT_TRUE(chase->isDistanceControl);
  // Not exactly zero, for the player is within 18 units and the frame just run may already count.
  EXPECT_LT(chase->completedTimer, 0.1f);
  EXPECT_EQ(chase->failedTimer, 0);
  EXPECT_TRUE(chase->nearState && chase->isNear && chase->isNearest) << "closes in first, as at any chase's start";
  EXPECT_EQ(chase->farTimer, 0);
}

TEST_F(RescueTest, OnlyTwentySecondsInOneStretchBeyondTheEscapeDistanceWin) {
  chase->DistanceControlStart();
  Gap(120, 5);  // exactly at the escape distance: not escaping
  Gap(121, 19);
  Gap(60, 0.05f);  // in between: the stretch starts again
  Gap(121, 19);
  EXPECT_TRUE(chase->isDistanceControl);
  EXPECT_TRUE(police->ActiveSelf());
  // 19 + 1.2 = 20.2 seconds since the break at 60.
  Gap(121, 1.2f);
  EXPECT_FALSE(chase->isDistanceControl);
  EXPECT_FALSE(police->ActiveSelf());
}

TEST_F(RescueTest, ThePoliceClosesInThenDropsBackForAWhileAndClosesInAgain) {
  KVD_AICarController& driver = police->Add<KVD_AICarController>();
  driver.targetChase = &car->Object();
  driver.targetVUV = car;
  car->speed = 80;
  car->maxspeed = 200;
  auto topSpeedAt = [&](float distance, float seconds) {
    PlaceCar(police->Position() + Vec3(distance, 0, 0));
    // Steps the speed control directly without running frames, so the police car stays put and
    // time passes only through these calls.
    for (float t = 0; t < seconds; t += 0.1f) driver.ChaseSpeedControl(*chase, 0.1f);
    return driver.maximumSpeed;
  };
  // Far off it may go as fast as the chased car can; nearer, a share of the gap above the chased car's pace.
  EXPECT_FLOAT_EQ(topSpeedAt(80, 0.1f), 200);
  // 80 + 18 = 98 here and 80 + 4 = 84 in the next line: the share itself shrinks from 0.4 to 0.2
  // closer in.
  EXPECT_FLOAT_EQ(topSpeedAt(45, 0.1f), 80 + 45 * 0.4f);
  EXPECT_FLOAT_EQ(topSpeedAt(20, 9.5f), 80 + 20 * 0.2f);
  EXPECT_FLOAT_EQ(chase->speedLimitCurrentDistance, 20);
  // Ten seconds closest: it drops back, held well under the chased car's pace for fifteen seconds, wherever it is.
  EXPECT_FLOAT_EQ(topSpeedAt(20, 0.6f), 80 - 75);
  EXPECT_FLOAT_EQ(topSpeedAt(80, 14.8f), 80 - 75);
  // The ten closest seconds fill up about 0.5 into the 0.6 step, so roughly 0.1 + 14.8 = 14.9 of
  // the fifteen have passed before this call, and its 0.4 goes beyond them.
  EXPECT_FLOAT_EQ(topSpeedAt(80, 0.4f), 200);
}

// ---- feed the animals

class FeedTest : public MissionKindsTest {
 protected:
  FeedTest() {
    SceneObject& ground = SceneObject::Create("FeedingGround");
    stage = &ground.Add<FeedAnimalMissionManager>();
    for (int i = 0; i < 5; ++i) {
      SceneObject& animal = ground.AddChild("Animal" + std::to_string(i));
      animal.Add<FeedAnimal>();
      animal.SetActive(false);
      stage->missionAnimals.push_back(&animal);
    }
    // Showing the ground is what starts a feeding, so it has to begin hidden.
    ground.SetActive(false);
    SceneObject::Create("Panel", [this](SceneObject& panel) {
      button = &panel.Add<FeedAnimalButton>();
      button->btn = &panel.AddChild("Feed");
    });
    RunFrames(1);
  }

  std::vector<Ref<FeedAnimal>> Shown() const {
    std::vector<Ref<FeedAnimal>> shown;
    for (const Ref<SceneObject>& animal : stage->missionAnimals) {
      // Looks at the animal's own flag, not at its parent's. After the ground is hidden, the list
      // is empty only if each animal was hidden too.
      if (animal->ActiveSelf()) shown.push_back(animal->Get<FeedAnimal>());
    }
    return shown;
  }

  FeedAnimalMissionManager* stage = nullptr;
  FeedAnimalButton* button = nullptr;
};

TEST_F(FeedTest, EachFeedingShowsThreeDifferentAnimalsAndPuttingItBackHidesTheHerd) {
  std::set<std::string> seen;
  for (int round = 0; round < 12; ++round) {
    stage->Object().SetActive(true);
    const std::vector<Ref<FeedAnimal>> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    for (const Ref<FeedAnimal>& animal : shown) seen.insert(animal->Object().Name());
    stage->Object().SetActive(false);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(stage->feedAnimal, 3);
  }
  // Fails only if all twelve rounds drew the same trio out of the ten possible ones.
  EXPECT_GT(seen.size(), 3u);  // drawn anew each time
}

TEST_F(FeedTest, TheButtonFeedsTheAnimalTheCarStandsAtAndTheThirdCompletes) {
  stage->Object().SetActive(true);
  // Taken once, because a fed animal drops out of Shown() and the indexes below would shift.
  const std::vector<Ref<FeedAnimal>> shown = Shown();
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_FALSE(button->btn->ActiveSelf());
  // Stopping at an animal offers the button; leaving withdraws it, and feeds nobody.
  FeedAnimalButton::FeedAnimalButonEvent.Raise(true, shown[0]);
  EXPECT_TRUE(button->btn->ActiveSelf());
  FeedAnimalButton::FeedAnimalButonEvent.Raise(false, Ref<FeedAnimal>{});
  EXPECT_FALSE(button->btn->ActiveSelf());
  // Would hide shown[0] if the button still remembered the animal after the car left.
  button->FeedAnimal();
  EXPECT_EQ(Shown().size(), 3u);
  for (int fed = 1; fed <= 3; ++fed) {
    FeedAnimalButton::FeedAnimalButonEvent.Raise(true, shown[fed - 1]);
    button->FeedAnimal();
    EXPECT_FALSE(button->btn->ActiveSelf());
    EXPECT_FALSE(shown[fed - 1]->Object().ActiveSelf());
    // Counts the animals still to feed: 2, 1, then 0.
    EXPECT_EQ(stage->feedAnimal, 3 - fed);
  }
}

}  // namespace
}  // namespace zt
