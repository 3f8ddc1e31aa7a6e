/*
 * Turns the lane layout into lookup tables and answers what cars and the spawner ask of it.
 * Prepare measures lanes and links, lists the links that conflict and marks what the closures
 * cover; it has to run again once points, lanes or connectors change, since the queries read those
 * tables. Close and Reopen redo the closure marks alone. A link is named by its lane's index and
 * its place in that lane's connectors, and conflicts store these pairs, so reordering lanes makes
 * them stale. MayEnter draws on conflicts, occupants, obstacles and free space together to let a
 * car into a junction.
 */
#include "platform/traffic/traffic_system.h"

#include <cmath>

#include "engine/base/math.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "platform/traffic/traffic_car.h"

namespace zt {

namespace {

/// Metres from a junction link's path within which a car on it stops the link being entered.
constexpr float kJunctionReach = 3.2f;
/// Metres past its stop line from which a car on a crossing link counts as inside the junction.
constexpr float kJunctionEntry = 2.5f;
/// Seconds ahead at which a moving car's place is judged as well as its place now.
constexpr float kCrossingLookAhead = 1.2f;

// A static inside a function is built on first use, so it does not depend on the order in which
// other globals are set up.
Ref<TrafficSystem>& Latest() {
  static Ref<TrafficSystem> latest;
  return latest;
}

// Gives the running length at each point, starting from 0: stretches of 3 m and 4 m yield 0, 3, 7.
// The result never decreases, which the binary search in PointAlong needs.
std::vector<float> Measure(const std::vector<TrafficPoint>& points) {
  std::vector<float> distances(points.size(), 0.0f);
  for (size_t i = 1; i < points.size(); ++i) {
    distances[i] = distances[i - 1] + Distance(points[i - 1].position, points[i].position);
  }
  return distances;
}

// Drops the height, so distances between links are taken in plan; it is the bounds test in
// FindConflicts that tells levels apart.
Vec2 Flat(Vec3 v) { return {v.x, v.z}; }

// Where two segments do not cross, the shortest way between them starts at one of the four ends,
// so four point distances are enough.
float SegmentDistance(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto pointToSegment = [](Vec2 p, Vec2 s, Vec2 e) {
    Vec2 se = e - s;
    float lengthSquared = Dot(se, se);
    // A segment of no length is measured from its start, which avoids a division by zero.
    float t = lengthSquared > 0 ? Clamp01(Dot(p - s, se) / lengthSquared) : 0;
    return Distance(p, s + se * t);
  };
  auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
  float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a), d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
  // They cross when each has the other's ends on opposite sides. For (0,0)-(2,0) and (1,-1)-(1,1),
  // d1 and d2 are -2 and 2, d3 and d4 are 2 and -2, so the distance is 0.
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0;
  return std::min({pointToSegment(a, c, d), pointToSegment(b, c, d), pointToSegment(c, a, b), pointToSegment(d, a, b)});
}

// Tries each pair of segments, so callers should rule out distant paths first. A path of fewer
// than two points gives infinity and so conflicts with nothing.
float PathDistance(const std::vector<TrafficPoint>& p, const std::vector<TrafficPoint>& q) {
  float best = kInfinity;
  for (size_t i = 1; i < p.size(); ++i) {
    for (size_t j = 1; j < q.size(); ++j) {
      best = std::min(best, SegmentDistance(Flat(p[i - 1].position), Flat(p[i].position), Flat(q[j - 1].position),
                                            Flat(q[j].position)));
    }
  }
  return best;
}

/// Whether a point stands on the closed stretch: within its length, its half width, and a storey of its height.
bool OnStretch(const TrafficClosure& closure, Vec3 point) {
  const Vec3 along = closure.to - closure.from;
  const float length = Length(along);
  if (length <= 0) return false;
  const Vec3 direction = along / length;
  const Vec3 offset = point - closure.from;
  const float t = Dot(offset, direction);
  if (t < 0 || t > length) return false;
  const Vec3 nearest = closure.from + direction * t;
  // Width is measured in plan and height apart from it, so a road on a bridge over the stretch
  // stays open.
  const float dx = point.x - nearest.x, dz = point.z - nearest.z;
  return std::abs(point.y - nearest.y) < 4 && dx * dx + dz * dz <= closure.halfWidth * closure.halfWidth;
}

/// Whether a polyline passes over the stretch, looked at every metre along it.
bool PassesOver(const TrafficClosure& closure, const std::vector<TrafficPoint>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    if (OnStretch(closure, points[i].position)) return true;
    if (i == 0) continue;
    const Vec3 a = points[i - 1].position, b = points[i].position;
    // A 2.5 m segment is cut into 3 steps and looked at after one and two thirds; its ends are
    // covered by the point test. One of a metre or less needs no look in between.
    const int steps = CeilToInt(Distance(a, b));
    for (int k = 1; k < steps; ++k) {
      if (OnStretch(closure, Lerp(a, b, static_cast<float>(k) / static_cast<float>(steps)))) return true;
    }
  }
  return false;
}

Bounds BoundsOf(const std::vector<TrafficPoint>& points) {
  Bounds bounds;
  for (const TrafficPoint& point : points) bounds.Include(point.position);
  return bounds;
}

}  // namespace

// Distances must be measured from these same points. A distance off either end gives the end
// point. With distances 0, 3, 7 and a distance of 5, the search stops at index 2 and t is (5 - 3)
// / 4 = 0.5.
Vec3 PointAlong(const std::vector<TrafficPoint>& points, const std::vector<float>& distances, float distance) {
  if (points.empty()) return {};
  if (distance <= 0 || points.size() == 1) return points.front().position;
  auto after = std::lower_bound(distances.begin(), distances.end(), distance);
  if (after == distances.end()) return points.back().position;
  size_t i = static_cast<size_t>(after - distances.begin());
  if (i == 0) return points.front().position;
  float span = distances[i] - distances[i - 1];
  float t = span > 0 ? (distance - distances[i - 1]) / span : 0;
  return points[i - 1].position + (points[i].position - points[i - 1].position) * t;
}

Ref<TrafficSystem> TrafficSystem::Instance() { return Latest(); }

void TrafficSystem::OnEnable() { Latest() = this; }

void TrafficSystem::OnDisable() {
  // Another system may have been enabled since; it must stay the instance when this one goes.
  if (Latest().Get() == this) Latest() = {};
}

// As a child of the car the marker moves with it, so the room kept behind it follows too. Each
// call adds a further child and obstacle.
void TrafficSystem::HoldQueueBehind(SceneObject& car, float metres) {
  obstacles.push_back(&car.AddChild("CameraRoom", Vec3(0, 0, -metres)));
}

// TakeAway only sets a flag, so the list does not change during the loop; the cars leave the road
// when their spawner next recycles.
void TrafficSystem::ClearAround(Vec3 position, float radius) {
  for (const Ref<TrafficCar>& car : cars_) {
    if (car && Distance(car->Object().Position(), position) < radius) car->TakeAway();
  }
}

// Closures made earlier are marked anew here, against the lanes as they now stand. If points are
// added later without another call, the distances run short and the at() in MayEnter throws.
void TrafficSystem::Prepare() {
  for (TrafficLane& lane : lanes) {
    lane.distances = Measure(lane.points);
    for (TrafficConnector& connector : lane.connectors) connector.distances = Measure(connector.points);
  }
  FindConflicts();
  MarkClosures();
}

int TrafficSystem::Close(const TrafficClosure& closure) {
  closures_.emplace_back(++lastClosure_, closure);
  MarkClosures();
  return lastClosure_;
}

// The marks do not record which closure set them, so they are rebuilt from those that remain; a
// lane under two closures stays closed. An unknown id removes nothing.
void TrafficSystem::Reopen(int id) {
  std::erase_if(closures_, [id](const auto& entry) { return entry.first == id; });
  MarkClosures();
}

// A negative connector asks about the lane itself. Indices outside the tables count as open, which
// also covers the empty link lists left when there are no closures.
bool TrafficSystem::IsClosed(int lane, int connector) const {
  if (connector < 0) return lane >= 0 && lane < static_cast<int>(closedLanes_.size()) && closedLanes_[lane];
  if (lane < 0 || lane >= static_cast<int>(closedLinks_.size())) return false;
  const std::vector<bool>& links = closedLinks_[lane];
  return connector < static_cast<int>(links.size()) && links[connector];
}

// Reads the trapped lanes, which include the closed ones, so it is stricter than IsClosed.
bool TrafficSystem::KeepsClear(int lane) const {
  return lane < 0 || lane >= static_cast<int>(trappedLanes_.size()) || !trappedLanes_[lane];
}

// An open link is still refused when the lane it leads to is trapped, so that cars do not turn
// into a dead end.
bool TrafficSystem::KeepsClear(int lane, int connector) const {
  return !IsClosed(lane, connector) && KeepsClear(lanes.at(lane).connectors.at(connector).toLane);
}

void TrafficSystem::MarkClosures() {
  const int count = static_cast<int>(lanes.size());
  closedLanes_.assign(count, false);
  closedLinks_.assign(count, {});
  trappedLanes_.assign(count, false);
  if (closures_.empty()) return;
  for (int l = 0; l < count; ++l) {
    const TrafficLane& lane = lanes[l];
    closedLinks_[l].assign(lane.connectors.size(), false);
    for (const auto& [id, closure] : closures_) {
      if (PassesOver(closure, lane.points)) closedLanes_[l] = true;
      for (size_t c = 0; c < lane.connectors.size(); ++c) {
        if (PassesOver(closure, lane.connectors[c].points)) closedLinks_[l][c] = true;
      }
    }
  }
  // A lane whose every way on leads onto the stretch is as good as closed: traffic keeps off it too. A lane with no
  // way on at all is left open, as it traps nothing.
  trappedLanes_ = closedLanes_;
  // Trapping spreads backwards, so passes repeat until one changes nothing. With lanes 0 to 1 to 2
  // and 2 closed, the first pass traps 1 and the second traps 0. It ends because a pass that asks
  // for another has trapped at least one more lane.
  for (bool changed = true; changed;) {
    changed = false;
    for (int l = 0; l < count; ++l) {
      const TrafficLane& lane = lanes[l];
      if (trappedLanes_[l] || lane.connectors.empty()) continue;
      bool open = false;
      for (size_t c = 0; c < lane.connectors.size() && !open; ++c) {
        const int to = lane.connectors[c].toLane;
        // One usable link keeps the lane open; a link whose target index is out of range counts as
        // usable.
        open = !closedLinks_[l][c] && !(to >= 0 && to < count && trappedLanes_[to]);
      }
      if (!open) trappedLanes_[l] = changed = true;
    }
  }
}

void TrafficSystem::FindConflicts() {
  // Two links conflict when their paths pass closer than a car's width, unless they leave the same lane: cars on
  // those queue behind each other.
  constexpr float kClearance = 2.2f;
  struct Entry {
    int lane, connector;
    Bounds bounds;
  };
  std::vector<Entry> entries;
  for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
    for (int c = 0; c < static_cast<int>(lanes[l].connectors.size()); ++c) {
      lanes[l].connectors[c].conflicts.clear();
      Bounds bounds = BoundsOf(lanes[l].connectors[c].points);
      // Both boxes grow by the clearance, so paths near enough to conflict are sure to overlap.
      // The test is only a first sieve: paths 4 m apart pass it and then fail PathDistance.
      bounds.min -= Vec3(kClearance);
      bounds.max += Vec3(kClearance);
      entries.push_back({l, c, bounds});
    }
  }
  // A link is filed once, under the cell of its centre. Overlapping boxes no wider than a cell
  // have centres at most a cell apart, so the search of 3 by 3 cells finds them; the cell must
  // stay larger than the grown box of a link.
  constexpr float kCell = 64;
  std::unordered_map<int64_t, std::vector<int>> grid;
  // Without the unsigned cast, a negative z would spread its sign bits over the half that holds x.
  auto key = [](int x, int z) { return (static_cast<int64_t>(x) << 32) ^ static_cast<uint32_t>(z); };
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    Vec3 center = entries[i].bounds.Center();
    // Rounding down keeps cells even across zero: a centre at -10 falls in cell -1, one at 10 in
    // cell 0.
    grid[key(FloorToInt(center.x / kCell), FloorToInt(center.z / kCell))].push_back(i);
  }
  for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
    const Entry& a = entries[i];
    Vec3 center = a.bounds.Center();
    int cx = FloorToInt(center.x / kCell), cz = FloorToInt(center.z / kCell);
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) {
        auto cell = grid.find(key(cx + dx, cz + dz));
        if (cell == grid.end()) continue;
        for (int j : cell->second) {
          const Entry& b = entries[j];
          if (j == i || b.lane == a.lane || !a.bounds.Overlaps(b.bounds)) continue;
          const auto& p = lanes[a.lane].connectors[a.connector].points;
          const auto& q = lanes[b.lane].connectors[b.connector].points;
          if (PathDistance(p, q) < kClearance) {
            lanes[a.lane].connectors[a.connector].conflicts.emplace_back(b.lane, b.connector);
          }
        }
      }
    }
  }
}

// Connector -1 picks the lane's own points; other bad indices throw. The reference holds only
// until the vectors are changed.
TrafficPoint& TrafficSystem::Point(int lane, int connector, int point) {
  TrafficLane& owner = lanes.at(lane);
  if (connector == -1) return owner.points.at(point);
  return owner.connectors.at(connector).points.at(point);
}

// Looks at each segment of each lane. The limit shrinks to the best distance so far, and a lane
// exactly at maxDistance is not taken.
std::optional<LanePosition> TrafficSystem::NearestLane(Vec3 position, float maxDistance) const {
  std::optional<LanePosition> best;
  float bestDistance = maxDistance;
  for (int l = 0; l < static_cast<int>(lanes.size()); ++l) {
    const TrafficLane& lane = lanes[l];
    for (size_t i = 1; i < lane.points.size(); ++i) {
      Vec3 a = lane.points[i - 1].position, b = lane.points[i].position;
      Vec3 ab = b - a;
      float lengthSquared = LengthSquared(ab);
      float t = lengthSquared > 0 ? Clamp01(Dot(position - a, ab) / lengthSquared) : 0;
      Vec3 closest = a + ab * t;
      float d = Distance(closest, position);
      if (d < bestDistance) {
        bestDistance = d;
        // A segment that starts 30 m along and is 10 m long, met at t = 0.4, gives 34 m.
        float along = lane.distances.empty() ? 0 : lane.distances[i - 1] + std::sqrt(lengthSquared) * t;
        best = LanePosition{l, along, closest, Normalized(ab)};
      }
    }
  }
  return best;
}

LanePosition TrafficSystem::OnLane(int lane, float distance) const {
  const TrafficLane& owner = lanes.at(lane);
  distance = Clamp(distance, 0.0f, owner.Length());
  Vec3 position = PointAlong(owner.points, owner.distances, distance);
  // The direction runs from a metre behind to a metre ahead, so it turns gradually over a bend. At
  // the end of a 50 m lane it is taken from 49 to 50.
  Vec3 ahead = PointAlong(owner.points, owner.distances, std::min(distance + 1, owner.Length()));
  Vec3 behind = PointAlong(owner.points, owner.distances, std::max(distance - 1, 0.0f));
  return {lane, distance, position, Normalized(ahead - behind)};
}

// Cars already on links into the lane count as queued, or several could claim the same room. On a
// 40 m lane with a 4.4 m car at 12, 9.8 m are free; one more on its way takes 4.4 + 2.5 and leaves
// 2.9. The result can be negative.
float TrafficSystem::FreeSpaceAtStart(int lane, const TrafficCar* except) const {
  float space = lanes.at(lane).Length();
  float queued = 0;
  for (const Ref<TrafficCar>& car : cars_) {
    if (!car || car.Get() == except || !car->IsFollowing()) continue;
    if (car->CurrentLane() == lane && car->CurrentConnector() == -1) {
      space = std::min(space, car->DistanceAlong() - car->settings.length / 2);
    } else if (car->CurrentConnector() != -1 &&
               lanes.at(car->CurrentLane()).connectors.at(car->CurrentConnector()).toLane == lane) {
      queued += car->settings.length + car->settings.gap;
    }
  }
  return space - queued;
}

// Only answers and reserves nothing, so the caller has to take the link itself.
bool TrafficSystem::MayEnter(const TrafficCar& car, int lane, int connector) const {
  const TrafficConnector& link = lanes.at(lane).connectors.at(connector);
  if (!link.points.empty()) {
    const TrafficPoint& stopLine = link.points.front();
    // An id of 0 means the stop line is unreserved; otherwise only the holder may pass.
    if (stopLine.reservationId != 0 && stopLine.reservedBy.Get() != &car) return false;
  }
  for (auto [l, c] : link.conflicts) {
    // The car's own entry is skipped, as it may still hold a link it has just left.
    for (const Ref<TrafficCar>& other : lanes[l].connectors[c].occupants) {
      if (other && other.Get() != &car) return false;
    }
  }
  // A car that no lane knows of, the player's, is given way to while it stands on the path through the junction,
  // and while it is inside the junction, or about to be, on a path that crosses this one: it has the right of way
  // over a car that has not yet entered.
  auto near = [](Vec3 at, const TrafficPoint& point) {
    const Vec3 offset = at - point.position;
    return std::abs(offset.y) < 4 && offset.x * offset.x + offset.z * offset.z < kJunctionReach * kJunctionReach;
  };
  for (const Ref<SceneObject>& obstacle : obstacles) {
    if (!obstacle || !obstacle->ActiveInHierarchy()) continue;
    const Vec3 at = obstacle->Position();
    for (const TrafficPoint& point : link.points) {
      if (near(at, point)) return false;
    }
    const Ref<Rigidbody> body = obstacle->Get<Rigidbody>();
    // An obstacle without a moving body still blocks when it stands on the path, tested above, but
    // is not given way to on crossing links.
    if (!body || body->IsKinematic()) continue;
    // At 10 m/s this is the place 12 m further on.
    const Vec3 soon = at + body->Velocity() * kCrossingLookAhead;
    for (auto [l, c] : link.conflicts) {
      const TrafficConnector& crossing = lanes[l].connectors[c];
      for (size_t i = 0; i < crossing.points.size(); ++i) {
        // Not at its stop line: a car that waits there to cross has not entered.
        if (crossing.distances.at(i) < kJunctionEntry) continue;
        if (near(at, crossing.points[i]) || near(soon, crossing.points[i])) return false;
      }
    }
  }
  // The car must fit whole behind the queue with its gap, or it would stop inside the junction and
  // block the links that cross it.
  return FreeSpaceAtStart(link.toLane, &car) >= car.settings.length + car.settings.gap;
}

}  // namespace zt
