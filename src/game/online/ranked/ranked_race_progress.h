#pragma once

#include <array>

#include "engine/base/geometry.h"

namespace zt {

class KVD_AIWaypointsContainer;
class SceneObject;

/// A car's progress along a map's waypoint route: [0] the index of its current waypoint (a whole number held as a
/// float), [1] its distance to that waypoint in metres, heights left aside.
using WaypointProgress = std::array<float, 2>;

/// What a car's progress does past the route's last waypoint. The bot race goes round again: the index one past the
/// last measures against waypoint 0, and passing that starts at 0. The two-player race holds the last waypoint: the
/// index one past it measures against it, and stays there.
enum class RouteEnd { GoRound, HoldLast };

/// Moves `info` on for `car`. Within 100 m of its current waypoint a car keeps it, however near another one is;
/// farther off it takes the nearest waypoint within 1000 m. Coming within `passRadius` moves it to the next one.
/// Returns the distance measured; a route must hold a waypoint.
float UpdateNearestWaypoint(WaypointProgress& info, const SceneObject& car, const KVD_AIWaypointsContainer& route,
                            float passRadius, RouteEnd end = RouteEnd::GoRound);

/// The car's position while the safe ground ("Binalar") lies within 5 m below both points `probeOffset` to either
/// side of it in world axes, else the zero vector.
Vec3 SafeRecoveryPosition(const SceneObject& car, Vec3 probeOffset = {5, 0, 0});

/// Puts the car at rest back on the route: on the waypoint before the last safe one (the last waypoint for an index
/// beyond the route), 2 m above it and turned as the waypoint is.
void RecoverToRoute(SceneObject& car, const KVD_AIWaypointsContainer& route, int safeIndex);

}  // namespace zt
