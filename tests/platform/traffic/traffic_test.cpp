#include <algorithm>
#include <cmath>

#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_spawner.h"
#include "platform/traffic/traffic_system.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A straight lane of 100 m along +z that links to a second one, through a connector whose stop line a light can hold.
class TrafficTest : public EngineTest {
 protected:
  TrafficTest() {
    frameSeconds = 0.02;
    SceneObject& root = SceneObject::Create("Traffic");
    traffic = &root.Add<TrafficSystem>();
    TrafficLane first, second;
    first.points = {{{0, 0, 0}}, {{0, 0, 100}}};
    second.points = {{{0, 0, 110}}, {{0, 0, 300}}};
    TrafficConnector link;
    link.toLane = 1;
    link.points = {{{0, 0, 100}}, {{0, 0, 110}}};
    first.connectors.push_back(link);
    traffic->lanes = {first, second};
    traffic->Prepare();
  }

  TrafficCar& AddCar(int lane, float distance, float speed = 0) {
    SceneObject& object = SceneObject::Create("Car");
    object.Add<Rigidbody>(1200, true);
    object.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 1, 0));
    TrafficCar& car = object.Add<TrafficCar>();
    car.system = traffic;
    car.Place(lane, distance, speed);
    return car;
  }

  /// Ground for knocked cars to come to rest on.
  void AddGround() {
    SceneObject& ground = SceneObject::Create("Ground");
    ground.Add<BoxCollider>(Vec3(400, 1, 800), Vec3(0, -0.5f, 0));
  }

  /// What the spawner keeps its cars round, standing at `at`.
  SceneObject& AddTarget(Vec3 at) {
    SceneObject& target = SceneObject::Create("Target");
    target.SetPosition(at);
    return target;
  }

  /// A spawner of plain cars that keeps `amount` of them between `offset` and `maxDistance` metres of `target`.
  TrafficSpawner& AddSpawner(SceneObject& target, int amount, float offset, float maxDistance) {
    auto recipe = MakeTemplate("TestCar", [](SceneObject& root) {
      root.Add<Rigidbody>(1200, true);
      root.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 0.7f, 0));
      root.Add<TrafficCar>();
    });
    TrafficSpawner& spawner = SceneObject::Create("Spawner").Add<TrafficSpawner>();
    spawner.cars = {recipe};
    spawner.system = traffic;
    spawner.target = &target;
    spawner.amount = amount;
    spawner.offset = offset;
    spawner.maxDistance = maxDistance;
    return spawner;
  }

  Ref<TrafficSystem> traffic;
};

TEST_F(TrafficTest, ACarKeepsItsLaneAndDrivesOnThroughTheLink) {
  TrafficCar& car = AddCar(0, 10, 10);
  RunSeconds(12);
  EXPECT_EQ(car.CurrentLane(), 1);
  EXPECT_NEAR(car.Object().Position().x, 0, 0.01f);
  EXPECT_GT(car.Speed(), 12);  // It has sped up to the 50 km/h limit.
}

TEST_F(TrafficTest, ALightHoldsTheCarAtTheStopLineUntilItTurnsGreen) {
  TrafficPoint& stopLine = traffic->Point(0, 0, 0);
  stopLine.reservationId = 99;
  TrafficCar& car = AddCar(0, 50, 12);
  RunSeconds(15);
  EXPECT_EQ(car.CurrentLane(), 0);
  EXPECT_LT(car.Speed(), 0.1f);
  EXPECT_EQ(car.Holding(), TrafficCar::Hold::Light);
  EXPECT_LE(car.Front().z, 100.0f);
  EXPECT_GT(car.Front().z, 97.0f);

  stopLine.reservationId = 0;
  RunSeconds(10);
  EXPECT_EQ(car.CurrentLane(), 1);
}

TEST_F(TrafficTest, ACarKeepsItsDistanceBehindAnotherAndBehindAnObstacle) {
  TrafficCar& ahead = AddCar(0, 60);
  ahead.settings.speedFactor = 0;  // It stays where it is.
  TrafficCar& behind = AddCar(0, 10, 13);
  RunSeconds(10);
  float gap = ahead.Object().Position().z - behind.Object().Position().z - 4.4f;
  EXPECT_GT(gap, 1.0f);
  EXPECT_LT(gap, 6.0f);
  EXPECT_EQ(behind.Holding(), TrafficCar::Hold::CarAhead);

  ahead.Object().SetActive(false);
  SceneObject& player = SceneObject::Create("Player");
  player.SetPosition({0, 0, 80});
  traffic->obstacles.push_back(&player);
  RunSeconds(10);
  EXPECT_LT(behind.Object().Position().z, 80 - 4.4f);
  EXPECT_EQ(behind.Holding(), TrafficCar::Hold::Obstacle);
}

TEST_F(TrafficTest, ACarTurningThroughAJunctionIsNotHeldByOneWaitingAtTheLineBesideItsExit) {
  // A right turn from a lane heading east into one heading south, past the stop line of the lane heading north.
  TrafficLane east, south;
  east.points = {{{-100, 0, -1.8f}}, {{-6, 0, -1.8f}}};
  south.points = {{{-1.8f, 0, -6}}, {{-1.8f, 0, -100}}};
  TrafficConnector turn;
  turn.toLane = 3;
  turn.turn = TurnKind::Right;
  for (int i = 0; i <= 8; ++i) {
    const float angle = kPi / 2 * static_cast<float>(i) / 8;
    turn.points.push_back({{-6 + 4.2f * std::sin(angle), 0, -6 + 4.2f * std::cos(angle)}});
  }
  east.connectors.push_back(turn);
  traffic->lanes.push_back(east);
  traffic->lanes.push_back(south);
  traffic->Prepare();
  // The player's car waits at the line of the northbound lane, its nose short of the junction.
  SceneObject& player = SceneObject::Create("Player");
  player.SetPosition({1.8f, 0, -9.5f});
  traffic->obstacles.push_back(&player);

  TrafficCar& car = AddCar(2, 70, 8);
  RunSeconds(12);
  EXPECT_EQ(car.CurrentLane(), 3);
  EXPECT_LT(car.Object().Position().z, -30.0f) << "held " << static_cast<int>(car.Holding());

  // Standing in the turn's way, it still holds the car.
  TrafficCar& next = AddCar(2, 70, 8);
  player.SetPosition({-1.8f, 0, -9.5f});
  RunSeconds(12);
  EXPECT_EQ(next.Holding(), TrafficCar::Hold::Obstacle);
  EXPECT_GT(next.Object().Position().z, -9.5f + 4.4f);
}

TEST_F(TrafficTest, AHitTakesTheCarOffTheLanesAndThePhysicsMovesIt) {
  TrafficCar& car = AddCar(0, 20, 10);
  RunSeconds(1);
  car.Knock();
  Ref<Rigidbody> body = car.Get<Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_GT(Length(body->Velocity()), 5.0f);
  EXPECT_FALSE(car.IsFollowing());
  // Knocked cars remain obstacles for the others.
  EXPECT_EQ(traffic->Cars().size(), 1u);
}

TEST_F(TrafficTest, ACarPushedWhileItStandsGivesWayToThePushAndALightTouchLeavesItOnItsLane) {
  // A dynamic body resting against the tail of a car that stands at its line: pressed on, it moves the car off its
  // lane; barely touching, it leaves it where it is. The push can also come through a knocked town car between the
  // two, which lives under the spawner's container as every town car does.
  struct Case {
    float force;  ///< Newtons, forward.
    bool throughWreck;
    bool knocked;
  };
  for (const Case& c : {Case{20000, false, true}, Case{0, false, false}, Case{20000, true, true}}) {
    SCOPED_TRACE(testing::Message() << c.force << (c.throughWreck ? " through a knocked car" : ""));
    traffic->Point(0, 0, 0).reservationId = 99;
    SceneObject& container = SceneObject::Create("Container");
    TrafficCar& car = AddCar(0, 95);
    car.Object().SetParent(&container);
    Ref<TrafficCar> wreck;
    float tail = car.Object().Position().z;
    if (c.throughWreck) {
      wreck = &AddCar(0, 95 - 4.45f);
      wreck->Object().SetParent(&container);
      wreck->Knock();
      wreck->Get<Rigidbody>()->useGravity = false;
      tail = wreck->Object().Position().z;
    }
    SceneObject& pusher = SceneObject::Create("Pusher");
    Rigidbody& body = pusher.Add<Rigidbody>(1500);
    pusher.Add<BoxCollider>(Vec3(1.8f, 1.4f, 4.4f), Vec3(0, 1, 0));
    pusher.SetPosition({0, 0.05f, tail - 4.45f});
    body.useGravity = false;
    for (int i = 0; i < 200; ++i) {
      body.AddForce({0, 0, c.force});
      RunFrames();
    }
    EXPECT_EQ(car.IsKnocked(), c.knocked) << "a car that nothing can shift holds the pusher like a wall";
    EXPECT_EQ(car.Get<Rigidbody>()->IsKinematic(), !c.knocked);
    container.Destroy();
    pusher.Destroy();
    RunFrames(2);
  }
}

TEST_F(TrafficTest, TheSpawnerKeepsItsAmountAroundTheTargetAndRecyclesFarCars) {
  SceneObject& target = AddTarget({0, 0, 60});
  TrafficSpawner& spawner = AddSpawner(target, 3, 20, 120);
  RunFrames(3);
  EXPECT_EQ(spawner.LiveCount(), 3);
  for (const Ref<TrafficCar>& car : spawner.Live()) {
    float distance = Distance(car->Object().Position(), target.Position());
    EXPECT_GE(distance, 20.0f);
    EXPECT_LE(distance, 120.0f);
  }
  target.SetPosition({0, 0, 2000});
  RunFrames(2);
  EXPECT_EQ(spawner.LiveCount(), 0);  // Nowhere within reach of the target to put them.
}

TEST_F(TrafficTest, ALoweredAmountTakesAwayOnlyTheFarthestCarsOverIt) {
  SceneObject& target = AddTarget({0, 0, 60});
  TrafficSpawner& spawner = AddSpawner(target, 3, 20, 400);
  RunFrames(3);
  ASSERT_EQ(spawner.LiveCount(), 3);
  std::vector<Ref<TrafficCar>> before = spawner.Live();
  std::sort(before.begin(), before.end(), [&](const Ref<TrafficCar>& a, const Ref<TrafficCar>& b) {
    return Distance(a->Object().Position(), target.Position()) < Distance(b->Object().Position(), target.Position());
  });
  const Vec3 nearest[] = {before[0]->Object().Position(), before[1]->Object().Position()};
  spawner.amount = 2;
  RunFrames(1);
  ASSERT_EQ(spawner.LiveCount(), 2);
  // The two nearest drive on where they were, rather than being put down again elsewhere from the pool.
  for (Vec3 was : nearest) {
    EXPECT_TRUE(std::any_of(spawner.Live().begin(), spawner.Live().end(), [&](const Ref<TrafficCar>& car) {
      return Distance(car->Object().Position(), was) < 2;
    }));
  }
}

TEST_F(TrafficTest, ACarThatAppearsOnTownCarsHasThemTakenAwayKnockedOrNot) {
  SceneObject& target = AddTarget({0, 0, 60});
  TrafficSpawner& spawner = AddSpawner(target, 3, 20, 400);
  RunFrames(3);
  ASSERT_EQ(spawner.LiveCount(), 3);
  spawner.Live().back()->Knock();
  std::vector<Vec3> landings;
  for (const Ref<TrafficCar>& car : {spawner.Live().front(), spawner.Live().back()}) {
    landings.push_back(car->Object().Position());
    traffic->ClearAround(landings.back(), 3);
  }
  // Taken away, and placed again elsewhere to keep the amount, as cars to follow their lanes.
  RunFrames(1);
  EXPECT_EQ(spawner.LiveCount(), 3);
  for (const Ref<TrafficCar>& car : spawner.Live()) {
    EXPECT_FALSE(car->IsTakenAway());
    EXPECT_FALSE(car->IsKnocked());
    for (Vec3 landing : landings) EXPECT_GT(Distance(car->Object().Position(), landing), 3.0f);
  }
}

TEST_F(TrafficTest, AKnockedCarLyingAlongALaneDrivesOnOnceItHasRestedAndOneLyingAcrossStays) {
  AddGround();
  SceneObject& target = AddTarget({0, 0, 60});
  // Within the reach at which knocked cars are left lying.
  TrafficSpawner& spawner = AddSpawner(target, 2, 20, 50);
  RunFrames(3);
  ASSERT_EQ(spawner.LiveCount(), 2);
  Ref<TrafficCar> along = spawner.Live().front(), across = spawner.Live().back();
  for (const Ref<TrafficCar>& car : {along, across}) car->Knock();
  across->Object().SetRotation(Euler({0, 90, 0}));
  RunSeconds(spawner.recoverAfter / 2);
  EXPECT_TRUE(along->IsKnocked()) << "not before it has rested";
  // The player's car stands beside it: put back on its lane there, it would hold that car as a wall.
  SceneObject& player = SceneObject::Create("PlayerCar");
  player.SetPosition(along->Object().Position() + Vec3(2.5f, 0, 0));
  traffic->obstacles.push_back(&player);
  RunSeconds(spawner.recoverAfter + 5);
  EXPECT_TRUE(along->IsKnocked()) << "put back against the player's car";
  player.SetPosition(along->Object().Position() + Vec3(0, 0, 30));
  RunSeconds(2);
  EXPECT_FALSE(along->IsKnocked());
  EXPECT_TRUE(along->IsFollowing());
  EXPECT_TRUE(across->IsKnocked());
}

// A wreck inside a junction holds the car behind it for good, since nobody goes round anything there; the player's
// car close by keeps it from being taken away as a far one is. Once it has held that car up for a while it is
// cleared away, and the car drives on through.
TEST_F(TrafficTest, AWreckInAJunctionThatHoldsACarUpIsClearedAwayWhileThePlayerIsNear) {
  AddGround();
  SceneObject& target = AddTarget({0, 0, 90});
  TrafficSpawner& spawner = AddSpawner(target, 1, 20, 400);
  RunFrames(3);
  ASSERT_EQ(spawner.LiveCount(), 1);
  const Ref<TrafficCar> wreck = spawner.Live().front();
  wreck->Knock();
  // Across the link, between the two lanes.
  wreck->Object().SetPose({0, 0.2f, 105}, Euler({0, 60, 0}));
  wreck->Object().Get<Rigidbody>()->Halt();
  TrafficCar& car = AddCar(0, 60, 8);
  RunSeconds(spawner.clearAfter / 2);
  EXPECT_TRUE(wreck->Object().ActiveInHierarchy());
  EXPECT_LT(car.Object().Position().z, 100.0f) << "held behind the wreck";
  EXPECT_EQ(car.Blocker().Get(), &wreck->Object());
  RunSeconds(spawner.clearAfter + 15);
  // Taken away; the spawner may have put the same car back on a lane since.
  EXPECT_FALSE(wreck->IsKnocked() && wreck->Object().ActiveInHierarchy());
  EXPECT_EQ(car.CurrentLane(), 1);
  EXPECT_GT(car.Object().Position().z, 130.0f);
}

// Cars come and go around a player who drives down the road at 150 km/h, but none appears on the road ahead of
// him within the seconds he needs to see it and stop: there it would stand in his way from nowhere.
TEST_F(TrafficTest, NoCarAppearsOnTheRoadJustAheadOfAFastPlayer) {
  SceneObject& target = AddTarget({0, 0, 0});
  TrafficSpawner& spawner = AddSpawner(target, 4, 20, 120);
  int placed = 0;
  float closest = kInfinity;
  constexpr float kSpeed = 150 / 3.6f;
  for (float z = 0; z < 280; z += kSpeed * 0.02f) {
    target.SetPosition({0, 0, z});
    RunFrames(1);
    // Every car is taken away again at once, so that each one live after a step was placed in it: the first ones
    // while the player still stood, the rest as he drove.
    for (const Ref<TrafficCar>& car : spawner.Live()) {
      const float ahead = car->Object().Position().z - z;
      if (z > 10) {
        ++placed;
        if (ahead > 0) closest = std::min(closest, ahead);
      }
      car->TakeAway();
    }
  }
  EXPECT_GT(placed, 20) << "cars kept coming";
  EXPECT_GT(closest, 120.0f) << "a car appeared on the road " << closest << " m ahead";
}

/// The fixture's straight road with a right turn off it before the second lane, into a third heading east.
class ClosedRoadTest : public TrafficTest {
 protected:
  ClosedRoadTest() {
    TrafficLane east;
    east.points = {{{6, 0, 105}}, {{200, 0, 105}}};
    TrafficConnector turn;
    turn.toLane = 2;
    turn.turn = TurnKind::Right;
    for (int i = 0; i <= 8; ++i) {
      const float angle = kPi / 2 * static_cast<float>(i) / 8;
      turn.points.push_back({{6 - 6 * std::cos(angle), 0, 100 + 5 * std::sin(angle)}});
    }
    traffic->lanes.at(0).connectors.push_back(turn);
    traffic->lanes.push_back(east);
    traffic->Prepare();
  }

  // Over the middle of the straight road's second lane, and over the eastern lane.
  const TrafficClosure straight{{0, 0, 150}, {0, 0, 250}, 3};
  const TrafficClosure turnOff{{50, 0, 105}, {150, 0, 105}, 3};
};

TEST_F(ClosedRoadTest, CarsTakeTheOpenWayAndChooseAgainWhenTheirWayIsClosed) {
  const int closure = traffic->Close(straight);
  EXPECT_TRUE(traffic->IsClosed(1));
  EXPECT_FALSE(traffic->IsClosed(0));
  EXPECT_FALSE(traffic->KeepsClear(0, 0));
  EXPECT_TRUE(traffic->KeepsClear(0, 1));
  EXPECT_TRUE(traffic->KeepsClear(0));
  // Straight on would be twice as likely as the turn: eight cars in a row all turn only if the closure steers them.
  for (int i = 0; i < 8; ++i) {
    TrafficCar& car = AddCar(0, 10, 10);
    RunSeconds(16);
    EXPECT_EQ(car.CurrentLane(), 2) << "car " << i;
    car.Object().SetActive(false);
  }

  // A car that chose straight on before the road was closed turns off instead.
  traffic->Reopen(closure);
  EXPECT_TRUE(traffic->KeepsClear(0, 0));
  Ref<TrafficCar> early;
  for (int tries = 0; tries < 50 && !early; ++tries) {
    TrafficCar& car = AddCar(0, 10, 10);
    if (car.NextConnector() == 0)
      early = &car;
    else
      car.Object().SetActive(false);
  }
  ASSERT_TRUE(early);
  traffic->Close(straight);
  RunSeconds(16);
  EXPECT_EQ(early->CurrentLane(), 2);
}

TEST_F(ClosedRoadTest, TheSpawnerKeepsOffLanesThatLeadOnlyOntoClosedRoadAndTakesAwayCarsLeftOnThem) {
  SceneObject& target = AddTarget({0, 0, 60});
  TrafficSpawner& spawner = AddSpawner(target, 3, 10, 400);
  RunFrames(3);
  ASSERT_EQ(spawner.LiveCount(), 3);

  // With both ways on closed, the first lane leads nowhere else: nothing is placed, and the cars go.
  const int first = traffic->Close(straight), second = traffic->Close(turnOff);
  EXPECT_FALSE(traffic->KeepsClear(0));
  RunFrames(3);
  EXPECT_EQ(spawner.LiveCount(), 0);

  traffic->Reopen(first);
  traffic->Reopen(second);
  RunFrames(3);
  EXPECT_EQ(spawner.LiveCount(), 3);
}

/// A straight road of 300 m along +z whose second lane, `besideAt` metres to the side of the first, runs its way or
/// towards it, with a trailer standing square in the first lane 100 m along.
class GoingRoundTest : public TrafficTest {
 protected:
  void Road(bool oncoming, float besideAt = -4) {
    TrafficLane own, beside;
    own.points = {{{0, 0, 0}}, {{0, 0, 300}}};
    beside.points = {{{besideAt, 0, 0}}, {{besideAt, 0, 300}}};
    if (oncoming) std::reverse(beside.points.begin(), beside.points.end());
    traffic->lanes = {own, beside};
    traffic->Prepare();
    trailer = &SceneObject::Create("Trailer");
    trailer->SetPosition({0, 0, 100});
    traffic->obstacles.push_back(trailer);
    traffic->standing.push_back(trailer);
  }

  /// Whether two level boxes, each a centre, a heading and a width by a length, overlap.
  static bool Overlap(Vec3 a, Vec3 aForward, Vec2 aSize, Vec3 b, Vec3 bForward, Vec2 bSize) {
    const Vec2 d(b.x - a.x, b.z - a.z);
    const Vec2 af = Normalized(Vec2(aForward.x, aForward.z)), bf = Normalized(Vec2(bForward.x, bForward.z));
    const Vec2 ar(af.y, -af.x), br(bf.y, -bf.x);
    for (Vec2 axis : {af, ar, bf, br}) {
      auto reach = [&](Vec2 f, Vec2 r, Vec2 size) {
        return std::abs(Dot(f, axis)) * size.y / 2 + std::abs(Dot(r, axis)) * size.x / 2;
      };
      if (std::abs(Dot(d, axis)) > reach(af, ar, aSize) + reach(bf, br, bSize)) return false;
    }
    return true;
  }

  /// Runs, and fails the first time a car of `cars` touches the trailer, `other` or another of them.
  void RunChecked(float seconds, const std::vector<TrafficCar*>& cars, const SceneObject* other = nullptr) {
    for (int frame = 0; frame < static_cast<int>(seconds / 0.02f); ++frame) {
      RunFrames();
      for (size_t i = 0; i < cars.size(); ++i) {
        const SceneObject& car = cars[i]->Object();
        auto touches = [&](const SceneObject& thing, Vec2 size) {
          return Overlap(car.Position(), car.Forward(), {1.8f, 4.4f}, thing.Position(), thing.Forward(), size);
        };
        ASSERT_FALSE(touches(*trailer, {2.0f, 4.6f})) << "car " << i << " drove into the trailer";
        if (other) {
          ASSERT_FALSE(touches(*other, {1.8f, 4.4f})) << "car " << i << " drove into " << other->Name();
        }
        for (size_t j = i + 1; j < cars.size(); ++j) {
          ASSERT_FALSE(touches(cars[j]->Object(), {1.8f, 4.4f})) << "cars " << i << " and " << j << " met";
        }
      }
    }
  }

  Ref<SceneObject> trailer;
};

TEST_F(GoingRoundTest, AQueueBehindAStandingTrailerGoesRoundItOverAFreeLaneOfItsWay) {
  // The player's car stands beside the trailer, just ahead of it in its lane as when it tows it up to a light, or
  // further on, where it pulls forward to back onto it: the queue waits, and goes round once the car has driven off.
  Road(false);
  SceneObject& player = SceneObject::Create("Player");
  traffic->obstacles.push_back(&player);
  for (Vec3 at : {Vec3(-4, 0, 100), Vec3(0, 0, 107.5f), Vec3(0, 0, 128)}) {
    SCOPED_TRACE(testing::Message() << "the player's car at x " << at.x << ", z " << at.z);
    player.SetPosition(at);
    std::vector<TrafficCar*> queue = {&AddCar(0, 80), &AddCar(0, 70), &AddCar(0, 60)};
    RunChecked(20, queue, &player);
    for (TrafficCar* car : queue) {
      EXPECT_LT(car->Front().z, 98) << "a car went round the trailer into the player's car";
      EXPECT_FALSE(car->IsGoingRound());
    }
    EXPECT_EQ(queue.front()->Holding(), TrafficCar::Hold::Obstacle);

    player.SetPosition({-4, 0, 400});
    RunChecked(40, queue);
    for (TrafficCar* car : queue) {
      EXPECT_GT(car->Object().Position().z, 110) << "a car is still held behind the trailer";
      EXPECT_NEAR(car->Object().Position().x, 0, 0.05f) << "a car did not steer back onto its lane";
      EXPECT_FALSE(car->IsGoingRound());
      car->Object().Destroy();
    }
    RunFrames(2);
  }
}

TEST_F(GoingRoundTest, OverTheOncomingLaneACarWaitsBehindTheTrailerUntilTheOncomingCarIsBy) {
  Road(true);
  TrafficCar& oncoming = AddCar(1, 100, 4);  // At z = 200, coming at 15 km/h.
  oncoming.settings.speedFactor = 0.3f;
  TrafficCar& car = AddCar(0, 80);
  RunChecked(20, {&car, &oncoming});
  ASSERT_GT(oncoming.Object().Position().z, 100) << "the oncoming car should not be by yet";
  EXPECT_LT(car.Front().z, 98);
  EXPECT_FALSE(car.IsOverOncoming());
  EXPECT_EQ(car.Holding(), TrafficCar::Hold::Obstacle);

  RunChecked(40, {&car, &oncoming});
  EXPECT_LT(oncoming.Object().Position().z, 50);
  EXPECT_GT(car.Object().Position().z, 110);
  EXPECT_NEAR(car.Object().Position().x, 0, 0.05f);
  EXPECT_FALSE(car.IsOverOncoming());
}

TEST_F(GoingRoundTest, AnOncomingCarEdgesPastATrailerLeftStandingOverTheLineIntoItsLane) {
  // Lanes 3.5 m apart, one each way: the trailer stands over the line between them by as much as a towing car leaves
  // it askew, and a car coming the other way has no lane to go round it by. It edges past within its lane, never
  // touching the trailer, and back onto its line.
  Road(true, -3.5f);
  for (float x : {-1.4f, -1.75f, -2.2f}) {
    SCOPED_TRACE(testing::Message() << "the trailer's middle at x " << x);
    trailer->SetPosition({x, 0, 100});
    TrafficCar& car = AddCar(1, 150);
    RunChecked(60, {&car});
    EXPECT_LT(car.Object().Position().z, 80) << "the car is still held in front of the trailer";
    EXPECT_NEAR(car.Object().Position().x, -3.5f, 0.05f) << "the car did not steer back onto its line";
    EXPECT_FALSE(car.IsGoingRound());
    car.Object().Destroy();
    RunFrames(2);
  }
}

TEST_F(GoingRoundTest, ACarGoingRoundNeverDrivesIntoWhatComesToStandRightAgainstItsNose) {
  // Halfway over to the lane beside, going round the trailer, a car meets something that stops square in front of
  // it, as the player's car braking hard just ahead: its way bends off towards the free lane, but its body is not
  // clear yet. It stops against it rather than drive on through it, which would shove a car along the road.
  Road(false);
  TrafficCar& car = AddCar(0, 60);
  SceneObject& player = SceneObject::Create("Player");
  player.SetPosition({0, 0, 400});
  traffic->obstacles.push_back(&player);
  for (int frame = 0; frame < 3000 && car.Object().Position().x > -1.5f; ++frame) RunFrames();
  ASSERT_LT(car.Object().Position().x, -1.5f) << "the car never went round the trailer";
  for (float gap : {0.2f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "the player's car " << gap << " m ahead of its nose");
    const Vec3 nose = car.Front();
    player.SetPose(nose + car.Object().Forward() * (gap + 2.3f), car.Object().Rotation());
    RunSeconds(3);
    EXPECT_EQ(car.Holding(), TrafficCar::Hold::Obstacle);
    EXPECT_LT(car.Speed(), 0.1f);
    EXPECT_LT(Dot(car.Front() - player.Position(), car.Object().Forward()), -1.5f)
        << "the car drove on into the player's car";
  }
}

}  // namespace
}  // namespace zt
