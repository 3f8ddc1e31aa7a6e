#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/checkpoints.h"
#include "game/levels/level_loader.h"
#include "game/levels/lose_screen.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"
#include "game/missions/scheduler/remove_component_extension.h"
#include "game/traffic/bus_stop_script.h"
#include "game/traffic/crash_rule.h"
#include "game/traffic/traffic_rule_system.h"
#include "game/vehicle/kvd_camera.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/trailer_connect.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/traffic/traffic_system.h"
#include "tools/level_autopilot.h"
#include "tools/mission_autopilot.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Plays levels from their start to their win screen with the autopilot, which drives with the driving keys alone.
class LevelWinsTest : public ContentTest {
 protected:
  /// Loads the level as the level menu does; true once its car stands at the start.
  bool Open(const std::string& id, const char* city = "BigCityMeshCombine") {
    return static_cast<bool>(StartOfflineLevel(id, city));
  }

  /// The car of the street race rl3 set still at that race's start in the city cd1, among the city's town traffic;
  /// empty when a level does not open.
  Ref<KVD_CarControllerV3> CarAtTheRaceStartInTown() {
    if (!Open("rl3")) return {};
    const Vec3 start = StartPointScript::activeScript->bus->Position();
    const Quat heading = StartPointScript::activeScript->bus->Rotation();
    if (!Open("cd1") || !TrafficSystem::Instance()) return {};
    Ref<KVD_CarControllerV3> car = StartPointScript::activeScript->bus->Get<KVD_CarControllerV3>();
    if (!car) return {};
    RunSeconds(1.2f);
    SceneObject& body = car->Object();
    body.SetPosition(start);
    body.SetRotation(heading);
    if (Ref<Rigidbody> rigid = body.Get<Rigidbody>()) rigid->Halt();
    return car;
  }

  /// Fills the town with its traffic and stops its coming and going; every town car but the first, which it returns,
  /// is gone. Null when the town has none.
  TrafficCar* OneTownCarLeft() {
    Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>();
    if (!spawner) return nullptr;
    spawner->Fill();
    spawner->SetEnabled(false);
    std::vector<Ref<TrafficCar>> town = TrafficSystem::Instance()->Cars();
    if (town.empty()) return nullptr;
    for (size_t i = 1; i < town.size(); ++i) town[i]->Object().SetActive(false);
    return town.front().Get();
  }

  /// Empty when the level was won, else what went wrong. A race is driven flat out unless `careful`.
  std::string Play(const std::string& id, const char* city = "BigCityMeshCombine", bool careful = false) {
    if (!Open(id, city)) return "the level did not start";
    Ref<StartPointScript> level = StartPointScript::activeScript;
    OrvanePrefs::SetString("loadingLevel", id);
    OrvanePrefs::SetString(LevelLoader::loadingLevel, id);
    OrvanePrefs::SetString("levelHeader", id.substr(0, 2));
    OrvanePrefs::SetString("levelCount", id.substr(2));
    // Each level draws its traffic from the same seed, whichever levels ran before it.
    Ref<KVD_CarControllerV3> car = level->bus->Get<KVD_CarControllerV3>();
    Ref<TrafficSystem> lanes = TrafficSystem::Instance();
    if (!car || !lanes) return "no car or no lanes";
    LevelDriver driver(*level, *car, *lanes, id.rfind("cn", 0) == 0);
    LevelAutopilot& pilot = driver.Pilot();
    pilot.racing = level->IsRacingLevel && !careful;
    // AUTOPILOT_TRACE=n writes the driver's state every n frames (every 50 when n is no number).
    const char* traceEvery = std::getenv("AUTOPILOT_TRACE");
    const int every = !traceEvery ? 0 : std::atoi(traceEvery) > 0 ? std::atoi(traceEvery) : 50;
    RunSeconds(1.2f);
    const double started = Clock::Time();
    const bool done = RunUntil(
        [&] {
          const bool over = driver.Step();
          if (every > 0 && Clock::FrameCount() % every == 0) {
            Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance();
            fmt::print(stderr, "{} {:.0f}: {} yaw {:.0f} score {}\n", id, Clock::Time(), pilot.Describe(),
                       car->Object().EulerAngles().y, score ? score->PlayerScore() : -1);
          }
          return over;
        },
        driver.TimeLimit());
    const std::string failure = driver.Failure();
    pilot.Release();
    if (every > 0) {
      // The traffic about the car, for finding out what held it or what it hit.
      const Vec3 at = car->Object().Position();
      if (!level->busStops.empty() && level->busStopIndex < static_cast<int>(level->busStops.size())) {
        Ref<BusStopAreaScript> area =
            level->busStops.at(level->busStopIndex)->GetInChildren<BusStopAreaScript>(Inactive::Include);
        if (area) {
          const Vec3 offset = car->Object().Position() - area->Object().Position();
          fmt::print(stderr, "  stop {}: offset ({:.2f}, {:.2f}) of ({:.1f}, {:.1f}), yaw {:.1f} to {:.1f}, {}{}\n",
                     level->busStopIndex, offset.x, offset.z, area->tolarance.x, area->tolarance.y,
                     car->Object().EulerAngles().y, area->Object().EulerAngles().y,
                     area->disabled ? "disabled" : "open", area->closed ? " closed" : "");
        }
      }
      for (const Ref<TrafficCar>& other : lanes->Cars()) {
        const Vec3 p = other->Object().Position(), f = other->Object().Forward();
        if (Distance(p, at) > 30) continue;
        fmt::print(stderr,
                   "  {} at ({:.1f}, {:.1f}) facing ({:.2f}, {:.2f}) on {}:{} at {:.1f}, {:.1f} m/s, held {}{}\n",
                   other->Object().Name(), p.x, p.z, f.x, f.z, other->CurrentLane(), other->CurrentConnector(),
                   other->DistanceAlong(), other->Speed(), static_cast<int>(other->Holding()),
                   other->IsKnocked() ? ", knocked" : "");
      }
    }
    if (!failure.empty()) return failure;
    if (level->PlayerLost) {
      Ref<LoseScreen> lose = FindComponent<LoseScreen>(Inactive::Include);
      std::string rules;
      if (Ref<TrafficRuleSystemGameManager> score = TrafficRuleSystemGameManager::Instance()) {
        rules = fmt::format(" score {}", score->PlayerScore());
        for (const auto& [type, count] : score->failedRules) rules += fmt::format(" {}x{}", RuleTypeName(type), count);
      }
      return "lost: " + (lose && lose->LoseReasonText ? lose->LoseReasonText->text : std::string("?")) + ", " +
             pilot.Describe() + rules + fmt::format(" after {:.0f} of {:.0f} s", Clock::Time() - started, level->time);
    }
    if (!done) return "timed out " + pilot.Describe();
    return {};
  }
};

std::vector<std::string> Ids(const std::string& prefix, int first, int last) {
  std::vector<std::string> ids;
  for (int n = first; n <= last; ++n) ids.push_back(prefix + std::to_string(n));
  return ids;
}

/// One level from a fresh start of the game, so that each level plays the same whichever ran before it.
class LevelWins : public LevelWinsTest, public testing::WithParamInterface<std::string> {};

TEST_P(LevelWins, IsWonByDrivingItWithTheKeys) {
  const int cash = Database::Instance().Cash();
  EXPECT_EQ(Play(GetParam()), "");
  EXPECT_GT(Database::Instance().Cash(), cash) << "the win paid nothing";
}

std::string LevelName(const testing::TestParamInfo<std::string>& info) { return info.param; }

/// A racing level whose player never sets off: a rival drives the whole race to the finish and the level is lost
/// for that reason, with both ways to continue on offer.
class RivalsFinish : public LevelWinsTest, public testing::WithParamInterface<std::string> {};

TEST_P(RivalsFinish, ARivalWinsTheRaceOfAPlayerWhoNeverSetsOff) {
  ASSERT_TRUE(Open(GetParam()));
  Ref<StartPointScript> level = StartPointScript::activeScript;
  Ref<RacingManager> race = level->Object().GetInParents<RacingManager>();
  ASSERT_TRUE(race && !race->checkpoints.empty() && !race->aiCarController.empty());
  const double started = Clock::Time();
  ASSERT_TRUE(RunUntil([&] { return level->PlayerLost; }, 120)) << "no rival reached the finish";
  fmt::print(stderr, "{}: a rival finished after {:.1f} s\n", GetParam(), Clock::Time() - started);
  Ref<LoseScreen> lose = FindComponent<LoseScreen>();
  ASSERT_TRUE(lose && lose->LoseReasonText);
  EXPECT_EQ(lose->LoseReasonText->text, "Your opponent has finished the race!");
  EXPECT_TRUE(lose->resumeObject->interactable) << "a lost race can be continued for gold";
}

INSTANTIATE_TEST_SUITE_P(Racing, RivalsFinish, testing::ValuesIn(Ids("rl", 1, 7)), LevelName);

/// A race continued for gold goes on from where the player stands: the rivals line up behind the car, wait for a new
/// count and race to the finish again.
TEST_F(LevelWinsTest, AContinuedRaceLinesTheRivalsUpBehindThePlayerAndStartsThemAgain) {
  ASSERT_TRUE(Open("rl4"));
  Ref<StartPointScript> level = StartPointScript::activeScript;
  Ref<RacingManager> race = level->Object().GetInParents<RacingManager>();
  ASSERT_TRUE(race && race->aiCarController.size() == 2);
  ASSERT_TRUE(RunUntil([&] { return level->PlayerLost; }, 120));
  Ref<LoseScreen> lose = FindComponent<LoseScreen>();
  ASSERT_TRUE(lose && lose->resumeObject);
  Database::Instance().SetGold(5);
  lose->resumeObject->Click();
  RunFrames(2);
  EXPECT_EQ(Database::Instance().Gold(), 4);
  EXPECT_FALSE(level->IsOver());
  const SceneObject& car = *level->bus;
  for (const Ref<KVD_CarControllerV3>& rival : race->aiCarController) {
    const Vec3 offset = rival->Object().Position() - car.Position();
    EXPECT_LT(Dot(offset, car.Forward()), -5) << rival->Object().Name() << " lines up behind the player";
    EXPECT_LT(Length(offset), 40) << rival->Object().Name();
  }
  const Vec3 before = race->aiCarController[0]->Object().Position();
  RunSeconds(3);
  EXPECT_LT(Distance(race->aiCarController[0]->Object().Position(), before), 1.0f) << "the rivals wait for the count";
  EXPECT_TRUE(RunUntil([&] { return level->PlayerLost; }, 120)) << "the rivals race to the finish again";
  EXPECT_EQ(lose->LoseReasonText->text, "Your opponent has finished the race!");
}

/// A driver who keeps to the speed limits drives well, but not well enough to beat the rivals.
TEST_F(LevelWinsTest, ACarefulDriverLosesTheRaceThatARacingOneWins) {
  for (const char* id : {"rl3", "rl6"}) {
    EXPECT_THAT(Play(id, "BigCityMeshCombine", true), testing::StartsWith("lost: Your opponent has finished the race!"))
        << id;
  }
}

/// Knocked off the road and spun, the test driver finds no lane to plan from where it stands; told how far to look,
/// it drives back onto the nearest lane and on to the ring.
TEST_F(LevelWinsTest, AKnockedOffRacerFindsItsWayBackOntoTheRoad) {
  ASSERT_TRUE(Open("rl3"));
  Ref<RacingManager> race = FindComponent<RacingManager>();
  Ref<KVD_CarControllerV3> car = StartPointScript::activeScript->bus->Get<KVD_CarControllerV3>();
  Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  ASSERT_TRUE(race && !race->checkpoints.empty() && car && lanes);
  RunSeconds(1.2f);
  SceneObject& body = car->Object();
  const Vec3 forward = FlatDirection(body.Forward()), right(forward.z, 0, -forward.x);
  body.SetPosition(body.Position() + right * 11.0f + Vec3(0, 0.5f, 0));
  body.SetRotation(LookRotation(FlatDirection(forward + right * 2.0f)));
  if (Ref<Rigidbody> rigid = body.Get<Rigidbody>()) rigid->Halt();
  RunSeconds(0.5f);

  const SceneObject& ring = *race->checkpoints.front();
  LevelAutopilot pilot(*car, *lanes);
  pilot.racing = true;
  ASSERT_FALSE(pilot.Plan(ring, LevelAutopilot::Arrival::Through)) << pilot.Describe();
  pilot.rejoinReach = 40;
  ASSERT_TRUE(pilot.Plan(ring, LevelAutopilot::Arrival::Through)) << pilot.Describe();
  const bool through = RunUntil(
      [&] {
        pilot.Drive();
        return pilot.Arrived();
      },
      60);
  pilot.Release();
  EXPECT_TRUE(through) << pilot.Describe();
  EXPECT_LT(Distance(Flat(body.Position()), Flat(ring.Position())), 15) << pilot.Describe();
}

/// Whether the driver's way, as it describes it ("from lane 3 at 10 to lane 4 at 60"), stays on one lane.
bool SameLane(const std::string& described) {
  const size_t from = described.find("from lane "), to = described.find(" to lane ");
  if (from == std::string::npos || to == std::string::npos) return true;
  return std::atoi(described.c_str() + from + 10) == std::atoi(described.c_str() + to + 9);
}

/// A town car knocked to a standstill in the lane beside never moves again: the driver that is to change into that
/// lane waits for it a while, then edges past it and on, rather than standing beside it for good.
TEST_F(LevelWinsTest, ALaneChangeBesideAKnockedTownCarIsMadeAfterAWait) {
  // The race starts on a road of two lanes each way; a city level brings the town traffic.
  Ref<KVD_CarControllerV3> car = CarAtTheRaceStartInTown();
  ASSERT_TRUE(car);
  Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  SceneObject& body = car->Object();
  RunSeconds(0.5f);
  const Vec3 forward = FlatDirection(body.Forward()), right(forward.z, 0, -forward.x);
  // A stop ahead on the lane beside, whichever side runs the same way: the way there starts with a lane change.
  SceneObject& stop = SceneObject::Create("LaneChangeStop");
  stop.SetRotation(body.Rotation());
  LevelAutopilot pilot(*car, *lanes);
  pilot.passStanding = true;
  Vec3 side;
  for (Vec3 s : {right, -right}) {
    stop.SetPosition(body.Position() + forward * 60.0f + s * 3.5f);
    if (pilot.Plan(stop, LevelAutopilot::Arrival::Stop) && !SameLane(pilot.Describe())) {
      side = s;
      break;
    }
  }
  ASSERT_GT(Length(side), 0.5f) << "no lane beside the start runs its way: " << pilot.Describe();
  // The town's traffic stops coming and going: one car lies wrecked beside the way, the rest are gone.
  TrafficCar* const left = OneTownCarLeft();
  ASSERT_TRUE(left);
  TrafficCar& wreck = *left;
  wreck.Knock();
  wreck.Object().SetPosition(body.Position() + side * 3.5f + forward * 2.0f + Vec3(0, 0.3f, 0));
  wreck.Object().SetRotation(body.Rotation());
  if (Ref<Rigidbody> rigid = wreck.Object().Get<Rigidbody>()) rigid->Halt();
  RunSeconds(0.5f);
  ASSERT_TRUE(pilot.Plan(stop, LevelAutopilot::Arrival::Stop)) << pilot.Describe();
  const Vec3 wreckAt = wreck.Object().Position();

  bool waited = false;
  const bool arrived = RunUntil(
      [&] {
        pilot.Drive();
        waited = waited || pilot.HeldBy() == "lane change";
        return pilot.Arrived();
      },
      60);
  pilot.Release();
  EXPECT_TRUE(waited) << "the car beside never held it: " << pilot.Describe();
  EXPECT_TRUE(arrived) << pilot.Describe();
  EXPECT_LT(Distance(wreck.Object().Position(), wreckAt), 0.3f) << "edged past it, not through it";
}

/// A town car knocked askew across the lane and pinned there, its middle off the racer's line but its end on it, as one
/// that a racer hit after missing a turn: the racer's driver sees it in the way and goes round it on the side it leaves
/// free, rather than driving into it, backing out and driving into it again for the rest of the race.
TEST_F(LevelWinsTest, ARacerGoesRoundAKnockedCarLyingAcrossItsLane) {
  struct Case {
    const char* name;
    float side;  ///< Metres to the right of the line at which the wreck's middle lies.
  };
  for (const Case& c : {Case{"its middle on the left", -2.4f}, Case{"its middle on the right", 2.4f}}) {
    SCOPED_TRACE(c.name);
    Ref<KVD_CarControllerV3> car = CarAtTheRaceStartInTown();
    ASSERT_TRUE(car);
    Ref<TrafficSystem> lanes = TrafficSystem::Instance();
    SceneObject& body = car->Object();
    // As in a race, where neither a knock nor the rules' score loses it.
    RemoveComponentExtension::RemoveComponent<CrashDetector>(body, true);
    StartPointScript::activeScript->IsRacingLevel = true;
    RunSeconds(0.5f);
    const Vec3 forward = FlatDirection(body.Forward()), right(forward.z, 0, -forward.x);
    TrafficCar* const left = OneTownCarLeft();
    ASSERT_TRUE(left);
    SceneObject& finish = SceneObject::Create("Finish");
    finish.SetPosition(body.Position() + forward * 90.0f);
    finish.SetRotation(body.Rotation());
    LevelAutopilot pilot(*car, *lanes);
    pilot.racing = pilot.fleeing = pilot.passStanding = true;
    ASSERT_TRUE(pilot.Plan(finish, LevelAutopilot::Arrival::Through)) << pilot.Describe();
    TrafficCar& wreck = *left;
    wreck.Knock();
    wreck.Object().SetPosition(body.Position() + forward * 25.0f + right * c.side + Vec3(0, 0.3f, 0));
    wreck.Object().SetRotation(LookRotation(right));
    // Pinned, as against a wall or a post: pushing it moves it no more.
    if (Ref<Rigidbody> rigid = wreck.Object().Get<Rigidbody>()) {
      rigid->Halt();
      rigid->SetKinematic(true);
    }
    RunSeconds(0.5f);
    ASSERT_TRUE(pilot.Plan(finish, LevelAutopilot::Arrival::Through)) << pilot.Describe();
    BackOutManoeuvre backing(*car, pilot, "racer");
    int backedOut = 0;
    const bool through = RunUntil(
        [&] {
          if (backing.Step(false)) {
            if (backing.Done()) {
              ++backedOut;
              pilot.Plan(finish, LevelAutopilot::Arrival::Through);
            }
            return false;
          }
          pilot.Drive();
          return pilot.Remaining() < 0;
        },
        60);
    pilot.Release();
    EXPECT_TRUE(through) << pilot.Describe();
    EXPECT_EQ(backedOut, 0) << pilot.Describe();
    finish.Destroy();
  }
}

/// A fully automatic box goes into reverse on the brake key held at a standstill, and then drives back on it: the
/// driver brought to a stand at the end of its way stays there, in drive, for as long as it waits.
TEST_F(LevelWinsTest, AnAutomaticCarStoppedAtTheEndOfItsWayStaysThereInDrive) {
  ASSERT_TRUE(Open("cd1"));
  Ref<KVD_CarControllerV3> car = StartPointScript::activeScript->bus->Get<KVD_CarControllerV3>();
  Ref<TrafficSystem> lanes = TrafficSystem::Instance();
  ASSERT_TRUE(car && lanes);
  // As in the city rooms, where the cars keep their own fully automatic box.
  car->SemiAutomaticGear = false;
  ASSERT_TRUE(car->AutomaticGear());
  Ref<TrafficSpawner> spawner = FindComponent<TrafficSpawner>();
  ASSERT_TRUE(spawner);
  spawner->SetEnabled(false);
  for (const Ref<TrafficCar>& town : lanes->Cars()) town->Object().SetActive(false);
  RunSeconds(1.2f);
  SceneObject& body = car->Object();
  SceneObject& stop = SceneObject::Create("Stop");
  stop.SetPosition(body.Position() + FlatDirection(body.Forward()) * 60.0f);
  stop.SetRotation(body.Rotation());
  LevelAutopilot pilot(*car, *lanes);
  ASSERT_TRUE(pilot.Plan(stop, LevelAutopilot::Arrival::Stop)) << pilot.Describe();
  ASSERT_TRUE(RunUntil(
      [&] {
        pilot.Drive();
        return pilot.Arrived() && car->speed < 0.5f;
      },
      60))
      << pilot.Describe();
  const Vec3 stood = body.Position();
  bool reversed = false;
  float farthest = 0;
  RunUntil(
      [&] {
        pilot.Drive();
        reversed = reversed || car->direction == -1;
        farthest = std::max(farthest, Distance(Flat(body.Position()), Flat(stood)));
        return false;
      },
      20);
  pilot.Release();
  EXPECT_FALSE(reversed) << pilot.Describe();
  EXPECT_LT(farthest, 0.5f) << pilot.Describe();
}

/// From the second count of a race's countdown the car's knocks are no longer the traffic rules' business.
TEST_F(LevelWinsTest, ARaceTakesTheCrashCheckOffTheCarAtTheCountdown) {
  ASSERT_TRUE(Open("rl3"));
  SceneObject& car = *StartPointScript::activeScript->bus;
  EXPECT_TRUE(car.Get<CrashDetector>()) << "checked before the countdown";
  RunSeconds(1.2f);
  EXPECT_FALSE(car.Get<CrashDetector>());
}

/// How strongly a ring shows: the alpha of its hoop as drawn, 0 when hidden.
float RingAlpha(const Ref<SceneObject>& ring) {
  if (!ring || !ring->ActiveInHierarchy()) return 0;
  const Ref<SceneObject> hoop = ring->Find("Ring");
  const Ref<MeshRenderer> mesh = hoop ? hoop->Get<MeshRenderer>() : Ref<MeshRenderer>();
  return mesh ? mesh->SharedMaterial()->values.color.a : 0;
}

/// The time attack shows the ring to take at full strength and the one after it faint; a race's finish stands faint
/// from the start, so that a rival who gets there first ends the race.
TEST_F(LevelWinsTest, TheRingAfterTheCurrentOneShowsFaint) {
  ASSERT_TRUE(Open("ta1"));
  Ref<CheckpointController> chain = FindComponent<CheckpointController>();
  ASSERT_TRUE(chain && chain->Checkpoints.size() >= 3);
  chain->OpenNextCheckpoint();
  EXPECT_EQ(RingAlpha(chain->Checkpoints[0]), 0);
  EXPECT_EQ(RingAlpha(chain->Checkpoints[1]), 1);
  EXPECT_FLOAT_EQ(RingAlpha(chain->Checkpoints[2]), 0.35f);
  chain->OpenNextCheckpoint();
  EXPECT_EQ(RingAlpha(chain->Checkpoints[2]), 1) << "a preview shows in full once it is the ring to take";

  ASSERT_TRUE(Open("rl3"));
  Ref<RacingManager> race = FindComponent<RacingManager>();
  ASSERT_TRUE(race && race->checkpoints.size() >= 3);
  EXPECT_EQ(RingAlpha(race->checkpoints.front()), 1);
  EXPECT_FLOAT_EQ(RingAlpha(race->checkpoints.back()), 0.35f);
  EXPECT_EQ(RingAlpha(race->checkpoints[1]), 0);
}

/// A hardcore level of the older families, in the ocean city, is driven from the cockpit alone and still won.
class CockpitLevelWins : public LevelWins {};

TEST_P(CockpitLevelWins, IsWonFromTheCockpit) {
  EXPECT_EQ(Play(GetParam(), "ocean_city_dusk"), "");
  Ref<KVD_Camera> rig = FindComponent<KVD_Camera>();
  ASSERT_TRUE(rig && rig->CameraChangeButonu);
  EXPECT_EQ(rig->cameraMode, KVD_Camera::CameraMode::FPS) << "driven from the cockpit to the end";
  EXPECT_FALSE(rig->CameraChangeButonu->ActiveSelf()) << "no other view on offer";
  ASSERT_TRUE(rig->HardcorePopup);
  EXPECT_EQ(rig->HardcorePopup->ActiveSelf(), GetParam() == "co1") << "the first of them says so";
}

INSTANTIATE_TEST_SUITE_P(Parking, LevelWins, testing::ValuesIn(Ids("pa", 1, 10)), LevelName);
INSTANTIATE_TEST_SUITE_P(TimeAttack, LevelWins, testing::ValuesIn(Ids("ta", 1, 10)), LevelName);
INSTANTIATE_TEST_SUITE_P(Racing, LevelWins, testing::ValuesIn(Ids("rl", 1, 7)), LevelName);
INSTANTIATE_TEST_SUITE_P(CityDay, LevelWins, testing::ValuesIn(Ids("cd", 1, 25)), LevelName);
INSTANTIATE_TEST_SUITE_P(CityNight, LevelWins, testing::ValuesIn(Ids("cn", 1, 30)), LevelName);
INSTANTIATE_TEST_SUITE_P(Hardcore, CockpitLevelWins, testing::ValuesIn(Ids("co", 1, 20)), LevelName);

/// A car towing a trailer turns right at a junction into a short street, where a wreck lies pinned at the mouth of the
/// oncoming lane, on the far side of the turn: on its wide line it catches the wreck, backs out with the trailer and
/// takes the turn on the lane's own line, rather than driving into the wreck again for good. Where the wreck lies
/// further into the junction, the wide line clears it.
TEST_F(LevelWinsTest, ACarTowingATrailerGetsPastAWreckAtTheFarSideOfItsTurn) {
  for (const float share : {0.1f, 0.2f, 0.6f}) {
    SCOPED_TRACE(testing::Message() << "the wreck " << share << " of the way through the oncoming lane's turn");
    ASSERT_TRUE(Open("cd1"));
    Ref<TrafficSystem> lanes = TrafficSystem::Instance();
    Ref<KVD_CarControllerV3> car = StartPointScript::activeScript->bus->Get<KVD_CarControllerV3>();
    ASSERT_TRUE(car && lanes);
    SceneObject& body = car->Object();
    RemoveComponentExtension::RemoveComponent<CrashDetector>(body, true);
    StartPointScript::activeScript->IsRacingLevel = true;
    RunSeconds(1.2f);
    // The street that the car comes down, the one it turns right into, and that one's oncoming lane, as the big
    // city lays them out: one lane each way.
    constexpr int kComingDown = 49, kTurningInto = 50, kOncoming = 51;
    ASSERT_EQ(lanes->lanes.at(kComingDown).connectors.at(1).toLane, kTurningInto);
    ASSERT_EQ(lanes->lanes.at(kComingDown).connectors.at(1).turn, TurnKind::Right);
    const LanePosition start = lanes->OnLane(kComingDown, 60);
    body.SetPose(start.position + Vec3(0, 0.3f, 0), LookRotation(start.direction));
    if (Ref<Rigidbody> rigid = body.Get<Rigidbody>()) rigid->Halt();
    RunSeconds(1);
    body.Require<TrailerConnect>().ConnectTruckTrailder(1);
    RunSeconds(4.5f);
    ASSERT_TRUE(car->attachedTrailer);
    // On the oncoming lane's way through the junction, along it, and pinned: pushing it moves it no more.
    TrafficCar* const left = OneTownCarLeft();
    ASSERT_TRUE(left);
    TrafficCar& wreck = *left;
    wreck.Knock();
    const TrafficConnector& link = lanes->lanes.at(kOncoming).connectors.at(1);
    const size_t at = static_cast<size_t>(share * static_cast<float>(link.points.size() - 1));
    const Vec3 p = link.points.at(at).position, q = link.points.at(at + 1).position;
    wreck.Object().SetPose(p + Vec3(0, 0.3f, 0), LookRotation(FlatDirection(q - p)));
    if (Ref<Rigidbody> rigid = wreck.Object().Get<Rigidbody>()) {
      rigid->Halt();
      rigid->SetKinematic(true);
    }
    RunSeconds(0.5f);
    SceneObject& stop = SceneObject::Create("Stop");
    const LanePosition there = lanes->OnLane(kTurningInto, 17);
    stop.SetPose(there.position, LookRotation(there.direction));
    // As the mission driver tows.
    LevelAutopilot pilot(*car, *lanes);
    pilot.racing = pilot.passStanding = true;
    pilot.racingGrip = 2.5f;
    pilot.topSpeed = 50;
    BackOutManoeuvre backing(*car, pilot, "towing driver");
    const auto plan = [&] {
      pilot.wideTurns = backing.TightLine() ? 0 : 2.5f;
      pilot.rejoinReach = 80;
      return pilot.Plan(stop, LevelAutopilot::Arrival::Stop);
    };
    ASSERT_TRUE(plan()) << pilot.Describe();
    int backedOut = 0;
    bool planned = true;
    const bool arrived = RunUntil(
        [&] {
          if (backing.Step(pilot.Arrived())) {
            if (backing.Done()) {
              ++backedOut;
              planned = false;
            }
            return false;
          }
          if (!planned || backing.WideAgain() || pilot.OffRoute()) planned = plan();
          pilot.Drive();
          return pilot.Arrived() && car->speed < 1;
        },
        120);
    pilot.Release();
    EXPECT_TRUE(arrived) << pilot.Describe();
    EXPECT_LE(backedOut, 2) << pilot.Describe();
    stop.Destroy();
  }
}

}  // namespace
}  // namespace zt
