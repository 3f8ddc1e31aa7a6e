// The speed trap on one client: which cars a trap chases, the fine, the interceptor's judging of a chase, and the
// room-wide messages that only the interceptor's owner or the master may send.
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/online/freeroam/online_driver_ai_controller.h"
#include "game/online/freeroam/online_driver_police_pursuit.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_player_car.h"
#include "tests/support/peer_city_room.h"

namespace zt {
namespace {

/// The local player's car, the room's coordinator with its traps, and one trap at the origin.
class PoliceTest : public EngineTest {
 protected:
  PoliceTest() {
    car = AddLocalPlayerCar({0, 0, -50});
    SceneObject& coordinator = SceneObject::Create("Police");
    pursuit = &coordinator.Add<OnlineDriverPolicePursuit>();
    SceneObject& traps = coordinator.AddChild("Traps");
    traps.Add<BoxCollider>(Vec3(20, 4, 6)).SetTrigger(true);
    traps.Add<OnlineDriverPoliceSpeedTriggerController>();
    pursuit->policeTriggerObject = &traps;
    RunFrames(2);
    traps.SetActive(true);  // out of a room, as the room's option would
  }

  /// Drives into the trap at `speed` km/h.
  void PassTrap(float speed) {
    car->speed = speed;
    car->Object().SetPosition({0, 0, 0});
    RunFrames(3);
    car->Object().SetPosition({0, 0, 50});
    RunFrames(3);
  }

  Ref<KVD_CarControllerV3> car;
  OnlineDriverPolicePursuit* pursuit = nullptr;
};

TEST_F(PoliceTest, OnlyTheLocalCarFasterThanTheLimitIsChasedAndOnlyWhenThePlayerAllowsIt) {
  const struct {
    float speed;
    bool policeAllowed;
    bool chased;
  } cases[] = {{120, true, false}, {121, true, true}, {180, false, false}};
  for (const auto& c : cases) {
    pursuit->targetZoneKVD = {};
    Database::Instance().SetIsPolice(c.policeAllowed);
    PassTrap(c.speed);
    EXPECT_EQ(pursuit->targetZoneKVD.Get() == car.Get(), c.chased) << c.speed << " km/h";
  }
}

TEST_F(PoliceTest, TheFineNeverTakesCashBelowNothingAndAnEscapeCostsNothing) {
  const struct {
    int cash;
    bool escaped;
    int left;
  } cases[] = {{3000, false, 0}, {12000, false, 7000}, {12000, true, 12000}};
  for (const auto& c : cases) {
    Database::Instance().SetCash(c.cash);
    pursuit->SliderOnOff(c.escaped, false);
    EXPECT_EQ(Database::Instance().Cash(), c.left) << c.cash << (c.escaped ? " escaped" : " caught");
  }
}

TEST_F(PoliceTest, ACaughtPlayerPaysOnceAndTheSameInterceptorsNextChaseStartsAfresh) {
  SceneObject& interceptor = SceneObject::Create("Interceptor", [](SceneObject& root) {
    OnlineDriverAIController& chase = root.Add<OnlineDriverAIController>();
    chase.distanceFailed = 150;
    chase.distanceCompleted = 30;
    chase.rayDistance = 0;
  });
  interceptor.SetPosition({0, 0, 200});
  RunFrames(2);
  OnlineDriverAIController& chase = interceptor.Require<OnlineDriverAIController>();
  Database::Instance().SetCash(20000);
  car->Object().SetPosition({10, 0, 200});
  chase.DistanceControlStart();
  RunSeconds(20.2f);
  ASSERT_FALSE(chase.isDistanceControl) << "caught";
  RunSeconds(10);
  EXPECT_EQ(Database::Instance().Cash(), 15000);

  // The same interceptor chases him again while he is still close by: a fresh twenty seconds.
  chase.DistanceControlStart();
  RunSeconds(1);
  EXPECT_TRUE(chase.isDistanceControl);
  EXPECT_EQ(Database::Instance().Cash(), 15000);
}

// ---- forged messages, with the game as Ann in Bob's room

class PoliceForgeryTest : public PeerCityRoomTest {
 protected:
  PoliceForgeryTest() {
    SceneObject& coordinator = SceneObject::Create("Police");
    pursuit = &coordinator.Add<OnlineDriverPolicePursuit>();
    traps = &coordinator.AddChild("Traps");
    pursuit->policeTriggerObject = traps;
    RunFrames(2);
    traps->SetActive(true);
  }

  static void RaisePolice(ProtocolPeer& from, uint8_t code, realtime::ValueArray content) {
    from.client->RaiseEvent(code, realtime::Value(std::move(content)));
  }

  OnlineDriverPolicePursuit* pursuit = nullptr;
  SceneObject* traps = nullptr;
};

TEST_F(PoliceForgeryTest, OnlyTheMastersCoolDownCountsAndItKeepsTheTrapsAsleepToItsEnd) {
  RaisePolice(*carl, OnlineDriverPolicePursuit::kCoolDownEvent, {true, 10.0f});
  RaisePolice(*carl, OnlineDriverPolicePursuit::kPoliceActiveEvent, {false});
  PumpFor(0.3);
  EXPECT_FALSE(pursuit->policeWaiter) << "Carl is not the master, nor does he own an interceptor";
  EXPECT_TRUE(traps->ActiveSelf());

  RaisePolice(*bob, OnlineDriverPolicePursuit::kCoolDownEvent, {true, 100.0f});
  ASSERT_TRUE(Pump([&] { return pursuit->policeWaiter; }));
  EXPECT_FALSE(traps->ActiveSelf()) << "the traps sleep while the cool-down runs";
  RunSeconds(OnlineDriverPolicePursuit::kCoolDown - 100 - 2);
  EXPECT_FALSE(traps->ActiveSelf());
  RunSeconds(3);
  EXPECT_TRUE(traps->ActiveSelf());
  EXPECT_FALSE(pursuit->policeWaiter);
}

}  // namespace
}  // namespace zt
