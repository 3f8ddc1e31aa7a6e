/*
 * Tracks how far a car has come along a waypoint route and puts a lost or stuck car back on it.
 * The caller owns the progress pair and passes it to UpdateNearestWaypoint again and again, which
 * corrects the index, measures, and then moves on. The recovery functions keep no state either:
 * one tests whether the present position is worth remembering, the other places the car by an
 * index the caller supplies.
 */
#include "game/online/ranked/ranked_race_progress.h"

#include <cmath>

#include "engine/base/math.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_ai_car_controller.h"

namespace zt {
namespace {

constexpr float kKeepRange = 100;    ///< Metres within which a car keeps its current waypoint.
constexpr float kSearchRange = 1000;  ///< Metres within which a lost car finds another one.
constexpr float kProbeLength = 5;
constexpr float kRecoveryHeight = 2;

/// From the car to the waypoint at the car's own height, in the car's axes.
float LevelDistance(const SceneObject& car, const SceneObject& waypoint) {
  const Vec3 point = waypoint.Position();
  return Length(car.InverseTransformPoint({point.x, car.Position().y, point.z}));
}

}  // namespace

float UpdateNearestWaypoint(WaypointProgress& info, const SceneObject& car, const KVD_AIWaypointsContainer& route,
                            float passRadius, RouteEnd end) {
  const auto& points = route.waypoints;
  const int count = static_cast<int>(points.size());
  int index = static_cast<int>(info[0]);
  if (index < 0) index = 0;
  if (index >= count) index = end == RouteEnd::GoRound ? 0 : count - 1;
  float distance = LevelDistance(car, *points.at(index));
  if (distance > kKeepRange) {
    int nearest = -1;
    float best = kSearchRange;
    for (int i = 0; i < count; ++i) {
      // Height counts in this search, while the distance that is stored and returned leaves it
      // out.
      const float straight = Distance(points[i]->Position(), car.Position());
      if (straight < best) {
        best = straight;
        nearest = i;
      }
    }
    // With no waypoint inside the search range, the old index and its far distance stand.
    if (nearest >= 0) {
      info[0] = static_cast<float>(nearest);
      index = nearest;
      distance = LevelDistance(car, *points[index]);
    }
  }
  info[1] = distance;
  if (distance < passRadius) {
    info[0] += 1;
    // On a route of 10 that goes round, passing waypoint 9 stores 10, which is not above the count
    // and stays. The next call measures against waypoint 0, and passing it gives 11, which becomes
    // 0.
    if (info[0] > static_cast<float>(count)) info[0] = end == RouteEnd::GoRound ? 0 : static_cast<float>(count - 1);
  }
  return distance;
}

Vec3 SafeRecoveryPosition(const SceneObject& car, Vec3 probeOffset) {
  const LayerMask ground = MaskOf(layer::Named("Binalar"));
  const Vec3 at = car.Position();
  if (!Physics::Raycast(at + probeOffset, kDown, kProbeLength, ground)) return {};
  if (!Physics::Raycast(at - probeOffset, kDown, kProbeLength, ground)) return {};
  return at;
}

void RecoverToRoute(SceneObject& car, const KVD_AIWaypointsContainer& route, int safeIndex) {
  const int count = static_cast<int>(route.waypoints.size());
  // On a route of 10, index 5 gives waypoint 4, index 0 stays at 0, and index 10 or more gives 9.
  const int index = safeIndex < count ? std::max(0, safeIndex - 1) : count - 1;
  const SceneObject& waypoint = *route.waypoints.at(index);
  if (Ref<Rigidbody> body = car.Get<Rigidbody>()) {
    // Without this the car would carry its old motion and spin into the new place.
    body->SetVelocity({});
    body->SetAngularVelocity({});
  }
  car.SetPosition(waypoint.Position() + kUp * kRecoveryHeight);
  car.SetRotation(waypoint.LocalRotation());
}

}  // namespace zt
