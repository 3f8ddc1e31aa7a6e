/*
 * Turns junctions and roads into what the rest of the game drives on: lanes with turning links, a
 * navigation graph and the drift ground. Junctions come first, since roads refer to them by index,
 * then roads, then Finish, which drops unused junctions and sets the radii. TrimmedCentre cuts
 * each road back by those radii, and Leaving, MakeTraffic and DriftGround build on its result, so
 * they belong after Finish. Distances along a road are measured on its polyline by LineLength and
 * Cut.
 */
#include "content/cities/road_network.h"

#include <algorithm>
#include <cmath>

#include "engine/base/math.h"
#include "platform/navigation/navigation.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

constexpr float kCrossingWidth = 3.2f;  ///< Metres of zebra between a junction and its stop lines.
// 3.2 + 0.6 = 3.8 m from the junction's edge, so that a lane stops short of the zebra.
constexpr float kStopLineBack = kCrossingWidth + 0.6f;

std::vector<Vec3> Reversed(std::vector<Vec3> line) {
  std::reverse(line.begin(), line.end());
  return line;
}

float LineLength(const std::vector<Vec3>& line) {
  float length = 0;
  for (size_t i = 1; i < line.size(); ++i) length += Distance(line[i - 1], line[i]);
  return length;
}

/// The part of a line between two distances from its start.
std::vector<Vec3> Cut(const std::vector<Vec3>& line, float from, float to) {
  // Walks the spans and keeps the corners inside the range. With points at 0, 10 and 20 m, a cut
  // from 5 to 12 gives 5, 10 and 12. A line of fewer than two points gives an empty result.
  std::vector<Vec3> cut;
  float walked = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    float span = Distance(line[i - 1], line[i]);
    float a = walked, b = walked + span;
    auto at = [&](float d) { return line[i - 1] + (line[i] - line[i - 1]) * ((d - a) / std::max(span, 1e-6f)); };
    if (b >= from && a <= to) {
      if (cut.empty()) cut.push_back(at(std::max(from, a)));
      if (b <= to) {
        cut.push_back(line[i]);
      } else {
        cut.push_back(at(to));
        break;
      }
    }
    walked = b;
  }
  // Drop points that nearly repeat, which would give no direction.
  std::vector<Vec3> clean;
  // A cut that starts exactly on a corner adds that corner twice: as the end of one span and as
  // the cut's first point.
  for (Vec3 p : cut) {
    if (clean.empty() || Distance(clean.back(), p) > 0.05f) clean.push_back(p);
  }
  // A very short cut may shrink to one point above. Both ends are put back, since Leaving reads
  // two points to get a direction.
  if (clean.size() < 2 && cut.size() >= 2) clean = {cut.front(), cut.back()};
  return clean;
}

// Gives segments + 1 points and meets both ends exactly: at t = 0 only p0 has weight, at t = 1
// only p3. Halfway the weights are 1/8, 3/8, 3/8 and 1/8.
std::vector<Vec3> Bezier(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, int segments) {
  std::vector<Vec3> points;
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / segments, u = 1 - t;
    points.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
  }
  return points;
}

// Both directions are unit vectors along the travel, into and out of the junction. Up to 35
// degrees apart counts as straight on, over about 162 as a U-turn. Driving in along +z and out
// along +x gives a positive y, a right turn.
TurnKind TurnBetween(Vec3 in, Vec3 out) {
  float dot = Dot(in, out);
  if (dot > std::cos(35 * kDegToRad)) return TurnKind::Straight;
  if (dot < -0.95f) return TurnKind::UTurn;
  return Cross(in, out).y > 0 ? TurnKind::Right : TurnKind::Left;
}

}  // namespace

std::vector<Vec3> OffsetLine(const std::vector<Vec3>& line, float right) {
  std::vector<Vec3> result;
  for (size_t i = 0; i < line.size(); ++i) {
    // At the ends one neighbour is missing and counts as zero, so the direction is that of the
    // single span there.
    Vec3 before = i > 0 ? Normalized(line[i] - line[i - 1]) : Vec3(0);
    Vec3 after = i + 1 < line.size() ? Normalized(line[i + 1] - line[i]) : Vec3(0);
    Vec3 direction = Normalized(before + after);
    Vec3 side{direction.z, 0, -direction.x};  // To the right of travel, with x right and z forward.
    // Mitre the joint so that the offset keeps its width on bends.
    float stretch = 1;
    // The dot product is the cosine of half the bend. A right-angled bend stretches by 1 / 0.707 =
    // 1.41; the floor of 0.5 limits hairpins to twice the offset.
    if (i > 0 && i + 1 < line.size()) stretch = 1 / std::max(0.5f, Dot(direction, after));
    result.push_back(line[i] + side * (right * stretch));
  }
  return result;
}

// The returned index is good for AddRoad, but Finish may renumber the junctions, so don't keep it
// beyond that. The radius stays 0 until then.
int RoadNetwork::AddJunction(Vec3 position, bool signalled) {
  junctions.push_back({position, signalled, {}, 0});
  return static_cast<int>(junctions.size()) - 1;
}

int RoadNetwork::AddRoad(int from, int to, RoadKind kind, std::vector<Vec3> via) {
  Road road;
  road.from = from;
  road.to = to;
  road.kind = kind;
  switch (kind) {
    case RoadKind::Street:
      break;
    case RoadKind::Avenue:
      road.lanesEachWay = 2;
      road.speedLimit = 60;
      road.pavement = 4.5f;
      break;
    case RoadKind::Highway:
      road.lanesEachWay = 2;
      road.laneWidth = 3.75f;
      road.speedLimit = 100;
      road.pavement = 0;
      road.crossings = false;
      break;
    case RoadKind::Promenade:
      road.speedLimit = 40;
      road.pavement = 6;
      break;
  }
  std::vector<Vec3> control{junctions.at(from).position};
  control.insert(control.end(), via.begin(), via.end());
  control.push_back(junctions.at(to).position);
  if (control.size() == 2) {
    road.centre = control;
  } else {
    // A smooth curve through the given points: Catmull-Rom, a point every few metres.
    for (size_t i = 0; i + 1 < control.size(); ++i) {
      // The curve needs a neighbour on either side of each span; at the two ends the end point
      // itself is repeated.
      Vec3 p0 = control[i > 0 ? i - 1 : i], p1 = control[i], p2 = control[i + 1];
      Vec3 p3 = control[i + 2 < control.size() ? i + 2 : i + 1];
      // A 60 m span gets 5 steps; anything under 36 m gets 2.
      int steps = std::max(2, static_cast<int>(Distance(p1, p2) / 12));
      // Stops before t = 1, because the next span starts on that same point; the very last one is
      // added after the loop.
      for (int s = 0; s < steps; ++s) {
        float t = static_cast<float>(s) / steps, t2 = t * t, t3 = t2 * t;
        road.centre.push_back((p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                               (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
                              0.5f);
      }
    }
    road.centre.push_back(control.back());
  }
  roads.push_back(road);
  int index = static_cast<int>(roads.size()) - 1;
  // Both ends list the road by its index. Finish leaves road indices alone, so these lists stay
  // valid when junctions are dropped.
  junctions.at(from).roads.push_back(index);
  junctions.at(to).roads.push_back(index);
  return index;
}

void RoadNetwork::Finish() {
  // Junctions that no road reached (where a park took the grid's place) go, and the roads are renumbered.
  std::vector<int> renumber(junctions.size(), -1);
  std::vector<Junction> kept;
  for (size_t j = 0; j < junctions.size(); ++j) {
    if (junctions[j].roads.empty()) continue;
    renumber[j] = static_cast<int>(kept.size());
    kept.push_back(junctions[j]);
  }
  junctions = std::move(kept);
  for (Road& road : roads) {
    road.from = renumber.at(road.from);
    road.to = renumber.at(road.to);
  }
  for (Junction& junction : junctions) {
    float widest = 0;
    // For example, where the widest road is an avenue of 2 lanes of 3.5 m each way, this is 7 m
    // and the radius becomes 8.5 m.
    for (int r : junction.roads) widest = std::max(widest, roads[r].HalfWidth());
    // A dead end or a bend of one road needs no junction square, only room to turn.
    junction.radius = junction.roads.size() >= 2 ? widest + 1.5f : widest;
  }
}

// A 100 m road between radii of 8.5 and 5 m keeps the part from 8.5 to 95 m. Before Finish the
// radii are 0 and nothing is trimmed.
std::vector<Vec3> RoadNetwork::TrimmedCentre(int index) const {
  const Road& road = roads.at(index);
  float length = LineLength(road.centre);
  return Cut(road.centre, junctions[road.from].radius, length - junctions[road.to].radius);
}

// The line is turned round if needed so that it starts at this junction. Negate the result for the
// direction of arrival.
Vec3 RoadNetwork::Leaving(int index, int junction) const {
  std::vector<Vec3> line = TrimmedCentre(index);
  if (roads.at(index).to == junction) line = Reversed(line);
  return Normalized(line.at(1) - line.at(0));
}

float RoadNetwork::MouthLength(int index) const { return roads.at(index).crossings ? kStopLineBack : 1.0f; }

// Works in two passes, since a link needs the index of a lane that may belong to a later road. The
// two lane lists are cleared and filled together, so one index serves both.
void RoadNetwork::MakeTraffic(TrafficSystem& traffic) {
  traffic.lanes.clear();
  lanes.clear();
  // lane index of (road, forward, number)
  std::map<std::tuple<int, bool, int>, int> index;
  for (int r = 0; r < static_cast<int>(roads.size()); ++r) {
    const Road& road = roads[r];
    std::vector<Vec3> centre = TrimmedCentre(r);
    float length = LineLength(centre);
    float back = MouthLength(r);
    for (bool forward : {true, false}) {
      // The opposite lanes use the reversed line, so the same offset to the right puts them on the
      // other side of the road.
      std::vector<Vec3> line = forward ? centre : Reversed(centre);
      for (int k = 0; k < road.lanesEachWay; ++k) {
        // Lane 0 lies outermost: on an avenue the lanes sit 5.25 and 1.75 m from the centre, on a
        // highway 6.375 and 2.625 m, the extra 0.75 m leaving a median.
        float offset =
            (road.lanesEachWay - 0.5f - k) * road.laneWidth + (road.kind == RoadKind::Highway ? 0.75f : 0.0f);
        TrafficLane lane;
        for (Vec3 p : Cut(OffsetLine(line, offset), back, length - back))
          lane.points.push_back({p + Vec3(0, 0.02f, 0)});
        lane.speedLimit = road.speedLimit;
        lane.road = r;
        lane.laneNumber = k;
        lane.laneCount = road.lanesEachWay;
        index[{r, forward, k}] = static_cast<int>(traffic.lanes.size());
        traffic.lanes.push_back(std::move(lane));
        lanes.push_back({r, forward, k});
      }
    }
  }
  for (int j = 0; j < static_cast<int>(junctions.size()); ++j) {
    const Junction& junction = junctions[j];
    for (int in : junction.roads) {
      bool inForward = roads[in].to == j;
      if (roads[in].from == roads[in].to) continue;
      int inLanes = roads[in].lanesEachWay;
      for (int out : junction.roads) {
        bool outForward = roads[out].from == j;
        bool deadEnd = junction.roads.size() == 1;
        if (out == in && !deadEnd) continue;
        Vec3 inDirection = -Leaving(in, j);
        Vec3 outDirection = Leaving(out, j);
        TurnKind turn = out == in ? TurnKind::UTurn : TurnBetween(inDirection, outDirection);
        // U-turn links exist at dead ends alone; elsewhere a road that doubles back this sharply
        // gets none.
        if (turn == TurnKind::UTurn && !deadEnd) continue;
        int outLanes = roads[out].lanesEachWay;
        for (int k = 0; k < inLanes; ++k) {
          int target = -1;
          // Straight on keeps the lane number as far as the exit has lanes, so two lanes entering
          // a one-lane street both aim at lane 0. Right turns go from kerb lane to kerb lane, left
          // turns and U-turns from the innermost to the innermost.
          if (turn == TurnKind::Straight) target = std::min(k, outLanes - 1);
          if (turn == TurnKind::Right && k == 0) target = 0;
          if ((turn == TurnKind::Left || turn == TurnKind::UTurn) && k == inLanes - 1) target = outLanes - 1;
          if (target < 0) continue;
          int from = index.at({in, inForward, k});
          int to = index.at({out, outForward, target});
          // These references hold because this pass adds connectors but no lanes, so the lane
          // vector doesn't move.
          TrafficLane& source = traffic.lanes[from];
          const TrafficLane& exit = traffic.lanes[to];
          if (source.points.size() < 2 || exit.points.size() < 2) continue;
          Vec3 p0 = source.points.back().position, p3 = exit.points.front().position;
          Vec3 d0 = Normalized(p0 - source.points[source.points.size() - 2].position);
          Vec3 d3 = Normalized(exit.points[1].position - p3);
          // Length of the curve's handles. On a U-turn between lanes 3.5 m apart they are 3.15 m,
          // which makes the path swing about 2.4 m out beyond the lane ends.
          float reach = Distance(p0, p3) * (turn == TurnKind::UTurn ? 0.9f : 0.42f);
          TrafficConnector link;
          link.toLane = to;
          link.turn = turn;
          for (Vec3 p : Bezier(p0, p0 + d0 * reach, p3 - d3 * reach, p3, turn == TurnKind::Straight ? 2 : 8)) {
            link.points.push_back({p});
          }
          source.connectors.push_back(std::move(link));
        }
      }
    }
  }
  // Comes last, once the lanes and their connectors are complete.
  traffic.Prepare();
}

void RoadNetwork::MakeGraph(RoadGraph& graph) const {
  graph.nodes.clear();
  // Junctions go in first, into an emptied graph, so that a junction's index is also its node's;
  // the links below rely on this.
  for (const Junction& junction : junctions) graph.AddNode(junction.position);
  constexpr float kSpacing = 50;  ///< Metres between nodes along a road.
  for (const Road& road : roads) {
    float length = LineLength(road.centre);
    // 120 m rounds to 2 pieces, with one node at 60 m; a 20 m road gets 1 piece, which links its
    // junctions directly.
    int pieces = std::max(1, static_cast<int>(std::round(length / kSpacing)));
    int previous = road.from;
    for (int i = 1; i < pieces; ++i) {
      std::vector<Vec3> part = Cut(road.centre, 0, length * i / pieces);
      int node = graph.AddNode(part.back());
      graph.Link(previous, node);
      previous = node;
    }
    graph.Link(previous, road.to);
  }
}

OpenGround DriftGround(const RoadNetwork& city) {
  for (const Lot& lot : city.lots) {
    if (lot.district != District::Park) continue;
    const Vec2 size = lot.max - lot.min;
    // At most 40 m, and 12 m short of the park's nearer edges: a park 80 m wide gives 28 m.
    const float radius = std::min(40.0f, std::min(size.x, size.y) / 2 - 12);
    // The ground keeps clear of every road; the park leaves out its pond where the ground needs the room.
    const auto clear = [&](Vec2 centre) {
      for (int road = 0; road < static_cast<int>(city.roads.size()); ++road) {
        const std::vector<Vec3> line = city.TrimmedCentre(road);
        const float keep = radius + city.roads[road].HalfWidth() + 3;
        for (size_t i = 1; i < line.size(); ++i) {
          const Vec2 a(line[i - 1].x, line[i - 1].z), b(line[i].x, line[i].z);
          const Vec2 ab = b - a;
          // Nearest point of the span to the centre, held between its ends. The small floor avoids
          // dividing by zero on a span without length.
          const float t = std::clamp(Dot(centre - a, ab) / std::max(Dot(ab, ab), 1e-6f), 0.0f, 1.0f);
          if (Distance(centre, a + ab * t) < keep) return false;
        }
      }
      return true;
    };
    // A quarter in from the park's edges, at the first corner that is clear.
    const Vec2 in(std::max(radius + 10, size.x * 0.25f), std::max(radius + 10, size.y * 0.25f));
    // If none of the four corners is clear, the search goes on with the next park, and ends with
    // radius 0 when no park fits.
    for (Vec2 centre : {Vec2(lot.min.x + in.x, lot.max.y - in.y), Vec2(lot.min.x + in.x, lot.min.y + in.y),
                        Vec2(lot.max.x - in.x, lot.min.y + in.y), Vec2(lot.max.x - in.x, lot.max.y - in.y)}) {
      if (clear(centre)) return {Vec3(centre.x, 0, centre.y), radius};
    }
  }
  return {};
}

}  // namespace zt
