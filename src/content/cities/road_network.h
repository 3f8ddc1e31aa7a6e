#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace zt {

struct RoadGraph;
class TrafficSystem;

/// What a road is for; it sets its width, markings and speed.
enum class RoadKind { Street, Avenue, Highway, Promenade };

/// What stands on a lot between the roads.
enum class District { Centre, Housing, Industrial, Park, CarPark, Fuel, Shore, Reserved };

struct Junction {
  Vec3 position{};
  bool signalled = false;
  std::vector<int> roads;  ///< The roads that meet here.
  float radius = 0;        ///< Metres from the middle to where the roads begin.
};

struct Road {
  int from = -1;  ///< Junctions.
  int to = -1;
  std::vector<Vec3> centre;  ///< From the middle of `from` to the middle of `to`.
  RoadKind kind = RoadKind::Street;
  int lanesEachWay = 1;
  float laneWidth = 3.5f;
  float speedLimit = 50;  ///< km/h.
  float pavement = 3.5f;  ///< Metres of pavement on each side; 0 for none.
  bool tunnel = false;
  bool crossings = true;  ///< Zebra crossings at both ends.

  float HalfWidth() const { return lanesEachWay * laneWidth + (kind == RoadKind::Highway ? 1.5f : 0); }
};

/// A plot between roads, with the pavement around it.
struct Lot {
  Vec2 min{};  ///< x and z of the corners, kerb to kerb.
  Vec2 max{};
  District district = District::Housing;
  std::string reservedFor;  ///< For reserved lots: what will stand there ("drag strip", "shop 3", ...).
};

/// A lane made from a road, for the traffic table.
struct LaneInfo {
  int road = -1;
  bool forward = true;  ///< Runs from the road's `from` junction to its `to`.
  int number = 0;       ///< 0 at the kerb, growing leftward.
};

/// Everything a city is made from. Its meshes, colliders, lanes, lights, signs, walker paths, spawn points and routes
/// are all derived from it, so they cannot disagree.
struct RoadNetwork {
  std::string name;
  float seaLevelZ = kInfinity;  ///< Beyond this z there is sea; infinity for an inland city.
  Vec2 min{}, max{};            ///< The city's closed edge.
  std::vector<Junction> junctions;
  std::vector<Road> roads;
  std::vector<Lot> lots;
  std::vector<LaneInfo> lanes;  ///< In the order of the traffic table; filled by `MakeTraffic`.

  int AddJunction(Vec3 position, bool signalled = false);
  /// A straight road, or a curved one through `via`.
  int AddRoad(int from, int to, RoadKind kind, std::vector<Vec3> via = {});
  /// Sets the junction radii from the roads that meet. Call once all roads are in.
  void Finish();

  /// The road's centre line between the two junction edges.
  std::vector<Vec3> TrimmedCentre(int road) const;
  /// Direction of the road as it leaves junction `junction`.
  Vec3 Leaving(int road, int junction) const;
  /// Metres from each end of the trimmed centre to where the road's lanes begin and end: the zebra and stop line
  /// of a junction mouth.
  float MouthLength(int road) const;

  /// Fills a traffic system with the lanes and junction links, and `lanes` with their origin.
  void MakeTraffic(TrafficSystem& traffic);
  /// Nodes at the junctions and along curves, linked along every road both ways.
  void MakeGraph(RoadGraph& graph) const;
};

/// The two cities. Both are built the same every time.
/// Open ground in the park, kept clear of trees, where the drift missions are driven.
struct OpenGround {
  Vec3 centre{};      ///< On the ground.
  float radius = 0;   ///< Metres.
};
/// The drift missions' ground of `city`; none (radius 0) in a city without a park.
OpenGround DriftGround(const RoadNetwork& city);

RoadNetwork MakeBigCity();
RoadNetwork MakeOceanCity();

/// Points of a lane or link, offset to the right of the direction of travel.
std::vector<Vec3> OffsetLine(const std::vector<Vec3>& line, float right);

}  // namespace zt
