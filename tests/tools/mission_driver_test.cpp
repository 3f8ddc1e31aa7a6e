// The test driver of the city missions: which giver it drives to, and when it stands in a stop's zone.
#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/missions/kinds/mission_triggers.h"
#include "game/missions/scheduler/driver_mission.h"
#include "game/missions/scheduler/driver_mission_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "tests/support/engine_test.h"
#include "tools/mission_autopilot.h"

namespace zt {
namespace {

/// A scheduler with one find-key mission, its two drawn places along a road that runs east, and its start and
/// delivery zones as the content makes them: 6 m along x and 9 m along z, left unturned by the placement.
class MissionDriverTest : public EngineTest {
 protected:
  MissionDriverTest() {
    scheduler = SceneObject::Create("Missions").Add<DriverMissionSystem>();
    near = &SceneObject::Create("FindKey0");
    near->SetPosition({100, 0, 0});
    near->SetRotation(Euler(0, 90, 0));
    far = &SceneObject::Create("FindKey1");
    far->SetPosition({2500, 0, 0});
    far->SetRotation(Euler(0, 90, 0));
    scheduler->driverMissionFindKeyPosition = {near, far};

    SceneObject& root = SceneObject::Create("Mission2");
    mission = &root.Add<DriverMission>();
    mission->missionInfo = {.missionId = 2, .driverMissionType = DriverMissionType::FindKey, .driverMissionIndex = 0};
    start = &root.AddChild("Start");
    startZone = &Zone(start->AddChild("Trigger"));
    start->Child(0).Add<DriverFindMissionStartController>();
    delivery = &root.AddChild("Delivery");
    deliveryZone = &Zone(delivery->AddChild("Trigger"));
    delivery->SetActive(false);
    mission->missionInfo.startObject = start;
    mission->missionInfo.completedObject = delivery;
    scheduler->missionList = {mission};
    RunFrames();
  }

  static BoxCollider& Zone(SceneObject& object) {
    BoxCollider& box = object.Add<BoxCollider>(Vec3(6, 3, 9), Vec3(0, 1.5f, 0));
    box.SetTrigger(true);
    return box;
  }

  /// The mission offered at `place`, as the placement and the offer leave it.
  void OfferAt(SceneObject& place) {
    mission->randomPositionObject = &place;
    start->SetPosition(place.Position());
    delivery->SetPosition(place.Position());
    mission->Object().SetActive(true);
    start->SetActive(true);
  }

  /// A car of the size of the small ones, heading east along the road: a body and a cabin, tagged "Player".
  SceneObject& Car(Vec3 at, const char* name = "Car") {
    SceneObject& car = SceneObject::Create(name);
    car.SetPose(at, Euler(0, 90, 0));
    car.SetTag("Player");
    car.Add<Rigidbody>().SetKinematic(true);
    car.Add<BoxCollider>(Vec3(1.9f, 1, 4.5f), Vec3(0, 0.5f, 0));
    SceneObject& cabin = car.AddChild("Cabin", Vec3(0, 1.3f, -0.3f));
    cabin.SetTag("Player");
    cabin.Add<BoxCollider>(Vec3(1.7f, 0.7f, 2.4f));
    return car;
  }

  Ref<DriverMissionSystem> scheduler;
  DriverMission* mission = nullptr;
  SceneObject *near = nullptr, *far = nullptr, *start = nullptr, *delivery = nullptr;
  BoxCollider *startZone = nullptr, *deliveryZone = nullptr;
};

TEST_F(MissionDriverTest, ItDrivesToTheOfferedGiverHoweverFarAndWaitsAtTheNearestPlaceWhileNoneIsOffered) {
  const Vec3 from{0, 0, 0};
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, from).Get(), near) << "none offered";
  OfferAt(*far);
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, from).Get(), far)
      << "offered 2500 m away, with a nearer place where no giver stands";
  OfferAt(*near);
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, from).Get(), near) << "offered at the nearer place";
  mission->Object().SetActive(false);
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, {2400, 0, 0}).Get(), far)
      << "the offer over: the place nearest to the car";
}

TEST_F(MissionDriverTest, AGiverThatItCannotReachBeforeTheOfferEndsIsLeftForTheNearestPlaceToWaitAt) {
  const Vec3 from{0, 0, 0};
  const GiverInReach nowhere = [](const DriverMission&) { return false; };
  OfferAt(*far);
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, from, kInfinity, nullptr, nowhere).Get(), near)
      << "offered out of reach: it waits at the nearest place for the next offer";
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, from, kInfinity, far, nowhere).Get(), far)
      << "already on its way there, it keeps to it while it stays on offer";
  const GiverInReach anywhere = [](const DriverMission&) { return true; };
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, from, kInfinity, nullptr, anywhere).Get(), far);
}

TEST_F(MissionDriverTest, ItKeepsToTheGiverItDrivesToWhileThatStaysOnOfferThoughAnotherComesNearer) {
  // A second mission of the kind, offered at the far place; the first at the near one.
  SceneObject& root = SceneObject::Create("Mission3");
  DriverMission& second = root.Add<DriverMission>();
  second.missionInfo = {.missionId = 3, .driverMissionType = DriverMissionType::FindKey, .driverMissionIndex = 0};
  SceneObject& secondStart = root.AddChild("Start", far->Position());
  second.missionInfo.startObject = &secondStart;
  second.randomPositionObject = far;
  scheduler->missionList.push_back(&second);
  OfferAt(*near);
  const Vec3 nearer{200, 0, 0};
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, nearer, kInfinity, far).Get(), far);
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, nearer).Get(), near) << "driving to none yet";
  secondStart.SetActive(false);
  EXPECT_EQ(GiverToDriveTo(*scheduler, DriverMissionType::FindKey, nearer, kInfinity, far).Get(), near)
      << "its giver taken away: the nearest offered";
}

TEST_F(MissionDriverTest, TheStopsZoneIsTheOneItsMissionShowsAtThePlaceNow) {
  OfferAt(*near);
  EXPECT_EQ(ZoneAt(*scheduler, *near).Get(), startZone) << "offered: the giver's";
  EXPECT_FALSE(ZoneAt(*scheduler, *far)) << "a place where the mission does not stand";
  // Taken, and the key found: the delivery shows at the giver's place.
  start->SetActive(false);
  delivery->SetActive(true);
  EXPECT_EQ(ZoneAt(*scheduler, *near).Get(), deliveryZone) << "the delivery's";
  // A stop with a zone of its own, as a key that is not yet revealed, whose box is switched off.
  SceneObject& key = SceneObject::Create("Key");
  Zone(key).SetEnabled(false);
  EXPECT_EQ(ZoneAt(*scheduler, key).Get(), key.Get<BoxCollider>().Get());
}

// The zone is 6 m along the road: a car's nose or tail reaches it only within some 5 m of the place either side, far
// less than a car that brakes late overruns its stop by.
TEST_F(MissionDriverTest, ACarTouchesTheZoneOnlyWhileItsBodyOverlapsTheBoxAsTheZoneSeesIt) {
  OfferAt(*near);
  const struct {
    float past;  ///< Metres east of the place.
    float aside;
    bool touches;
  } cases[]{{0, 0, true}, {4.5f, 0, true}, {-4.5f, 0, true}, {6, 0, false}, {10, 0, false}, {0, 5, true},
            {0, 6, false}};
  for (const auto& c : cases) {
    SceneObject& car = Car(near->Position() + Vec3(c.past, 0.2f, c.aside));
    RunFrames();
    EXPECT_EQ(TouchesZone(car, *startZone), c.touches) << c.past << " m past, " << c.aside << " m aside";
    car.DestroyNow();
  }
  // Another car in the zone is not this one, and neither is a car whose colliders are not the player's.
  SceneObject& outside = Car(near->Position() + Vec3(12, 0.2f, 0));
  Car(near->Position() + Vec3(0, 0.2f, 0), "Other");
  SceneObject& untagged = Car(near->Position() + Vec3(1, 0.2f, 0), "Untagged");
  untagged.Walk([](SceneObject& part) { part.SetTag("Untagged"); });
  RunFrames();
  EXPECT_FALSE(TouchesZone(outside, *startZone));
  EXPECT_FALSE(TouchesZone(untagged, *startZone));
}

}  // namespace
}  // namespace zt
