#include "tools/level_autopilot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <queue>
#include <string_view>
#include <tuple>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/keys.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/checkpoints.h"
#include "game/levels/racing_level.h"
#include "game/levels/start_point_script.h"
#include "game/traffic/bus_stop_script.h"
#include "game/traffic/sign_rules.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_settings.h"
#include "game/vehicle/kvd_wheel_collider.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

constexpr float kMs = 1 / 3.6f;      ///< m/s in one km/h.
constexpr float kChange = 25;        ///< Metres over which a lane change is made.
constexpr float kQuickChange = 10;   ///< Metres of the quickest lane change, for a stop just past a turn.
constexpr float kComfort = 2.2f;     ///< m/s² of braking it plans with.
constexpr float kRacingBraking = 5;  ///< m/s² of braking it plans with when racing.
constexpr float kBayLimit = 7;       ///< km/h while parking.
constexpr float kRejoinLimit = 30;   ///< km/h on the way back onto the road.
constexpr float kHalfLength = 2.3f;  ///< Metres from the middle of a car to its bumper.
/// Another car's end: metres in from its bumper at which it is looked at, and metres from the route's line within which
/// that point is in the way, half this car's width and a little.
constexpr float kEndInset = 0.3f, kEndReach = 1.6f;
constexpr float kStanding = 0.5f;  ///< m/s under which another car stands.
/// km/h under which a fully automatic box goes into reverse on the brake key held: it does below 1 m/s forward.
constexpr float kCrawl = 4;
/// Seconds a crossing car must be from its line for it to go first: once it is inside, traffic that has not yet
/// reached its own line gives way to it.
constexpr float kCrossingTime = 4.5f;
/// Seconds of waiting at a junction after which it takes a smaller gap, as a driver held up for long does.
constexpr float kPatience = 30;
constexpr float kShortCrossingTime = 3;
/// Seconds of standing behind a car that does not move after which it drives round it.
constexpr float kPassAfter = 12;
constexpr float kPassFleeing = 1;

Vec3 RightOf(Vec3 heading) { return Vec3(heading.z, 0, -heading.x); }

/// Where a point lies along a lane: metres from its start and metres off it.
struct Projection {
  float distance = 0;
  float off = kInfinity;
  Vec3 direction = kForward;
  float across = kInfinity;  ///< Metres off the lane's line, square to it: beyond its ends only the sideways part.
};

Projection Project(const TrafficLane& lane, Vec3 position) {
  Projection best;
  for (size_t i = 0; i + 1 < lane.points.size(); ++i) {
    const Vec3 a = Flat(lane.points[i].position), b = Flat(lane.points[i + 1].position);
    const Vec3 ab = b - a;
    const float length = Length(ab);
    if (length < 1e-4f) continue;
    const float t = Clamp(Dot(Flat(position) - a, ab) / (length * length), 0.0f, 1.0f);
    const float off = Length(Flat(position) - (a + ab * t));
    if (off < best.off) {
      best = {lane.distances.at(i) + t * length, off, ab / length,
              std::abs(Cross(ab / length, Flat(position) - a).y)};
    }
  }
  return best;
}

/// The nearest lane that runs the way of `heading`, within `reach` metres.
std::pair<int, float> NearestLane(const TrafficSystem& lanes, Vec3 position, Vec3 heading, float reach) {
  int bestLane = -1;
  float bestDistance = 0, bestOff = reach;
  for (int i = 0; i < static_cast<int>(lanes.lanes.size()); ++i) {
    const Projection p = Project(lanes.lanes[i], position);
    if (p.off < bestOff && Dot(p.direction, heading) > 0.6f) {
      bestLane = i;
      bestDistance = p.distance;
      bestOff = p.off;
    }
  }
  return {bestLane, bestDistance};
}

/// Where a car off every lane joins the road again: the nearest lane within `reach` metres, a lane that runs its way
/// before one that runs across or against it, at a point far enough ahead to turn onto it. Lane -1 when none is near.
std::pair<int, float> RejoinLane(const TrafficSystem& lanes, Vec3 position, Vec3 heading, float reach) {
  int bestLane = -1;
  float bestDistance = 0, bestScore = kInfinity;
  for (int i = 0; i < static_cast<int>(lanes.lanes.size()); ++i) {
    const TrafficLane& lane = lanes.lanes[i];
    const Projection p = Project(lane, position);
    if (p.off > reach || lane.Length() < 1) continue;
    const float along = Dot(p.direction, heading);
    const float score = p.off + (along > 0.3f ? 0.0f : along > -0.3f ? 15.0f : 40.0f);
    if (score < bestScore) {
      bestScore = score;
      bestLane = i;
      bestDistance = std::min(p.distance + std::max(12.0f, p.off), lane.Length() - 0.5f);
    }
  }
  return {bestLane, bestDistance};
}

/// Whether two cars drive through each other, as the racers of an online race do.
bool DriveThrough(const KVD_CarControllerV3& a, const KVD_CarControllerV3& b) {
  return Physics::IgnoresLayerCollision(CollidingLayer(a), CollidingLayer(b));
}

bool SameCarriageway(const TrafficSystem& lanes, int a, int b) {
  if (b < 0 || b >= static_cast<int>(lanes.lanes.size())) return false;
  const TrafficLane& x = lanes.lanes[a];
  const TrafficLane& y = lanes.lanes[b];
  if (x.road != y.road || std::abs(x.laneNumber - y.laneNumber) != 1 || x.points.size() < 2 || y.points.size() < 2) {
    return false;
  }
  return Dot(FlatDirection(x.points[1].position - x.points[0].position),
             FlatDirection(y.points[1].position - y.points[0].position)) > 0.8f;
}

}  // namespace

int CollidingLayer(const KVD_CarControllerV3& car) {
  for (const Ref<KVD_WheelCollider>& wheel : car.allWheelColliders) {
    if (wheel) return wheel->Object().Layer();
  }
  return car.Object().Layer();
}

LevelAutopilot::LevelAutopilot(KVD_CarControllerV3& car, TrafficSystem& lanes) : car_(car), lanes_(lanes) {}

LevelAutopilot::~LevelAutopilot() { Release(); }

void LevelAutopilot::Press(Key key, bool held) {
  if (held_[static_cast<int>(key)] == held) return;
  held_[static_cast<int>(key)] = held;
  Input::FeedKey(key, held);
}

void LevelAutopilot::Tap(Key key) {
  if (held_[static_cast<int>(key)]) return;
  Press(key, true);
  tapped_.push_back(key);
}

bool LevelAutopilot::InAutomaticReverse() const {
  return car_.direction == -1 && car_.AutomaticGear() && !car_.SemiAutomaticGear;
}

void LevelAutopilot::HoldStill() {
  // A fully automatic box goes into reverse when the brake key is held at a crawl, and then drives back on that key
  // while the gas key brakes: the car comes to a stand on the handbrake, and one in reverse all the same is braked with
  // the gas key until the box, with the brake key let go, has gone back into drive by itself.
  const bool automatic = car_.AutomaticGear() && !car_.SemiAutomaticGear;
  if (InAutomaticReverse()) {
    Press(Key::S, false);
    Press(Key::Space, false);
    Press(Key::W, car_.speed > 0.5f);
    return;
  }
  Press(Key::W, false);
  Press(Key::S, !automatic || car_.speed > kCrawl);
  Press(Key::Space, automatic && car_.speed <= kCrawl);
}

void LevelAutopilot::Stand() {
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
    const Key key = static_cast<Key>(k);
    if (key != Key::W && key != Key::S && key != Key::Space) Press(key, false);
  }
  tapped_.clear();
  HoldStill();
}

void LevelAutopilot::Release() {
  for (int k = 0; k < static_cast<int>(Key::Count); ++k) Press(static_cast<Key>(k), false);
  tapped_.clear();
}

float LevelAutopilot::WayLength(int fromLane, float fromDistance, int toLane, float toDistance) const {
  using Item = std::tuple<float, int, float>;  // Metres so far, lane, distance entered at.
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  std::map<std::pair<int, int>, float> best;
  open.push({0, fromLane, fromDistance});
  while (!open.empty()) {
    const auto [cost, laneIndex, entry] = open.top();
    open.pop();
    if (laneIndex == toLane && entry <= toDistance + 0.5f) return cost + std::max(0.0f, toDistance - entry);
    const TrafficLane& lane = lanes_.lanes[laneIndex];
    auto push = [&](int to, float at, float added) {
      const std::pair<int, int> key{to, static_cast<int>(at)};
      auto found = best.find(key);
      if (found != best.end() && found->second <= cost + added) return;
      best[key] = cost + added;
      open.push({cost + added, to, at});
    };
    for (const TrafficConnector& link : lane.connectors) {
      if (link.turn != TurnKind::UTurn) push(link.toLane, 0, lane.Length() - entry + link.Length());
    }
    for (int side : {-1, 1}) {
      const int other = laneIndex + side;
      if (SameCarriageway(lanes_, laneIndex, other) && entry + kChange + 5 < lanes_.lanes[other].Length()) {
        push(other, entry + kChange, kChange + 5);
      }
    }
  }
  return kInfinity;
}

int LevelAutopilot::RingLane(int startLane, float startDistance, int lane, const SceneObject& ring,
                             const SceneObject& then) const {
  const auto [thenLane, thenDistance] = NearestLane(lanes_, then.Position(), FlatDirection(then.Forward()), 8);
  if (thenLane < 0) return lane;
  int chosen = lane;
  float shortest = kInfinity;
  for (int candidate : {lane, lane - 1, lane + 1}) {
    if (candidate != lane && !SameCarriageway(lanes_, lane, candidate)) continue;
    const Projection at = Project(lanes_.lanes[candidate], ring.Position());
    // The ring spans the carriageway's lanes, not the verge. Measured across the lane only: a ring in the mouth of
    // the junction lies a little beyond the end of every lane that it spans.
    if (at.across > 4) continue;
    const float way = WayLength(startLane, startDistance, candidate, at.distance) +
                      WayLength(candidate, at.distance, thenLane, thenDistance);
    if (way < shortest - 1) {
      shortest = way;
      chosen = candidate;
    }
  }
  return chosen;
}

bool LevelAutopilot::Plan(const SceneObject& target, Arrival arrival, float lateralAim, const SceneObject* then) {
  const SceneObject& body = car_.Object();
  auto [startLane, startDistance] = NearestLane(lanes_, body.Position(), FlatDirection(body.Forward()), 8);
  for (float turn : {90.0f, -90.0f, 180.0f}) {
    if (startLane >= 0 || !anyStartHeading) break;
    std::tie(startLane, startDistance) =
        NearestLane(lanes_, body.Position(), AngleAxis(turn, kUp) * FlatDirection(body.Forward()), 8);
  }
  // Off every lane, as when knocked off the road: straight back to the nearest one, and on over the lanes from there.
  const bool rejoining = startLane < 0 && rejoinReach > 0;
  if (rejoining) {
    std::tie(startLane, startDistance) = RejoinLane(lanes_, body.Position(), FlatDirection(body.Forward()), rejoinReach);
  }
  const Vec3 targetHeading = FlatDirection(target.Forward());
  auto [goalLane, goalDistance] = NearestLane(lanes_, target.Position(), targetHeading, 8);
  // A stop that faces no lane's way is made on the nearest lane that passes it, whichever way that runs.
  for (float turn : {90.0f, -90.0f, 180.0f}) {
    if (goalLane >= 0) break;
    std::tie(goalLane, goalDistance) = NearestLane(lanes_, target.Position(), AngleAxis(turn, kUp) * targetHeading, 8);
  }
  planned_ = fmt::format("from {}lane {} at {:.0f} to lane {} at {:.0f}", rejoining ? "off the road back to " : "",
                         startLane, startDistance, goalLane, goalDistance);
  if (startLane < 0 || goalLane < 0) return false;
  anyStartHeading = false;
  rejoinReach = 0;
  if (arrival == Arrival::Through && then) {
    // A ring just before a turn is best passed on the lane that the turn is made from.
    goalLane = RingLane(startLane, startDistance, goalLane, target, *then);
    goalDistance = Project(lanes_.lanes[goalLane], target.Position()).distance;
  }
  arrival_ = arrival;
  points_.clear();
  along_.clear();
  limit_.clear();
  junctions_.clear();
  changes_.clear();
  progress_ = 0;
  segment_ = 0;
  offRoute_ = false;
  standing_ = 0;
  waited_ = 0;
  blockedFor_ = 0;
  laneWait_ = 0;
  if (arrival == Arrival::Bay) {
    // The bay lies on the kerb lane; the car comes along the lane beside it and turns in.
    if (!SameCarriageway(lanes_, goalLane, goalLane + 1)) return false;
    goalLane += 1;
    goalDistance = Project(lanes_.lanes[goalLane], target.Position()).distance - 16;
  }

  // Shortest way over lanes, links through junctions and lane changes. A state is a lane entered at a distance.
  struct State {
    int lane;
    float entry;
    float cost;
    int from;  ///< The state before, or -1.
    int link;  ///< The link taken from it, or -1 for a lane change.
  };
  std::vector<State> states{{startLane, startDistance, 0, -1, -1}};
  std::map<std::pair<int, int>, float> best;
  using Item = std::pair<float, int>;
  std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
  open.push({0, 0});
  int goal = -1;
  float goalCost = kInfinity;
  while (!open.empty()) {
    const auto [cost, index] = open.top();
    open.pop();
    if (cost >= goalCost) break;
    const State state = states[index];
    const TrafficLane& lane = lanes_.lanes[state.lane];
    if (state.lane == goalLane && state.entry <= goalDistance + 0.5f) {
      const float total = cost + std::max(0.0f, goalDistance - state.entry);
      if (total < goalCost) {
        goalCost = total;
        goal = index;
      }
    }
    auto push = [&](int toLane, float entry, float added, int link) {
      const std::pair<int, int> key{toLane, static_cast<int>(entry)};
      const float total = cost + added;
      auto found = best.find(key);
      if (found != best.end() && found->second <= total) return;
      best[key] = total;
      states.push_back({toLane, entry, total, index, link});
      open.push({total, static_cast<int>(states.size()) - 1});
    };
    for (int c = 0; c < static_cast<int>(lane.connectors.size()); ++c) {
      const TrafficConnector& link = lane.connectors[c];
      const float penalty = link.turn == TurnKind::UTurn ? 400.0f : link.turn == TurnKind::Straight ? 0.0f : 15.0f;
      push(link.toLane, 0, lane.Length() - state.entry + link.Length() + penalty, c);
    }
    for (int side : {-1, 1}) {
      const int other = state.lane + side;
      if (!SameCarriageway(lanes_, state.lane, other)) continue;
      const float entry = state.entry + kChange;
      if (entry + 5 < lanes_.lanes[other].Length()) push(other, entry, kChange + 5, -1);
      // A stop just past a turn that ends in the other lane of its carriageway: a quick move across, or the long way
      // round the block.
      if (other == goalLane && state.entry + kQuickChange <= goalDistance + 0.5f) {
        push(other, state.entry + kQuickChange, kQuickChange + 40, -1);
      }
    }
  }
  if (goal < 0) return false;

  if (rejoining) {
    // The way back onto the road, gently: the car may stand on grass or across the kerb.
    const Vec3 from = Flat(body.Position()), to = Flat(lanes_.OnLane(startLane, startDistance).position);
    const float length = Distance(from, to);
    for (float d = 0; d < length; d += 2) AddPoint(from + (to - from) * (d / length), kRejoinLimit);
  }
  std::vector<int> chain;
  for (int i = goal; i >= 0; i = states[i].from) chain.push_back(i);
  std::reverse(chain.begin(), chain.end());

  auto add = [&](Vec3 p, float limit) { AddPoint(p, limit); };
  auto drive = [&](int laneIndex, float from, float to) {
    const TrafficLane& lane = lanes_.lanes[laneIndex];
    for (float d = from; d < to; d += 2) add(lanes_.OnLane(laneIndex, d).position, lane.speedLimit);
    add(lanes_.OnLane(laneIndex, to).position, lane.speedLimit);
  };
  const std::vector<Ref<StopRule>> stopSigns = FindComponents<StopRule>();
  for (size_t k = 0; k < chain.size(); ++k) {
    const State& state = states[chain[k]];
    const TrafficLane& lane = lanes_.lanes[state.lane];
    if (k + 1 == chain.size()) {
      drive(state.lane, state.entry, std::max(state.entry, goalDistance));
      break;
    }
    const State& next = states[chain[k + 1]];
    if (next.link < 0) {
      // A lane change: eased across, over `kChange` metres as a rule.
      const float span = next.entry - state.entry;
      changes_.push_back(
          {along_.empty() ? 0 : along_.back(), lanes_.lanes[next.lane].laneNumber > lane.laneNumber, span});
      for (int step = 0; step <= 10; ++step) {
        const float t = span * static_cast<float>(step) / 10, s = t / span, eased = s * s * (3 - 2 * s);
        const Vec3 a = lanes_.OnLane(state.lane, state.entry + t).position;
        const Vec3 b = lanes_.OnLane(next.lane, state.entry + t).position;
        add(a + (b - a) * eased, lane.speedLimit);
      }
      continue;
    }
    drive(state.lane, state.entry, lane.Length());
    const TrafficConnector& link = lane.connectors.at(next.link);
    Junction junction;
    junction.at = along_.back();
    junction.lane = state.lane;
    junction.connector = next.link;
    junction.turn = link.turn == TurnKind::Left || link.turn == TurnKind::Right;
    junction.left = link.turn == TurnKind::Left;
    junction.length = link.Length();
    const Vec3 line = Flat(lane.points.back().position);
    const Vec3 heading = FlatDirection(lane.points.back().position - lane.points[lane.points.size() - 2].position);
    for (const Ref<StopRule>& sign : stopSigns) {
      const Vec3 centre = Flat(sign->Object().Position());
      const Vec3 offset = centre - line;
      if (Length(offset) > 14 || Dot(FlatDirection(sign->Object().Forward()), -RightOf(heading)) < 0.7f) continue;
      junction.stopSignAt = junction.at + Dot(offset, heading);
    }
    junctions_.push_back(junction);
    const float limit = std::min(lane.speedLimit, lanes_.lanes[link.toLane].speedLimit);
    const size_t count = link.points.size();
    for (size_t p = 0; p < count; ++p) {
      Vec3 at = link.points[p].position;
      if (junction.turn && wideTurns > 0 && count > 2) {
        // Out from the turn's inside, most at its middle and not at all where it meets the lanes.
        const Vec3 tangent = FlatDirection(link.points[std::min(p + 1, count - 1)].position -
                                           link.points[p > 0 ? p - 1 : 0].position);
        const float share = std::sin(kPi * static_cast<float>(p) / static_cast<float>(count - 1));
        at += (junction.left ? RightOf(tangent) : -RightOf(tangent)) * (wideTurns * share);
      }
      add(at, limit);
    }
  }

  if (arrival == Arrival::Stop && points_.size() >= 2) {
    // A stop just past a junction projects onto the start of its lane: end where the route passes the stop itself.
    const Vec3 stop = Flat(target.Position());
    float bestOff = kInfinity, cut = along_.back();
    for (size_t i = points_.size() > 40 ? points_.size() - 40 : 0; i + 1 < points_.size(); ++i) {
      const Vec3 ab = points_[i + 1] - points_[i];
      const float length = Length(ab);
      if (length < 1e-4f) continue;
      const float t = Clamp(Dot(stop - points_[i], ab) / (length * length), 0.0f, 1.0f);
      const float off = Length(stop - (points_[i] + ab * t));
      if (off < bestOff) {
        bestOff = off;
        cut = along_[i] + t * length;
      }
    }
    const Vec3 end = PointAt(cut);
    while (points_.size() > 1 && along_.back() > cut) {
      points_.pop_back();
      along_.pop_back();
      limit_.pop_back();
    }
    add(end, limit_.back());
    ReachPastLaneEnd(stop);
    // The stop need not lie on the lane's middle: ease over onto it through the last metres, so that the car comes
    // to rest square and inside its box.
    const Vec3 heading = FlatDirection(points_.back() - points_[points_.size() > 2 ? points_.size() - 3 : 0]);
    const float shift = Dot(stop - points_.back(), RightOf(heading));
    constexpr float kEase = 26, kStraight = 7;
    for (size_t i = 0; i < points_.size(); ++i) {
      const float from = along_.back() - along_[i];
      if (from > kEase + kStraight) continue;
      const float s = Clamp01(1 - (from - kStraight) / kEase), eased = s * s * (3 - 2 * s);
      points_[i] += RightOf(heading) * (shift * eased);
    }
  }
  if (arrival == Arrival::Bay) {
    // Turning in: an eased curve from the lane beside into the bay, ending a little short of lying square.
    const Vec3 bay = Flat(target.Position());
    const Vec3 right = RightOf(targetHeading);
    const Vec3 from = points_.back();
    const float start = Dot(from - bay, targetHeading);
    const float shift = Dot(bay - from, right) - lateralAim;
    const float end = 0.6f, straight = 2.6f;
    const float curve = end - straight - start;
    for (float u = 1; u <= curve; u += 1) {
      // Late: most of the way in is made once the car's nose is past the car parked behind the bay.
      const float eased = (1 - std::cos(kPi * std::pow(u / curve, 1.7f))) / 2;
      add(from + targetHeading * u + right * (shift * eased), kBayLimit);
    }
    for (float u = 1; u <= straight; u += 1)
      add(bay + targetHeading * (end - straight + u) - right * lateralAim, kBayLimit);
  }
  // Still beside the car it was going round: the new way goes round it too.
  passed_.clear();
  if (passing_ && points_.size() >= 2 && Distance(Flat(passing_->Position()), Flat(body.Position())) < 25) {
    PassStanding(*passing_);
  } else {
    passing_ = {};
  }
  return points_.size() >= 2;
}

void LevelAutopilot::AddPoint(Vec3 p, float limit) {
  p.y = 0;
  if (!points_.empty()) {
    const float step = Length(p - points_.back());
    if (step < 0.2f) return;
    along_.push_back(along_.back() + step);
  } else {
    along_.push_back(0);
  }
  points_.push_back(p);
  limit_.push_back(limit);
}

void LevelAutopilot::ReachPastLaneEnd(Vec3 stop) {
  // A stop at the mouth of a junction lies a little beyond the end of the lane that leads to it: run on straight
  // until the route passes it.
  const Vec3 last = points_.back();
  const Vec3 direction = FlatDirection(last - points_[points_.size() - 2]);
  const float beyond = Dot(stop - last, direction);
  if (beyond < 0.3f || beyond > 8) return;
  for (float d = 1; d < beyond; d += 1) AddPoint(last + direction * d, limit_.back());
  AddPoint(last + direction * beyond, limit_.back());
}

Vec3 LevelAutopilot::PointAt(float along) const {
  if (along <= 0) return points_.front();
  for (size_t i = 1; i < points_.size(); ++i) {
    if (along_[i] >= along) {
      const float t = (along - along_[i - 1]) / std::max(1e-4f, along_[i] - along_[i - 1]);
      return points_[i - 1] + (points_[i] - points_[i - 1]) * t;
    }
  }
  const Vec3 last = points_.back();
  const Vec3 direction = FlatDirection(last - points_[points_.size() - 2]);
  return last + direction * (along - along_.back());
}

float LevelAutopilot::CurvatureAt(float along) const {
  const Vec3 a = PointAt(along - 3), b = PointAt(along), c = PointAt(along + 3);
  const float turn = std::abs(SignedAngle(b - a, c - b, kUp)) * kDegToRad;
  return turn / 6;
}

float LevelAutopilot::Remaining() const { return along_.empty() ? 0 : along_.back() - progress_; }

bool LevelAutopilot::Arrived() const { return !points_.empty() && Remaining() < 0.5f; }

void LevelAutopilot::Track() {
  const Vec3 position = Flat(car_.Object().Position());
  float bestOff = kInfinity;
  const size_t first = segment_ > 3 ? segment_ - 3 : 0;
  for (size_t i = first; i + 1 < points_.size() && i < segment_ + 40; ++i) {
    const Vec3 a = points_[i], b = points_[i + 1];
    const Vec3 ab = b - a;
    const float length = Length(ab);
    if (length < 1e-4f) continue;
    const float t = Clamp(Dot(position - a, ab) / (length * length), 0.0f, 1.0f);
    const float off = Length(position - (a + ab * t));
    if (off < bestOff - 0.01f) {
      bestOff = off;
      segment_ = i;
      progress_ = along_[i] + t * length;
    }
  }
  // Past the end of the route the progress runs on along its last direction.
  if (segment_ + 2 >= points_.size()) {
    const Vec3 last = points_.back();
    const Vec3 direction = FlatDirection(last - points_[points_.size() - 2]);
    progress_ = along_.back() + Dot(position - last, direction);
  }
  offRoute_ = bestOff > 4;
}

void LevelAutopilot::PassStanding(SceneObject& car, float after) {
  const float v = car_.speed * kMs;
  // Where along the route the car stands: at speed a car ahead holds it up from far off.
  const Vec3 at = Flat(car.Position());
  float bestOff = kInfinity, standsAt = progress_;
  Vec3 offLine{};  ///< From the route's line to the car's middle.
  const float reach = 60 + 4 * v;
  for (size_t i = segment_; i + 1 < points_.size() && along_[i] - progress_ < reach; ++i) {
    const Vec3 ab = points_[i + 1] - points_[i];
    const float length = Length(ab);
    if (length < 1e-4f) continue;
    const float t = Clamp(Dot(at - points_[i], ab) / (length * length), 0.0f, 1.0f);
    const float off = Length(at - (points_[i] + ab * t));
    if (off < bestOff) {
      bestOff = off;
      standsAt = along_[i] + t * length;
      offLine = at - (points_[i] + ab * t);
    }
  }
  // Out to the left over the metres before it, past it, and back in after; out from where the car is, if it stands
  // closer than that. Out to the right where no lane runs on the left, as on a one-way street's left lane, whose
  // left is the pavement.
  constexpr float kBefore = 7, kAside = 3.4f;
  // Out over 10 m and back in over 8 at town pace; at speed over longer ways, which the tyres can follow.
  const float kOut = std::max(10.0f, v * v / 25), kIn = std::max(8.0f, v * v / 25);
  const Vec3 heading = FlatDirection(PointAt(standsAt + 0.5f) - PointAt(standsAt - 0.5f));
  const auto laneAt = [&](float side) {
    return lanes_.NearestLane(PointAt(standsAt) - RightOf(heading) * (side * kAside), 1.5f).has_value();
  };
  // A car whose middle lies well beside the line, as one knocked askew with only an end on it, is passed on the side
  // it leaves free, lane or none; else out over the lane beside.
  const float beside = Dot(offLine, -RightOf(heading));  // Metres to the left.
  const float side = std::abs(beside) > 1 ? (beside > 0 ? -1.0f : 1.0f) : laneAt(1) || !laneAt(-1) ? 1.0f : -1.0f;
  float outFrom = std::max(standsAt - kBefore - kOut, progress_ + 0.5f);
  // Out at once from a car close ahead; at speed never so sharply that the bend would hold the car up.
  float outTo = std::max(standsAt - kBefore, outFrom + std::max(3.0f, v * v / 50));
  // Out to the end past a car that drives on, on a run-up: from where the car is, over a way on which the pull
  // sideways stays gentle at its speed, whatever the gap; the car ahead moves on meanwhile.
  if (overtakeToTheEnd && after > kInfinity / 2) {
    outFrom = progress_ + 0.5f;
    outTo = outFrom + std::max(10.0f, 2.3f * v);
  }
  std::vector<Vec3> sideways(points_.size(), Vec3{});
  for (size_t i = 0; i < points_.size(); ++i) {
    const float d = along_[i] - standsAt;
    float share = 0;
    if (along_[i] > outFrom && along_[i] < outTo) share = (along_[i] - outFrom) / (outTo - outFrom);
    if (along_[i] >= outTo && d <= after) share = 1;
    if (d > after && d < after + kIn) share = 1 - (d - after) / kIn;
    if (share <= 0) continue;
    const Vec3 tangent = FlatDirection(PointAt(along_[i] + 0.5f) - PointAt(along_[i] - 0.5f));
    sideways[i] = -RightOf(tangent) * (side * kAside * share * share * (3 - 2 * share));
  }
  for (size_t i = 0; i < points_.size(); ++i) points_[i] += sideways[i];
  passing_ = &car;
  passed_.push_back(&car);
  passEndsAt_ = standsAt + after + kIn;
}

bool LevelAutopilot::Passing(const SceneObject& car) const {
  return std::any_of(passed_.begin(), passed_.end(), [&](const Ref<SceneObject>& passed) { return passed.Get() == &car; });
}

void LevelAutopilot::KeepOut() {
  if (keepOut.empty() || passing_) return;
  constexpr float kLookAhead = 45, kOnRoute = 2.5f, kRow = 12;  // m
  // Where along the route, within sight, each place lies on it.
  std::vector<std::pair<float, SceneObject*>> ahead;
  for (const Ref<SceneObject>& place : keepOut) {
    if (!place || !place->ActiveInHierarchy()) continue;
    const Vec3 at = Flat(place->Position());
    for (size_t i = segment_; i + 1 < points_.size() && along_[i] - progress_ < kLookAhead; ++i) {
      const Vec3 ab = points_[i + 1] - points_[i];
      const float length = Length(ab);
      if (length < 1e-4f) continue;
      const float t = Clamp(Dot(at - points_[i], ab) / (length * length), 0.0f, 1.0f);
      const float along = along_[i] + t * length;
      if (Length(at - (points_[i] + ab * t)) < kOnRoute && along > progress_) {
        ahead.emplace_back(along, place.Get());
        break;
      }
    }
  }
  if (ahead.empty()) return;
  std::sort(ahead.begin(), ahead.end());
  // Places in a row, each close after the one before, are passed in one go.
  float last = ahead.front().first;
  for (const auto& [along, place] : ahead) {
    if (along - last > kRow) break;
    last = along;
  }
  PassStanding(*ahead.front().second, last - ahead.front().first + 5);
}

float LevelAutopilot::SpeedForGap(float gap) const { return std::sqrt(2 * 3.0f * std::max(0.0f, gap)) / kMs; }

float LevelAutopilot::GapAhead() const {
  float best = kInfinity;
  const SceneObject& own = car_.Object();
  // A car standing just past the route's end, as in a queue over a stop, is in the way too: the last segment runs
  // on for a car's length.
  constexpr float kBeyondEnd = 8;
  // `reach`: metres from the route's line within which the point is in the way; `halfLength`: metres from the point
  // to the car's end nearest along the way.
  auto inTheWay = [&](Vec3 position, Vec3 heading, float halfLength, float reach, bool whole) {
    for (size_t i = segment_; i + 1 < points_.size(); ++i) {
      if (along_[i] - progress_ > 60) break;
      const Vec3 a = points_[i];
      Vec3 b = points_[i + 1];
      if (i + 2 == points_.size()) b += FlatDirection(b - a) * kBeyondEnd;
      const Vec3 ab = b - a;
      const float length = Length(ab);
      if (length < 1e-4f) continue;
      const float t = Clamp(Dot(position - a, ab) / (length * length), 0.0f, 1.0f);
      if (Length(position - (a + ab * t)) > reach) continue;
      const float ahead = along_[i] + t * length - progress_;
      // A car across the way may stop there, or swing its tail into it: keep further back.
      const bool across = whole && std::abs(Dot(FlatDirection(heading), ab / length)) < 0.7f;
      const float gap = ahead - kHalfLength - halfLength - (across ? 4.0f : 0.0f);
      if (ahead > 0 && gap < best) {
        best = gap;
        return true;
      }
      return false;
    }
    return false;
  };
  auto consider = [&](Vec3 position, Vec3 heading, float halfLength, bool standing) {
    position = Flat(position);
    if (Length(position - Flat(own.Position())) > 70) return false;
    bool nearer = inTheWay(position, heading, halfLength, 2.3f, true);
    // One that stands askew, as knocked across the lane, is in the way also where only an end of it reaches onto the
    // line, with its middle beside it.
    if (standing) {
      const Vec3 axis = FlatDirection(Flat(heading)) * std::max(0.0f, halfLength - kEndInset);
      for (const Vec3 end : {position + axis, position - axis}) {
        nearer = inTheWay(end, heading, kEndInset, kEndReach, false) || nearer;
      }
    }
    return nearer;
  };
  gapCar_ = {};
  gapCarSpeed_ = 0;
  // Other cars of the world too, as another player's or a mission's; not those that this one drives through, as a
  // rival's in an online race, which may stand at the finish for good.
  for (const Ref<KVD_CarControllerV3>& car : FindComponents<KVD_CarControllerV3>()) {
    if (car.Get() == &car_ || Passing(car->Object()) || !car->Object().ActiveInHierarchy()) continue;
    if (DriveThrough(car_, *car)) continue;
    if (consider(car->Object().Position(), car->Object().Forward(), 2.3f, car->speed * kMs < kStanding)) {
      gapCar_ = &car->Object();
      gapCarSpeed_ = car->speed * kMs;
      gapTo_ = fmt::format("{} at {:.1f} km/h", car->Object().Name(), car->speed);
    }
  }
  for (const Ref<TrafficCar>& car : FindComponents<TrafficCar>()) {
    if (Passing(car->Object())) continue;
    if (consider(car->Object().Position(), car->Object().Forward(), 2.3f, car->Speed() < kStanding)) {
      gapCar_ = &car->Object();
      gapCarSpeed_ = car->Speed();
      gapTo_ = fmt::format("{} at {:.1f} m/s, held {}", car->Object().Name(), car->Speed(),
                           static_cast<int>(car->Holding()));
      if (car->IsFollowing() && car->CurrentLane() >= 0 && car->NextConnector() >= 0) {
        const TrafficConnector& link = lanes_.lanes.at(car->CurrentLane()).connectors.at(car->NextConnector());
        gapTo_ += fmt::format(" for {}:{} light {} may {} free {:.1f}", car->CurrentLane(), car->NextConnector(),
                              link.points.empty() ? -1 : link.points.front().reservationId,
                              lanes_.MayEnter(*car, car->CurrentLane(), car->NextConnector()),
                              lanes_.FreeSpaceAtStart(link.toLane, car.Get()));
      }
    }
  }
  return best;
}

bool LevelAutopilot::MustYield(const Junction& junction) const {
  const TrafficConnector& link = lanes_.lanes.at(junction.lane).connectors.at(junction.connector);
  const bool patient = waited_ < kPatience;
  if (lanes_.FreeSpaceAtStart(link.toLane) < (patient ? 10 : kHalfLength * 2 + 3)) {
    yieldTo_ = fmt::format("a full lane {}", link.toLane);
    return true;
  }
  const std::vector<Ref<TrafficCar>> cars = FindComponents<TrafficCar>();
  for (auto [l, c] : link.conflicts) {
    const TrafficConnector& other = lanes_.lanes.at(l).connectors.at(c);
    for (const Ref<TrafficCar>& occupant : other.occupants) {
      // One that stands inside for an obstacle, most often this car's nose over the line, waits for this car: giving
      // way to it would have the two wait on each other for good.
      if (occupant && occupant->Speed() < 0.5f && occupant->Holding() == TrafficCar::Hold::Obstacle &&
          occupant->StoppedFor() > 1) {
        continue;
      }
      if (occupant) {
        yieldTo_ = fmt::format("{} on {}:{} at {:.1f} m/s, held {}", occupant->Object().Name(), l, c, occupant->Speed(),
                               static_cast<int>(occupant->Holding()));
        return true;
      }
    }
    if (!other.points.empty() && other.points.front().reservationId != 0) continue;  // Held by its light.
    for (const Ref<TrafficCar>& car : cars) {
      if (!car->IsFollowing() || car->CurrentLane() != l || car->CurrentConnector() != -1 ||
          car->NextConnector() != c) {
        continue;
      }
      const float toLine = lanes_.lanes.at(l).Length() - car->DistanceAlong();
      // One that stands at its line, held there because its own way is not free, is not coming: it waits until the
      // way clears, and once this car has moved in, this car is in its way.
      const bool waiting = car->Speed() < 0.5f && car->Holding() == TrafficCar::Hold::Junction &&
                           car->StoppedFor() > 1 && !lanes_.MayEnter(*car, l, c);
      // Nor is one that stands held for an obstacle, most often this car itself in its way: it waits for this car.
      const bool heldForAnObstacle =
          car->Speed() < 0.5f && car->Holding() == TrafficCar::Hold::Obstacle && car->StoppedFor() > 1;
      if (waiting || heldForAnObstacle) continue;
      if (toLine < 10 || toLine / std::max(car->Speed(), 1.0f) < (patient ? kCrossingTime : kShortCrossingTime)) {
        yieldTo_ = fmt::format("{} coming on {} for {} at {:.0f} m, {:.1f} m/s, held {}", car->Object().Name(), l, c,
                               toLine, car->Speed(), static_cast<int>(car->Holding()));
        return true;
      }
    }
  }
  yieldTo_.clear();
  return false;
}

float LevelAutopilot::CrossingAhead(const Junction& junction) const {
  // Inside the junction it still watches the paths it has yet to cross: a car that has gone in on one of them is
  // let by, short of where the two paths meet.
  const TrafficConnector& link = lanes_.lanes.at(junction.lane).connectors.at(junction.connector);
  const float front = progress_ + kHalfLength;
  constexpr float kMeet = 2.5f;  ///< Metres between the paths' middles at which two cars touch.
  auto flat = [](Vec3 a, Vec3 b) { return Length(Flat(a - b)); };
  float stop = kInfinity;
  for (auto [l, c] : link.conflicts) {
    const TrafficConnector& other = lanes_.lanes.at(l).connectors.at(c);
    float ours = -1, theirsEnd = -1;
    for (size_t i = 0; i < link.points.size(); ++i) {
      for (size_t k = 0; k < other.points.size(); ++k) {
        if (flat(link.points[i].position, other.points[k].position) >= kMeet) continue;
        if (ours < 0) ours = link.distances.at(i);
        theirsEnd = std::max(theirsEnd, other.distances.at(k));
      }
    }
    if (ours < 0) continue;
    const float meet = junction.at + ours;
    if (front > meet - 1) continue;  // Already at the crossing: clear it.
    for (const Ref<TrafficCar>& car : other.occupants) {
      if (!car || !car->IsFollowing() || car->CurrentLane() != l) continue;  // Out on its new lane.
      // One that stands for this car lets it by.
      if (car->Speed() < 0.5f && car->Holding() == TrafficCar::Hold::Obstacle) continue;
      // On the run, one that has stood there a good while, for whatever holds it, may wait for good, as for this
      // car's own way out of the junction: it goes on, and round that car if it is in the way.
      if (fleeing && passStanding && car->Speed() < 0.5f && car->StoppedFor() > kPassAfter / 2) continue;
      const float tail =
          (car->CurrentConnector() == c ? car->DistanceAlong() : car->DistanceAlong() - lanes_.lanes.at(l).Length()) -
          car->settings.length / 2;
      if (tail > theirsEnd + 0.5f) continue;
      stop = std::min(stop, meet - kHalfLength - 1.5f);
      yieldTo_ = fmt::format("{} crossing on {}:{}", car->Object().Name(), l, c);
    }
  }
  return stop;
}

float LevelAutopilot::YieldHorizon() const {
  // Far enough to come to rest at the line from the speed it has, braking as it plans to, with room to spare for
  // the pedals' late answer.
  const float v = car_.speed * kMs;
  return std::max(30.0f, v * v / (2 * kComfort) + 12);
}

bool LevelAutopilot::CommitsTo(Junction& junction, bool red) {
  // Rolling over the line while giving way is no licence to go: it drives in only once the way is clear, or when
  // it has gone too far in to stop short of the crossing paths, or through a light that turned while it could not
  // stop.
  const float lastChance = junction.at - kHalfLength + 1.0f;
  if (stopsOverTheLine && red && !fleeing && !junction.committed) {
    // A little over the line at a crawl, braking late between slow frames or nudged from behind: driving on, it
    // would reach the crossing and the junction's own line seconds later, on red.
    const float v = car_.speed * kMs;
    if (progress_ + v * v / (2 * 7.0f) <= junction.at - kHalfLength + 0.5f) return false;
  }
  if (fleeing || red || progress_ > lastChance || !MustYield(junction)) junction.committed = true;
  return junction.committed;
}

float LevelAutopilot::TargetSpeed() {
  const float v = car_.speed * kMs;
  float allowed = kInfinity;
  // Racing, it brakes harder and so looks further ahead for the bends.
  const float braking = racing ? kRacingBraking : kComfort;
  const float horizon = racing ? 250.0f : 90.0f;
  for (size_t i = segment_; i < points_.size(); ++i) {
    const float ahead = along_[i] - progress_;
    if (ahead > horizon) break;
    float cap = racing ? kInfinity : (limit_[i] > kBayLimit ? limit_[i] - speedMargin : limit_[i]) * kMs;
    const float curvature = CurvatureAt(along_[i]);
    if (curvature > 1e-3f) cap = std::min(cap, std::sqrt((racing ? racingGrip : 1.2f) / curvature));
    const float here = std::sqrt(cap * cap + 2 * braking * std::max(0.0f, ahead));
    if (here < allowed) {
      allowed = here;
      limitAt_ = ahead;
      limitCurvature_ = curvature;
    }
  }
  const char* why = "limit";
  if (topSpeed * kMs < allowed) {
    allowed = topSpeed * kMs;
    why = "top speed";
  }
  auto stopAt = [&](float along, const char* reason, float deceleration = kComfort) {
    const float room = along - progress_;
    float speed = std::sqrt(2 * deceleration * std::max(0.0f, room));
    if (room > 0.4f) speed = std::max(speed, 0.8f);
    if (speed < allowed) why = reason;
    allowed = std::min(allowed, speed);
  };
  if (arrival_ != Arrival::Through) stopAt(along_.back(), "end", braking);

  for (Junction& junction : junctions_) {
    if (junction.committed) {
      if (progress_ < junction.at + junction.length) {
        const float crossing = CrossingAhead(junction);
        if (crossing > kInfinity / 2) continue;
        stopAt(crossing, "crossing");
      }
      continue;
    }
    const float toLine = junction.at - progress_;
    if (toLine > 70) break;
    const float stopLine = junction.at - kHalfLength - 1.2f;
    if (junction.stopSignAt >= 0 && !junction.stopped && !fleeing) {
      // Anywhere inside the sign's zone counts, which reaches some metres either side of its middle: a car that
      // came to rest a little past it for traffic has stood for the sign all the same.
      if (std::abs(progress_ - junction.stopSignAt) < 3 && v < 0.5f) {
        standing_ += Clock::DeltaTime();
        if (standing_ > 2) {
          junction.stopped = true;
          standing_ = 0;
        }
      }
      stopAt(junction.stopSignAt, "stop sign");
      // The zone can reach past the line where the car waits to give way: it goes on only once it has stood.
      if (!junction.stopped && progress_ > stopLine - 0.3f) break;
    }
    const TrafficConnector& link = lanes_.lanes.at(junction.lane).connectors.at(junction.connector);
    const bool red = !link.points.empty() && link.points.front().reservationId != 0;
    if (progress_ > stopLine - 0.3f) {
      if (CommitsTo(junction, red)) continue;
      stopAt(progress_, "yield");
      break;
    }
    const float braking = v * v / (2 * 7.0f);
    if (fleeing) {
      // On the run: through lights and junctions, watching only the cars inside them.
    } else if (red && stopLine - progress_ > braking - 0.5f) {
      // A little short of the line: the car answers its brake late.
      stopAt(stopLine - 0.8f, "red");
    } else if (toLine < YieldHorizon() && MustYield(junction)) {
      stopAt(stopLine, "yield");
    }
    break;
  }
  bool changeNear = false;  ///< A lane change lies within reach, to be waited for.
  bool heldForChange = false;  ///< A car beside or coming holds it back from a lane change in this frame.
  for (const LaneChange& change : changes_) {
    if (change.at < progress_ - 1 || change.at > progress_ + 12) continue;
    changeNear = true;
    // The lane to move into must be clear beside and behind.
    const Vec3 position = Flat(car_.Object().Position());
    const Vec3 heading = FlatDirection(car_.Object().Forward());
    const Vec3 side = change.left ? -RightOf(heading) : RightOf(heading);
    for (const Ref<TrafficCar>& car : FindComponents<TrafficCar>()) {
      const Vec3 offset = Flat(car->Object().Position()) - position;
      const float lateral = Dot(offset, side), along = Dot(offset, heading);
      if (lateral < 1.5f || lateral > 5.5f) continue;
      // Beside it, or coming up from behind; a car that stands behind is no danger.
      const bool beside = along > -7 && along < 10;
      const bool coming = along > -30 && along <= -7 && car->Speed() > 1.5f;
      // One that stands there for good is edged past: the move across is still small while beside it.
      if (beside && passStanding && laneWait_ > kPassAfter && car->Speed() < 0.3f) continue;
      if (beside || coming) {
        stopAt(change.at - 1, "lane change");
        heldForChange = true;
        laneHolder_ = fmt::format("{} {} at {:.1f} m/s, {:.0f} m along", car->Object().Name(),
                                  beside ? "beside" : "coming", car->Speed(), along);
      }
    }
  }
  const float gapSpeed = SpeedForGap(GapAhead() - 3.5f) * kMs;
  if (gapSpeed < allowed) why = "gap";
  allowed = std::min(allowed, gapSpeed);
  heldBy_ = why;
  // Once it has waited its time it edges past the car that stands beside it, until the lane change lies behind it:
  // the looks that no longer hold it must not start the wait over, or it stands beside that car for good.
  // Standing behind a queue counts as waiting too: the queue just ahead, which is the nearer hold in some frames,
  // must not start the wait over each time. A light or a junction does: the car beside waits for it as well.
  const std::string_view hold = why;
  if (heldForChange && v < 0.5f && (hold == "lane change" || hold == "gap")) {
    laneWait_ += Clock::DeltaTime();
  } else if (!changeNear || laneWait_ <= kPassAfter) {
    laneWait_ = 0;
  }
  // A car that stands in the way and does not move off, stranded or waiting for a way that never clears, is passed
  // as a driver would: round it, on the lane beside.
  const bool blocked = std::string_view(why) == "gap" && v < 0.5f && gapCar_ && gapCarSpeed_ < 0.3f;
  blockedFor_ = blocked ? blockedFor_ + Clock::DeltaTime() : 0;
  if (passStanding && blockedFor_ > (fleeing ? kPassFleeing : kPassAfter)) {
    PassStanding(*gapCar_);
    blockedFor_ = 0;
  }
  // Held up by a slower car: out past it, far enough on to come back in ahead of it. On the run, past any car at
  // town pace.
  if (passing_ && progress_ > passEndsAt_) {
    passing_ = {};
    passed_.clear();
  }
  constexpr float kFleeingSlowerThan = 16, kOvertakeLength = 45;  // m/s, m
  // Out to the end, it may go round the next car from the lane it is out on.
  const bool mayPass = !passing_ || (overtakeToTheEnd && gapCar_ && !Passing(*gapCar_));
  const bool heldUp = overtaking && std::string_view(why) == "gap" && gapCar_ && mayPass &&
                      gapCarSpeed_ < (fleeing ? std::max(overtakeBelow, kFleeingSlowerThan) : overtakeBelow);
  heldUpFor_ = heldUp ? heldUpFor_ + Clock::DeltaTime() : 0;
  if (heldUpFor_ > overtakeAfter) {
    // Back in once it is that far ahead of the car, which drives on meanwhile.
    const float closing = std::max(1.0f, v - gapCarSpeed_);
    const float toPass = Distance(Flat(gapCar_->Position()), Flat(car_.Object().Position())) + kOvertakeLength;
    // A car passed before that is still ahead, on the lane it goes back to, is kept its distance from again.
    const Vec3 heading = FlatDirection(car_.Object().Forward()), here = Flat(car_.Object().Position());
    std::erase_if(passed_, [&](const Ref<SceneObject>& passed) {
      return !passed || Dot(Flat(passed->Position()) - here, heading) > 0;
    });
    const float after = overtakeToTheEnd ? kInfinity : std::min(400.0f, kOvertakeLength + gapCarSpeed_ * toPass / closing);
    PassStanding(*gapCar_, after);
    heldUpFor_ = 0;
  }
  const bool yielding = std::string_view(why) == "yield";
  waited_ = !yielding ? 0 : v < 0.5f ? waited_ + Clock::DeltaTime() : waited_;
  return allowed / kMs;
}

float LevelAutopilot::SquareUpAngle(Vec3 rear, Vec3 heading, float wheelbase, float v) const {
  // Into a stop or a bay the rear axle keeps to the line: the body then lies along the route where it comes to rest,
  // even just past a turn, where a car led by its front wheels still swings round, and its inner side does not cut
  // across the corner of the car parked behind a bay.
  float bestOff = kInfinity, along = progress_;
  for (size_t i = segment_ > 5 ? segment_ - 5 : 0; i + 1 < points_.size() && i < segment_ + 20; ++i) {
    const Vec3 ab = points_[i + 1] - points_[i];
    const float length = Length(ab);
    if (length < 1e-4f) continue;
    const float t = Clamp(Dot(rear - points_[i], ab) / (length * length), 0.0f, 1.0f);
    const float off = Length(rear - (points_[i] + ab * t));
    if (off < bestOff) {
      bestOff = off;
      along = along_[i] + t * length;
    }
  }
  const Vec3 tangent = FlatDirection(PointAt(along + 0.5f) - PointAt(along - 0.5f));
  const float bend = SignedAngle(PointAt(along) - PointAt(along - 2), PointAt(along + 2) - PointAt(along), kUp) *
                     kDegToRad / 4;  // Radians a metre, to the right.
  const float across = Dot(PointAt(along) - rear, RightOf(heading));
  return std::atan(wheelbase * bend) / kDegToRad + SignedAngle(heading, tangent, kUp) +
         std::atan2(1.2f * across, std::max(v, 1.5f) + 0.4f) / kDegToRad;
}

void LevelAutopilot::Steer(float /*dt*/) {
  const SceneObject& body = car_.Object();
  const Vec3 heading = FlatDirection(body.Forward());
  Vec3 rear = Flat(body.Position()) - heading * 1.3f;
  float wheelbase = 2.6f;
  if (car_.RearLeftWheelCollider && car_.RearRightWheelCollider && car_.FrontLeftWheelCollider) {
    rear =
        Flat(car_.RearLeftWheelCollider->Object().Position() + car_.RearRightWheelCollider->Object().Position()) * 0.5f;
    wheelbase = std::max(1.5f, Dot(Flat(car_.FrontLeftWheelCollider->Object().Position()) - rear, heading));
  }
  const float v = car_.speed * kMs;
  float angle = 0;
  if ((arrival_ == Arrival::Stop && Remaining() < 28) || (arrival_ == Arrival::Bay && Remaining() < 20)) {
    angle = SquareUpAngle(rear, heading, wheelbase, v);
  } else if (true) {
    // Slow and close: steer the front axle onto the line and along it.
    const Vec3 front = rear + heading * wheelbase;
    float bestOff = kInfinity, along = progress_;
    for (size_t i = segment_ > 3 ? segment_ - 3 : 0; i + 1 < points_.size() && i < segment_ + 20; ++i) {
      const Vec3 ab = points_[i + 1] - points_[i];
      const float length = Length(ab);
      if (length < 1e-4f) continue;
      const float t = Clamp(Dot(front - points_[i], ab) / (length * length), 0.0f, 1.0f);
      const float off = Length(front - (points_[i] + ab * t));
      if (off < bestOff) {
        bestOff = off;
        along = along_[i] + t * length;
      }
    }
    const Vec3 tangent = FlatDirection(PointAt(along + 0.5f) - PointAt(along - 0.5f));
    const float across = Dot(PointAt(along) - front, RightOf(heading));
    // Slow, a small miss would swing the wheel hard: the correction assumes at least a walking pace.
    angle = SignedAngle(heading, tangent, kUp) + std::atan2(1.6f * across, std::max(v, 1.5f) + 0.4f) / kDegToRad;
  } else {
    const float look = Clamp(3 + 0.6f * v, 4.5f, 16.0f);
    const Vec3 offset = PointAt(progress_ + look) - rear;
    const float lateral = Dot(offset, RightOf(heading));
    const float reach = std::max(1.0f, LengthSquared(offset));
    angle = std::atan(wheelbase * 2 * lateral / reach) / kDegToRad;
  }
  const float top = Lerp(car_.steerAngle, car_.highspeedsteerAngle,
                         Clamp01(car_.speed / std::max(1.0f, car_.highspeedsteerAngleAtspeed)));
  SteerTo(Clamp(angle / std::max(1.0f, top), -1.0f, 1.0f));
}

void LevelAutopilot::SteerTo(float want) {
  // The steering keys move the wheel at a rate, rising while held and falling back when let go: hold a key while
  // the wheel is short of the wanted turn, and let go when it has gone past.
  const float now = car_.steerInput;
  constexpr float kBand = 0.04f;
  bool right = false, left = false;
  if (want > now + kBand) {
    right = now >= -kBand;
  } else if (want < now - kBand) {
    left = now <= kBand;
  } else {
    right = want > kBand && now < want;
    left = want < -kBand && now > want;
  }
  Press(Key::D, right);
  Press(Key::A, left);
}

void LevelAutopilot::Signal() {
  const KVD_Settings& settings = *car_.KvdSettings();
  KVD_CarControllerV3::IndicatorsOn want = KVD_CarControllerV3::IndicatorsOn::Off;
  // The turn being made, or else the nearest one ahead, decides; a later turn waits until this one is done.
  bool turning = false;
  for (const Junction& junction : junctions_) {
    if (progress_ >= junction.at + junction.length + 4) continue;
    if (junction.turn && progress_ > junction.at - 45) {
      want = junction.left ? KVD_CarControllerV3::IndicatorsOn::Left : KVD_CarControllerV3::IndicatorsOn::Right;
      turning = true;
    }
    break;
  }
  for (const LaneChange& change : changes_) {
    if (turning) break;
    if (progress_ > change.at - 30 && progress_ < change.at + change.length) {
      want = change.left ? KVD_CarControllerV3::IndicatorsOn::Left : KVD_CarControllerV3::IndicatorsOn::Right;
    }
  }
  if (arrival_ == Arrival::Bay && Remaining() < 35) want = KVD_CarControllerV3::IndicatorsOn::Right;
  const KVD_CarControllerV3::IndicatorsOn now = car_.indicatorsOn;
  if (now != want) {
    if (now == KVD_CarControllerV3::IndicatorsOn::All) {
      Tap(settings.hazardIndicatorKB);
    } else if (want == KVD_CarControllerV3::IndicatorsOn::Left ||
               (want == KVD_CarControllerV3::IndicatorsOn::Off && now == KVD_CarControllerV3::IndicatorsOn::Left)) {
      Tap(settings.leftIndicatorKB);
    } else {
      Tap(settings.rightIndicatorKB);
    }
  }
  if (headlights && !car_.lowBeamHeadLightsOn) Tap(settings.lowBeamHeadlightsKB);
  if (!car_.engineRunning) Tap(settings.startEngineKB);
  if (!car_.isSeatBeltUsed) Tap(Key::B);
}

void LevelAutopilot::Drive() {
  for (Key key : tapped_) Press(key, false);
  tapped_.clear();
  if (points_.size() < 2) return;
  Track();
  // At rest at the end; and never in reverse: a box found there, as after a manoeuvre, goes back into drive first.
  const bool atRest = Arrived() && car_.speed < 0.5f;
  if (atRest || InAutomaticReverse()) {
    if (atRest) {
      Press(Key::A, false);
      Press(Key::D, false);
    }
    HoldStill();
    return;
  }
  KeepOut();
  Steer(Clock::DeltaTime());
  Signal();
  const float target = TargetSpeed();
  const float speed = car_.speed;
  // Pedals are keys: a share of the frames, as a foot would press them part-way.
  const float gasShare = Clamp((target - speed) / 2, 0.0f, 1.0f);
  const float brakeShare = speed > target + 1.5f ? Clamp((speed - target) / 6, 0.3f, 1.0f) : 0.0f;
  gasDebt_ += brakeShare > 0 ? 0 : gasShare;
  brakeDebt_ += brakeShare;
  const bool gas = gasDebt_ >= 0.5f || (target > 0.5f && speed < 0.3f);
  const bool brake = brakeDebt_ >= 0.5f || (target < 0.3f && speed > 0.2f);
  if (gasDebt_ >= 0.5f) gasDebt_ -= 1;
  if (brakeDebt_ >= 0.5f) brakeDebt_ -= 1;
  Press(Key::Space, false);
  Press(Key::W, gas && !brake);
  Press(Key::S, brake);
}

std::string LevelAutopilot::Describe() const {
  const Vec3 p = car_.Object().Position();
  std::string next;
  for (const Junction& junction : junctions_) {
    if (progress_ > junction.at + junction.length) continue;
    next = fmt::format(", next junction {}:{} at {:.1f}{}", junction.lane, junction.connector, junction.at,
                       junction.committed ? " committed" : "");
    if (!junction.committed && !yieldTo_.empty()) next += ", giving way to " + yieldTo_;
    break;
  }
  if (std::string_view(heldBy_) == "limit")
    next += fmt::format(", for a bend of {:.0f} m radius {:.0f} m ahead", 1 / std::max(1e-4f, limitCurvature_), limitAt_);
  if (passing_) next += ", passing " + passing_->Name();
  if (std::string_view(heldBy_) == "gap") next += ", behind " + gapTo_;
  if (std::string_view(heldBy_) == "crossing") next += ", letting by " + yieldTo_;
  if (std::string_view(heldBy_) == "lane change") next += fmt::format(", for {}, {:.0f} s", laneHolder_, laneWait_);
  // What could hold the car itself still, whatever the pedals say.
  const Ref<Rigidbody> body = car_.Get<Rigidbody>();
  if (!car_.canControl || (body && body->IsKinematic()) || car_.handbrakeInput > 0) {
    next += fmt::format(", car held: control {} kinematic {} handbrake {:.1f}", car_.canControl,
                        body && body->IsKinematic(), car_.handbrakeInput);
  }
  next += fmt::format(", pedals {:.1f}/{:.1f}{}", car_.gasInput, car_.brakeInput, car_.direction == -1 ? " in reverse" : "");
  return fmt::format("at ({:.1f}, {:.1f}) {:.0f} km/h, {:.1f} of {:.1f} m, off route {}, signal {}, held by {}, {}{}",
                     p.x, p.z, car_.speed, progress_, along_.empty() ? 0.0f : along_.back(), offRoute_,
                     static_cast<int>(car_.indicatorsOn), heldBy_, planned_, next);
}

LevelDriver::LevelDriver(StartPointScript& level, KVD_CarControllerV3& car, TrafficSystem& lanes, bool night)
    : level_(level), car_(car), pilot_(car, lanes) {
  pilot_.headlights = night;
}

LevelDriver::Goal LevelDriver::NextGoal() const {
  const StartPointScript& level = *level_;
  if (level.CController) {
    const CheckpointController& chain = *level.CController;
    const int index = chain.CheckpointIndex;
    if (index >= static_cast<int>(chain.Checkpoints.size())) return {};
    const Ref<SceneObject> then =
        index + 1 < static_cast<int>(chain.Checkpoints.size()) ? chain.Checkpoints.at(index + 1) : Ref<SceneObject>{};
    return {chain.Checkpoints.at(index), then, LevelAutopilot::Arrival::Through};
  }
  if (Ref<RacingManager> race = level.Object().GetInParents<RacingManager>()) {
    if (race->checkpointIndex >= static_cast<int>(race->checkpoints.size())) return {};
    return {race->checkpoints.at(race->checkpointIndex), {}, LevelAutopilot::Arrival::Through};
  }
  if (level.busStops.empty()) return {};
  Ref<SceneObject> stop = level.busStops.at(level.busStopIndex);
  if (!stop->ActiveInHierarchy()) return {};
  const bool parking = OrvanePrefs::GetString("loadingLevel").rfind("pa", 0) == 0;
  if (!parking) return {stop, {}, LevelAutopilot::Arrival::Stop};
  Ref<BusStopAreaScript> area = stop->GetInChildren<BusStopAreaScript>(Inactive::Include);
  return {stop, {}, LevelAutopilot::Arrival::Bay, std::max(0.0f, area->tolarance.x - 0.55f)};
}

float LevelDriver::TimeLimit() const { return level_->time > 0 ? level_->time + 10 : 400; }

bool LevelDriver::Step() {
  if (level_->winScreen && level_->winScreen->ActiveSelf()) return true;
  if (level_->PlayerLost || !car_) return true;
  const Goal next = NextGoal();
  if (!next.target) {
    pilot_.Release();
    return false;
  }
  if (next.target != target_ || pilot_.OffRoute()) {
    // Inside a junction the car is on no lane: it drives on along the old route and plans again after.
    if (pilot_.Plan(*next.target, next.arrival, next.aim, next.then.Get())) {
      target_ = next.target;
      unplanned_ = 0;
    } else if (++unplanned_ > 250) {
      failure_ = "no way to " + next.target->Name() + ": " + pilot_.Describe();
      return true;
    }
  }
  pilot_.Drive();
  return false;
}

}  // namespace zt
