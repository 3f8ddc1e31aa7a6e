/*
 * Checks how a car's place on a route of waypoints is followed and how a car is put back on the
 * route. Each table case starts from a held index, moves the car, lets UpdateNearestWaypoint
 * change the index once and compares it. Going round and holding the last waypoint run through the
 * same helper and differ only in the RouteEnd given. The recovery test calls RecoverToRoute
 * directly and looks at position, heading and velocity.
 */
#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/online/ranked/ranked_race_progress.h"
#include "game/vehicle/kvd_ai_car_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A straight route of waypoints 20 m apart along +z, each facing along it, and a car to move about.
class RankedRaceProgress : public EngineTest {
 protected:
  RankedRaceProgress() {
    SceneObject& holder = Scenes::Active().Add("Route");
    route = holder.Add<KVD_AIWaypointsContainer>();
    for (int k = 0; k < 10; ++k) {
      route->waypoints.emplace_back(&holder.AddChild("W" + std::to_string(k), Vec3(0, 0, 20.0f * k)));
    }
    car = Scenes::Active().Add("Car");
    car->Add<Rigidbody>();
  }

  float Step(WaypointProgress& info, Vec3 at, float radius = 10, RouteEnd end = RouteEnd::GoRound) {
    car->SetPosition(at);
    return UpdateNearestWaypoint(info, *car, *route, radius, end);
  }

  Ref<KVD_AIWaypointsContainer> route;
  Ref<SceneObject> car;
};

TEST_F(RankedRaceProgress, KeepsItsWaypointNearByAndFindsTheNearestWhenFarOff) {
  struct Case {
    const char* what;
    float from;  // the waypoint index held before
    Vec3 at;
    float radius;
    float index;  // afterwards
  };
  // Waypoint k lies at z = 20k. From 3, at z = 60, a car at 55 is 5 m away and passes at radius
  // 10, while one at 44 is 16 m away and passes only at 20. At x = 30, z = 150 waypoints 7 and 8
  // are equally far, about 31.6 m, and the lower index wins.
  const Case cases[] = {
      {"near another waypoint, but within 100 m of its own", 0, {0, 0, 95}, 10, 0},
      {"more than 100 m off: the nearest within 1000 m", 0, {30, 0, 150}, 10, 7},
      {"within the pass radius: the next one", 3, {0, 0, 55}, 10, 4},
      {"within the drift course's wider radius", 3, {0, 0, 44}, 20, 4},
      {"heights are left aside", 3, {0, 30, 55}, 10, 4},
      {"past the last: the index one beyond it", 9, {0, 0, 178}, 10, 10},
      {"one beyond the last measures against the first, and passing it starts again", 10, {0, 0, 2}, 10, 0},
      {"nothing within 1000 m: it stays", 4, {5000, 0, 0}, 10, 4},
  };
  for (const Case& c : cases) {
    WaypointProgress info{c.from, 0};
    Step(info, c.at, c.radius);
    EXPECT_EQ(info[0], c.index) << c.what;
  }
}

// The two-player race holds the last waypoint where the bot race goes round again.
TEST_F(RankedRaceProgress, TheTwoPlayerRaceHoldsTheLastWaypointPastTheEnd) {
  struct Case {
    const char* what;
    float from;
    Vec3 at;
    float index;
  };
  // In the last case the waypoint measured against is at z = 180, so 178 m off and beyond the 100
  // m; the search finds waypoint 0 at 2 m, inside the radius, and the index goes on to 1.
  const Case cases[] = {
      {"passing the last: one beyond it, as round the loop", 9, {0, 0, 178}, 10},
      {"one beyond the last measures against the last: within its radius it stays there", 10, {0, 0, 178}, 9},
      {"one beyond the last, far from it by the first: the first is found and passed", 10, {0, 0, 2}, 1},
  };
  for (const Case& c : cases) {
    WaypointProgress info{c.from, 0};
    Step(info, c.at, 10, RouteEnd::HoldLast);
    EXPECT_EQ(info[0], c.index) << c.what;
  }
}

TEST_F(RankedRaceProgress, RecoveryStandsTheCarOnTheWaypointBeforeItsLastSafeOneFacingAlong) {
  // The expected waypoint is safe - 1 kept within 0 to 9: 0 stays 0, 6 gives 5 and 42 gives 9.
  for (auto [safe, expected] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{6, 5}, std::pair{10, 9}, std::pair{42, 9}}) {
    // Moved off, turned and set in motion afresh each time, or the previous round's result could
    // satisfy the checks.
    car->SetPosition({40, 3, -10});
    car->SetRotation(Euler(0, 130, 0));
    car->Get<Rigidbody>()->SetVelocity({10, 0, 3});
    RecoverToRoute(*car, *route, safe);
    EXPECT_EQ(car->Position(), route->waypoints[expected]->Position() + Vec3(0, 2, 0)) << "safe index " << safe;
    EXPECT_GT(Dot(car->Forward(), kForward), 0.999f);
    EXPECT_EQ(car->Get<Rigidbody>()->Velocity(), Vec3(0));
  }
}

}  // namespace
}  // namespace zt
