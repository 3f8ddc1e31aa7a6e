#include "platform/traffic/traffic_car.h"

#include <cmath>
#include <utility>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

constexpr float kKmh = 1 / 3.6f;
constexpr float kStopLineMargin = 0.6f;  ///< Metres between the front bumper and the stop line at rest.

/// Lateral room of the box in which a car looks for what is ahead of it.
constexpr float kLookWidth = 1.2f;

/// Metres of the footprint that an obstacle is taken to have: a car's.
constexpr float kObstacleLength = 4.6f;
constexpr float kObstacleWidth = 2.0f;
/// Metres between a car's nose and an obstacle's tail within which the obstacle holds it wherever its way leads.
constexpr float kTouching = 1.5f;

/// m/s below which a knocked car lies at rest.
constexpr float kRestSpeed = 0.3f;

/// Metres between the points at which a car looks along its way ahead.
constexpr float kPathStep = 1;

/// Metres of side offset per metre driven while it steers out round something, and while it steers back.
constexpr float kSteerOut = 0.7f;
constexpr float kSteerBack = 0.35f;
/// Metres kept between its side and what it goes round or the traffic beside it.
constexpr float kPassRoom = 0.5f;
/// Metres between the far end of what it goes round and its tail before it steers back.
constexpr float kPassMargin = 3;
/// Seconds stopped on its way round after which it gives that way up.
constexpr float kGiveUpAfter = 8;
/// Metres from its lane's line within which another lane counts as the one beside it.
constexpr float kBesideMin = 2;
constexpr float kBesideMax = 7;
/// Metres past the way round within which an obstacle, such as the player's car manoeuvring there, keeps it from going
/// round.
constexpr float kManoeuvreRoom = 20;
/// Metres off its lane's line within which it edges past something that only reaches into its lane, as a trailer
/// left standing over the line between two lanes, with no lane beside it to go round by.
constexpr float kEdgePast = 1.2f;

/// The side offset after `metres` driven from `from` towards `to`.
float Steer(float from, float to, float metres) {
  return MoveTowards(from, to, (std::abs(to) > std::abs(from) ? kSteerOut : kSteerBack) * metres);
}

/// The level direction to the right of `direction`.
Vec3 SideOf(Vec3 direction) {
  const Vec3 level(direction.x, 0, direction.z);
  return LengthSquared(level) < 1e-6f ? kRight : LookRotation(Normalized(level)) * kRight;
}

void Erase(std::vector<Ref<TrafficCar>>& cars, const TrafficCar* car) {
  std::erase_if(cars, [car](const Ref<TrafficCar>& other) { return !other || other.Get() == car; });
}

}  // namespace

TrafficSystem& TrafficCar::Lanes() const {
  if (system) return *system;
  Ref<TrafficSystem> instance = TrafficSystem::Instance();
  return *instance;
}

void TrafficCar::OnEnable() {
  body_ = Get<Rigidbody>();
  if (Ref<TrafficSystem> lanes = system ? system : TrafficSystem::Instance()) {
    lanes->cars_.push_back(this);
    registered_ = true;
  }
}

void TrafficCar::OnDisable() {
  if (registered_) {
    if (Ref<TrafficSystem> lanes = system ? system : TrafficSystem::Instance()) {
      Erase(lanes->cars_, this);
      for (TrafficLane& lane : lanes->lanes) {
        for (TrafficConnector& connector : lane.connectors) Erase(connector.occupants, this);
      }
    }
  }
  registered_ = false;
  following_ = false;
  leftLane_ = leftConnector_ = -1;
}

Vec3 TrafficCar::Front() const { return Object().Position() + Object().Forward() * (settings.length / 2); }

void TrafficCar::Place(int lane, float distance, float speed) {
  TrafficSystem& lanes = Lanes();
  for (TrafficLane& each : lanes.lanes) {
    for (TrafficConnector& connector : each.connectors) Erase(connector.occupants, this);
  }
  leftLane_ = leftConnector_ = -1;
  lane_ = lane;
  connector_ = -1;
  distance_ = Clamp(distance, 0.0f, lanes.lanes.at(lane).Length());
  speed_ = speed;
  stoppedFor_ = 0;
  following_ = true;
  knocked_ = false;
  takenAway_ = false;
  restingFor_ = 0;
  pushed_ = false;
  pushedFor_ = 0;
  blocker_ = watched_ = blockedBy_ = {};
  heldFor_ = blockedFor_ = 0;
  offset_ = offsetTarget_ = 0;
  returnAt_ = -1;
  overOncoming_ = false;
  next_ = -1;
  if (body_) {
    body_->SetKinematic(true);
    body_->Halt();
  }
  ChooseNext();
  LanePosition at = lanes.OnLane(lane, distance_);
  Object().SetPose(at.position, LookRotation(at.direction));
}

void TrafficCar::Knock() {
  if (knocked_) return;
  Vec3 velocity = Object().Forward() * speed_;
  following_ = false;
  knocked_ = true;
  leftLane_ = leftConnector_ = -1;
  blocker_ = watched_ = blockedBy_ = {};
  blockedFor_ = 0;
  offset_ = offsetTarget_ = 0;
  returnAt_ = -1;
  overOncoming_ = false;
  if (Ref<TrafficSystem> lanes = system ? system : TrafficSystem::Instance()) {
    for (TrafficLane& lane : lanes->lanes) {
      for (TrafficConnector& connector : lane.connectors) Erase(connector.occupants, this);
    }
  }
  if (body_) {
    body_->SetKinematic(false);
    body_->SetVelocity(velocity);
  }
  speed_ = 0;
}

void TrafficCar::OnCollisionEnter(const Collision& collision) {
  if (knocked_) return;
  Ref<TrafficCar> other = collision.OtherObject().Get<TrafficCar>();
  if (other && !other->IsKnocked()) return;
  if (Length(collision.relativeVelocity) >= settings.knockSpeed) Knock();
}

void TrafficCar::OnCollisionStay(const Collision& collision) {
  // A body that nothing can shift would hold a car pushing against it for good, or wedge a trailer between the two:
  // a town car that stands against something moving, other than town traffic, yields to it after a while.
  if (knocked_) return;
  SceneObject& other = collision.OtherObject();
  if (Ref<TrafficCar> car = other.Get<TrafficCar>(); car && !car->IsKnocked()) return;
  // The body of whatever touches it, wherever that sits in its tree: town cars, knocked ones too, live under the
  // spawner's container.
  const Ref<Rigidbody> body = collision.collider.AttachedBody();
  if (body && !body->IsKinematic()) pushed_ = true;
}

void TrafficCar::ChooseNext() {
  const TrafficLane& lane = Lanes().lanes.at(lane_);
  next_ = -1;
  if (lane.connectors.empty()) return;
  // Straight on is twice as likely as a turn; a U-turn is taken only where nothing else is offered. Ways onto a
  // closed stretch are taken only where every way leads there.
  const TrafficSystem& lanes = Lanes();
  std::vector<int> choices;
  for (bool keepClear : {true, false}) {
    for (bool uTurns : {false, true}) {
      for (int i = 0; i < static_cast<int>(lane.connectors.size()); ++i) {
        const TurnKind turn = lane.connectors[i].turn;
        if ((turn == TurnKind::UTurn) != uTurns || (keepClear && !lanes.KeepsClear(lane_, i))) continue;
        choices.push_back(i);
        if (turn == TurnKind::Straight) choices.push_back(i);
      }
      if (!choices.empty()) {
        next_ = Rng().Pick(choices);
        return;
      }
    }
  }
  next_ = 0;
}

float TrafficCar::OffsetTargetAt(float metres) const {
  if (connector_ != -1 || distance_ + metres > Lanes().lanes.at(lane_).Length()) return 0;
  if (returnAt_ >= 0 && distance_ + metres >= returnAt_) return 0;
  return offsetTarget_;
}

std::vector<Vec3> TrafficCar::PathAhead(float metres) const {
  std::vector<Vec3> path = LinePathAhead(metres);
  if (!IsGoingRound() || path.empty()) return path;
  // Beside the line by the offset it steers to, as it will drive.
  const std::vector<Vec3> line = path;
  float offset = offset_;
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) offset = Steer(offset, OffsetTargetAt(static_cast<float>(i) * kPathStep), kPathStep);
    path[i] += SideOf(line[std::min(i + 1, line.size() - 1)] - line[i > 0 ? i - 1 : 0]) * offset;
  }
  return path;
}

std::vector<Vec3> TrafficCar::LinePathAhead(float metres) const {
  // From its middle on, over the rest of its lane or link and on into the one it takes next.
  const TrafficSystem& lanes = Lanes();
  const TrafficLane& lane = lanes.lanes.at(lane_);
  struct Stretch {
    const std::vector<TrafficPoint>* points;
    const std::vector<float>* distances;
  };
  std::vector<Stretch> stretches;
  if (connector_ == -1) {
    stretches.push_back({&lane.points, &lane.distances});
    if (next_ >= 0) {
      const TrafficConnector& link = lane.connectors.at(next_);
      stretches.push_back({&link.points, &link.distances});
      stretches.push_back({&lanes.lanes.at(link.toLane).points, &lanes.lanes.at(link.toLane).distances});
    }
  } else {
    const TrafficConnector& link = lane.connectors.at(connector_);
    stretches.push_back({&link.points, &link.distances});
    stretches.push_back({&lanes.lanes.at(link.toLane).points, &lanes.lanes.at(link.toLane).distances});
  }
  std::vector<Vec3> path;
  float at = distance_;
  for (const Stretch& stretch : stretches) {
    if (stretch.distances->empty()) continue;
    const float length = stretch.distances->back();
    for (; at <= length; at += kPathStep) {
      path.push_back(PointAlong(*stretch.points, *stretch.distances, at));
      if (static_cast<float>(path.size()) * kPathStep > metres) return path;
    }
    at -= length;
  }
  return path;
}

float TrafficCar::GapAhead(Hold& reason, Ref<SceneObject>* blocker) const {
  const TrafficSystem& lanes = Lanes();
  Vec3 position = Object().Position();
  Vec3 forward = Object().Forward();
  Vec3 right = Object().Right();
  float look = std::max(14.0f, speed_ * 3.5f + 10);
  float best = kInfinity;
  Ref<SceneObject> standing;
  auto consider = [&](Vec3 other, float otherLength, float otherWidth, Hold why, SceneObject* still) {
    Vec3 offset = other - position;
    float ahead = Dot(offset, forward);
    if (ahead <= 0 || ahead > look + otherLength) return;
    if (std::abs(Dot(offset, right)) > (settings.width + otherWidth) / 2 + kLookWidth * 0.25f) return;
    if (std::abs(offset.y) > 4) return;
    float gap = ahead - settings.length / 2 - otherLength / 2;
    if (gap < best) {
      best = gap;
      reason = why;
      standing = still;
    }
  };
  for (const Ref<TrafficCar>& car : lanes.Cars()) {
    if (!car || car.Get() == this) continue;
    // Cars that cross or come towards it are the junction's business; it follows only those going its way, and it
    // stops for any car that has been knocked off its lane. A car that goes round something over the oncoming lane
    // and the cars that come towards it there stop for each other.
    if (car->IsFollowing() && Dot(car->Object().Forward(), forward) < 0.5f && !overOncoming_ &&
        !car->IsOverOncoming()) {
      continue;
    }
    // A wreck that has come to rest stands for good.
    SceneObject* still = car->IsKnocked() && car->RestingFor() > 1 ? &car->Object() : nullptr;
    consider(car->Object().Position(), car->settings.length, car->settings.width, Hold::CarAhead, still);
  }
  // An obstacle is judged by its whole footprint, so that a car turning across the lane, or one parking with its tail
  // still out in the lane, holds the traffic behind it as well as one standing square in the lane. It is looked for
  // along the way the car will drive, not straight ahead of its nose: a car turning through a junction must not stop
  // for one that waits at the line beside its exit.
  const float reach = settings.width / 2 + kLookWidth * 0.25f;
  // The way ahead is laid out only for an obstacle within reach: most cars, most of the time, have none.
  std::vector<Vec3> path;
  bool pathLaidOut = false;
  for (const Ref<SceneObject>& obstacle : lanes.obstacles) {
    if (!obstacle || !obstacle->ActiveInHierarchy()) continue;
    const Vec3 centre = obstacle->Position();
    if (std::abs(centre.y - position.y) > 4 || Distance(centre, position) > look + kObstacleLength) continue;
    if (!std::exchange(pathLaidOut, true)) path = PathAhead(look);
    const bool still = std::find(lanes.standing.begin(), lanes.standing.end(), obstacle) != lanes.standing.end();
    // Going round a thing, it never drives into something right against its nose: its way bends off towards the
    // lane beside before its body is clear, and what comes to stand square in front of it then, as the player's car
    // braking hard, lies off that way. The kinematic body would shove it along the road.
    const Vec3 offset = centre - position;
    const float ahead = Dot(offset, forward);
    const float touching = ahead - settings.length / 2 - kObstacleLength / 2;
    if (IsGoingRound() && ahead > 0 && touching < kTouching && touching < best &&
        std::abs(Dot(offset, right)) < (settings.width + kObstacleWidth) / 2) {
      best = touching;
      reason = Hold::Obstacle;
      standing = still ? obstacle : Ref<SceneObject>();
    }
    const Vec3 along = obstacle->Forward() * (kObstacleLength / 2), across = obstacle->Right() * (kObstacleWidth / 2);
    for (float a = -1; a <= 1; a += 0.5f) {
      for (float b : {-1.0f, 0.0f, 1.0f}) {
        const Vec3 corner = centre + along * a + across * b;
        for (size_t i = 1; i < path.size(); ++i) {
          const Vec3 offset = corner - path[i];
          if (offset.x * offset.x + offset.z * offset.z > reach * reach) continue;
          const float gap = static_cast<float>(i) * kPathStep - settings.length / 2;
          if (gap < best) {
            best = gap;
            reason = Hold::Obstacle;
            standing = still ? obstacle : Ref<SceneObject>();
          }
          break;
        }
      }
    }
  }
  if (blocker) *blocker = standing;
  return best;
}

void TrafficCar::WatchBlocker(float dt) {
  if (offsetTarget_ != 0) {
    // Held on its way round: it gives that way up, and steers back once it can.
    heldFor_ = speed_ < 0.2f ? heldFor_ + dt : 0;
    if (heldFor_ > kGiveUpAfter) {
      offsetTarget_ = 0;
      returnAt_ = -1;
      heldFor_ = 0;
    }
    watched_ = {};
    return;
  }
  if (!blocker_ || speed_ > 0.5f || connector_ != -1) {
    heldFor_ = 0;
    watched_ = {};
    return;
  }
  // It times the blocker only while that stays where it is: a trailer being hitched or towed off is waited for.
  const Vec3 at = blocker_->Position();
  if (watched_ != blocker_ || Distance(at, watchedAt_) > 0.3f) {
    watched_ = blocker_;
    watchedAt_ = at;
    heldFor_ = 0;
    return;
  }
  heldFor_ += dt;
  nextTry_ -= dt;
  if (heldFor_ < settings.goRoundAfter || nextTry_ > 0) return;
  nextTry_ = 0.5f;
  TryGoingRound();
}

bool TrafficCar::TryGoingRound() {
  const TrafficSystem& lanes = Lanes();
  const TrafficLane& lane = lanes.lanes.at(lane_);
  const LanePosition here = lanes.OnLane(lane_, distance_);
  const Vec3 forward = Normalized(Vec3(here.direction.x, 0, here.direction.z));
  const Vec3 side = SideOf(forward);
  auto along = [&](Vec3 p) { return Dot(p - here.position, forward); };
  auto across = [&](Vec3 p) { return Dot(p - here.position, side); };

  // The footprint of what stands in the way, along and across the lane.
  float length = kObstacleLength, width = kObstacleWidth;
  if (Ref<TrafficCar> wreck = blocker_->Get<TrafficCar>()) {
    length = wreck->settings.length;
    width = wreck->settings.width;
  }
  float farEnd = -kInfinity, leftEdge = kInfinity, rightEdge = -kInfinity;
  for (float a : {-1.0f, 1.0f}) {
    for (float b : {-1.0f, 1.0f}) {
      const Vec3 corner =
          blocker_->Position() + blocker_->Forward() * (length / 2 * a) + blocker_->Right() * (width / 2 * b);
      farEnd = std::max(farEnd, along(corner));
      leftEdge = std::min(leftEdge, across(corner));
      rightEdge = std::max(rightEdge, across(corner));
    }
  }
  const float returnAt = distance_ + farEnd + settings.length / 2 + kPassMargin;
  const float room = settings.width / 2 + kPassRoom;

  // The lanes level with it on either side, running its way or towards it.
  struct Beside {
    float offset;
    bool oncoming;
    bool edging = false;  ///< Within its own lane, past what only reaches into it.
  };
  std::vector<Beside> beside;
  for (int l = 0; l < static_cast<int>(lanes.lanes.size()); ++l) {
    const std::vector<TrafficPoint>& points = lanes.lanes[l].points;
    if (l == lane_) continue;
    for (size_t i = 1; i < points.size(); ++i) {
      const Vec3 a = points[i - 1].position, b = points[i].position;
      const float span = LengthSquared(b - a);
      if (span <= 0) continue;
      const Vec3 closest = a + (b - a) * Clamp01(Dot(here.position - a, b - a) / span);
      const float offset = across(closest);
      if (std::abs(closest.y - here.position.y) > 2 || std::abs(along(closest)) > 1.5f ||
          std::abs(offset) < kBesideMin || std::abs(offset) > kBesideMax) {
        continue;
      }
      const float heading = Dot(Normalized(b - a), forward);
      if (std::abs(heading) < 0.9f) continue;
      beside.push_back({offset, heading < 0});
      break;
    }
  }
  // A free lane of its own direction first; the oncoming lane only where no lane of its direction lies between.
  std::sort(beside.begin(), beside.end(), [](const Beside& a, const Beside& b) {
    return a.oncoming != b.oncoming ? !a.oncoming : std::abs(a.offset) < std::abs(b.offset);
  });
  // Before all of them, edging past on the side of its own lane away from it, where it reaches in only a little: a
  // lane beside is taken, or the thing stands over the line to it and holds the cars on both.
  const float edge = leftEdge + rightEdge < 0 ? std::max(rightEdge + room, 0.2f) : std::min(leftEdge - room, -0.2f);
  if (std::abs(edge) <= kEdgePast) beside.insert(beside.begin(), {edge, false, true});
  for (const Beside& way : beside) {
    if (way.oncoming && std::any_of(beside.begin(), beside.end(), [&](const Beside& own) {
          return !own.oncoming && !own.edging && (own.offset > 0) == (way.offset > 0) &&
                 std::abs(own.offset) < std::abs(way.offset);
        })) {
      continue;
    }
    const float offset = way.offset;
    // What stands there reaches into that lane as well.
    if (!way.edging && offset - room < rightEdge && offset + room > leftEdge) continue;
    // Back on its line before the lane ends: it takes the junction from its own lane.
    const float stretch = returnAt - distance_ + std::abs(offset) / kSteerBack;
    if (distance_ + stretch + 1 > lane.Length()) continue;
    // The oncoming lane must be clear as far as traffic on it comes while it drives round from rest.
    const float time = std::sqrt(2 * stretch / settings.acceleration) + 2;
    const float clearAhead = way.oncoming ? stretch + lane.speedLimit * kKmh * time + 10 : stretch + 8;
    auto inTheWay = [&](Vec3 p, float halfWidth, Vec3 heading, float speed, float otherLength) {
      if (std::abs(p.y - here.position.y) > 4) return false;
      const float ahead = along(p), towards = Dot(heading, forward);
      // Its own lane must have room where it steers back, past what it goes round: not so behind a trailer that a
      // car tows up to a light.
      if (std::abs(across(p)) < halfWidth + room && ahead > farEnd && ahead < stretch + otherLength) return true;
      if (std::abs(across(p) - offset) > halfWidth + room) return false;
      float from = -otherLength, to = stretch + otherLength;
      // Coming up behind it in that lane; in its own, a car behind it follows it past.
      if (towards > 0.5f) from = way.edging ? 0 : -(8 + speed * 3);
      if (towards < -0.5f) to = std::max(to, clearAhead);
      return ahead > from && ahead < to;
    };
    bool clear = true;
    for (const Ref<TrafficCar>& car : lanes.Cars()) {
      if (!car || car.Get() == this || &car->Object() == blocker_.Get()) continue;
      const SceneObject& object = car->Object();
      const Ref<Rigidbody> body = car->Get<Rigidbody>();
      const float speed = car->IsFollowing() ? car->Speed() : (body ? Length(body->Velocity()) : 0);
      if (inTheWay(object.Position(), car->settings.width / 2 + 0.5f, object.Forward(), speed, car->settings.length)) {
        clear = false;
        break;
      }
    }
    for (const Ref<SceneObject>& obstacle : lanes.obstacles) {
      if (!clear) break;
      if (!obstacle || obstacle == blocker_ || !obstacle->ActiveInHierarchy()) continue;
      const Ref<Rigidbody> body = obstacle->Get<Rigidbody>();
      const Vec3 velocity = body ? body->Velocity() : Vec3{};
      const Vec3 heading = LengthSquared(velocity) > 0.25f ? Normalized(velocity) : obstacle->Forward();
      // Nor does it go round into the room just past the thing where a car manoeuvres, backing onto a trailer.
      const Vec3 at = obstacle->Position();
      const float ahead = along(at);
      if (ahead > farEnd && ahead < stretch + kManoeuvreRoom && std::abs(across(at)) < kBesideMax) clear = false;
      if (inTheWay(at, kObstacleLength / 2, heading, Length(velocity), kObstacleLength)) clear = false;
    }
    if (!clear) continue;
    offsetTarget_ = offset;
    returnAt_ = returnAt;
    overOncoming_ = way.oncoming;
    heldFor_ = 0;
    return true;
  }
  return false;
}

float TrafficCar::AllowedSpeed(float& limit) {
  TrafficSystem& lanes = Lanes();
  const TrafficLane& lane = lanes.lanes.at(lane_);
  limit = lane.speedLimit * kKmh * settings.speedFactor;
  if (connector_ != -1) {
    if (lane.connectors.at(connector_).turn != TurnKind::Straight) limit = std::min(limit, settings.turnSpeed * kKmh);
    limit = std::min(limit, lanes.lanes.at(lane.connectors.at(connector_).toLane).speedLimit * kKmh);
  }
  Hold reason = Hold::None;
  float allowed = limit;
  auto stopWithin = [&](float room, Hold why) {
    float v = std::sqrt(std::max(0.0f, 2 * settings.braking * room));
    if (v < allowed) {
      allowed = v;
      reason = why;
    }
  };
  Hold ahead = Hold::None;
  Ref<SceneObject> blocker;
  float gap = GapAhead(ahead, &blocker);
  if (gap < kInfinity) stopWithin(gap - settings.gap - speed_ * settings.headway * 0.5f, ahead);

  // The end of the lane: slow for the turn, and stop at the line unless the way through is free.
  if (connector_ == -1 && next_ >= 0) {
    float toLine = lane.Length() - distance_ - settings.length / 2 - kStopLineMargin;
    const TrafficConnector& link = lane.connectors.at(next_);
    bool committed =
        std::find(link.occupants.begin(), link.occupants.end(), Ref<TrafficCar>(this)) != link.occupants.end();
    if (!committed) {
      // It commits once it could no longer stop comfortably before the line, and only if the way through is free.
      float stopping = speed_ * speed_ / (2 * settings.braking) + 1.0f;
      if (toLine < std::max(25.0f, stopping)) {
        if (lanes.MayEnter(*this, lane_, next_)) {
          if (toLine <= stopping) lanes.Connector(lane_, next_).occupants.push_back(this);
        } else {
          bool light = !link.points.empty() && link.points.front().reservationId != 0;
          stopWithin(toLine, light ? Hold::Light : Hold::Junction);
          holdLine_ = !light;
        }
      }
    }
    if (link.turn != TurnKind::Straight) {
      float turn = settings.turnSpeed * kKmh;
      float v = std::sqrt(turn * turn + 2 * settings.braking * std::max(0.0f, toLine));
      allowed = std::min(allowed, v);
    }
  }
  hold_ = reason;
  blocker_ = reason == Hold::Obstacle || reason == Hold::CarAhead ? blocker : Ref<SceneObject>();
  return allowed;
}

void TrafficCar::EnterConnector() {
  TrafficSystem& lanes = Lanes();
  TrafficConnector& link = lanes.Connector(lane_, next_);
  if (std::find(link.occupants.begin(), link.occupants.end(), Ref<TrafficCar>(this)) == link.occupants.end()) {
    link.occupants.push_back(this);
  }
  connector_ = next_;
}

void TrafficCar::LeaveConnector() {
  TrafficSystem& lanes = Lanes();
  int toLane = lanes.Connector(lane_, connector_).toLane;
  // The link stays taken until the whole car has left the junction.
  Release();
  leftLane_ = lane_;
  leftConnector_ = connector_;
  lane_ = toLane;
  connector_ = -1;
  ChooseNext();
}

void TrafficCar::Release() {
  if (leftLane_ < 0) return;
  Erase(Lanes().Connector(leftLane_, leftConnector_).occupants, this);
  leftLane_ = leftConnector_ = -1;
}

void TrafficCar::Advance(float step) {
  TrafficSystem& lanes = Lanes();
  distance_ += step;
  for (int guard = 0; guard < 4; ++guard) {
    const TrafficLane& lane = lanes.lanes.at(lane_);
    if (connector_ == -1) {
      if (distance_ < lane.Length()) return;
      if (next_ < 0) {
        distance_ = lane.Length();
        speed_ = 0;
        return;
      }
      distance_ -= lane.Length();
      EnterConnector();
    } else {
      float length = lane.connectors.at(connector_).Length();
      if (distance_ < length) return;
      distance_ -= length;
      LeaveConnector();
    }
  }
}

void TrafficCar::Pose(float dt) {
  TrafficSystem& lanes = Lanes();
  const TrafficLane& lane = lanes.lanes.at(lane_);
  const std::vector<TrafficPoint>& points = connector_ == -1 ? lane.points : lane.connectors.at(connector_).points;
  const std::vector<float>& distances = connector_ == -1 ? lane.distances : lane.connectors.at(connector_).distances;
  float length = distances.empty() ? 0 : distances.back();
  Vec3 position = PointAlong(points, distances, distance_);
  Vec3 ahead = PointAlong(points, distances, std::min(distance_ + 1.5f, length));
  Vec3 behind = PointAlong(points, distances, std::max(distance_ - 1.5f, 0.0f));
  Vec3 direction = ahead - behind;
  if (IsGoingRound() && LengthSquared(direction) > 1e-4f) {
    // Beside the line, headed the way it steers.
    const Vec3 side = SideOf(direction);
    position += side * offset_;
    direction = Normalized(direction) + side * (Steer(offset_, OffsetTargetAt(0), 1) - offset_);
  }
  Quat rotation = Object().Rotation();
  if (LengthSquared(direction) > 1e-4f) {
    // Turning the body at a rate that follows the speed keeps the joints between lanes and links smooth.
    Quat target = LookRotation(Normalized(direction));
    rotation = RotateTowards(rotation, target, std::max(90.0f, speed_ * 25) * dt);
  }
  if (body_) {
    body_->MoveTo({position, rotation});
  } else {
    Object().SetPose(position, rotation);
  }
}

void TrafficCar::OnFixedUpdate() {
  if (knocked_) {
    const bool resting = !body_ || Length(body_->Velocity()) < kRestSpeed;
    restingFor_ = resting ? restingFor_ + Clock::DeltaTime() : 0;
    return;
  }
  if (!following_ || lane_ < 0) return;
  float dt = Clock::DeltaTime();
  pushedFor_ = pushed_ && speed_ < 0.5f ? pushedFor_ + dt : 0;
  pushed_ = false;
  if (pushedFor_ > settings.pushedFor) {
    Knock();
    return;
  }
  float limit = 0;
  holdLine_ = false;
  if (connector_ == -1 && next_ >= 0) {
    // A road closed since it chose its way: it chooses again unless it is already committed to the junction.
    TrafficSystem& lanes = Lanes();
    const std::vector<Ref<TrafficCar>>& entering = lanes.Connector(lane_, next_).occupants;
    const bool committed = std::find(entering.begin(), entering.end(), Ref<TrafficCar>(this)) != entering.end();
    if (!committed && !lanes.KeepsClear(lane_, next_) && lanes.KeepsClear(lane_)) ChooseNext();
  }
  float target = AllowedSpeed(limit);
  WatchBlocker(dt);
  if (target > speed_) {
    speed_ = std::min(target, speed_ + settings.acceleration * dt);
  } else {
    speed_ = std::max(target, speed_ - settings.hardBraking * dt);
  }
  speed_ = std::max(0.0f, speed_);
  stoppedFor_ = speed_ < 0.2f ? stoppedFor_ + dt : 0;
  blockedFor_ = blocker_ && blocker_ == blockedBy_ && speed_ < 0.2f ? blockedFor_ + dt : 0;
  blockedBy_ = blocker_;
  float step = speed_ * dt;
  if (holdLine_ && connector_ == -1) {
    // Something crosses its way: it never enters the junction, even if it must brake harder than it can.
    const TrafficLane& lane = Lanes().lanes.at(lane_);
    float room = lane.Length() - distance_ - settings.length / 2 - kStopLineMargin * 0.5f;
    if (step > room) {
      step = std::max(0.0f, room);
      speed_ = 0;
    }
  }
  Advance(step);
  if (returnAt_ >= 0 && (connector_ != -1 || distance_ >= returnAt_)) {
    offsetTarget_ = 0;
    returnAt_ = -1;
  }
  if (IsGoingRound()) {
    offset_ = Steer(offset_, OffsetTargetAt(0), step);
    if (overOncoming_ && offsetTarget_ == 0 && std::abs(offset_) < 1) overOncoming_ = false;
  }
  if (leftLane_ >= 0 && connector_ == -1 && distance_ > settings.length) Release();
  Pose(dt);
}

}  // namespace zt
