#include "platform/traffic/traffic_car.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/random.h"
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

/// m/s below which a knocked car lies at rest.
constexpr float kRestSpeed = 0.3f;

/// Metres between the points at which a car looks along its way ahead.
constexpr float kPathStep = 1;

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

std::vector<Vec3> TrafficCar::PathAhead(float metres) const {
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

float TrafficCar::GapAhead(Hold& reason) const {
  const TrafficSystem& lanes = Lanes();
  Vec3 position = Object().Position();
  Vec3 forward = Object().Forward();
  Vec3 right = Object().Right();
  float look = std::max(14.0f, speed_ * 3.5f + 10);
  float best = kInfinity;
  auto consider = [&](Vec3 other, float otherLength, float otherWidth, Hold why) {
    Vec3 offset = other - position;
    float ahead = Dot(offset, forward);
    if (ahead <= 0 || ahead > look + otherLength) return;
    if (std::abs(Dot(offset, right)) > (settings.width + otherWidth) / 2 + kLookWidth * 0.25f) return;
    if (std::abs(offset.y) > 4) return;
    float gap = ahead - settings.length / 2 - otherLength / 2;
    if (gap < best) {
      best = gap;
      reason = why;
    }
  };
  for (const Ref<TrafficCar>& car : lanes.Cars()) {
    if (!car || car.Get() == this) continue;
    // Cars that cross or come towards it are the junction's business; it follows only those going its way, and it
    // stops for any car that has been knocked off its lane.
    if (car->IsFollowing() && Dot(car->Object().Forward(), forward) < 0.5f) continue;
    consider(car->Object().Position(), car->settings.length, car->settings.width, Hold::CarAhead);
  }
  // An obstacle is judged by its whole footprint, so that a car turning across the lane, or one parking with its tail
  // still out in the lane, holds the traffic behind it as well as one standing square in the lane. It is looked for
  // along the way the car will drive, not straight ahead of its nose: a car turning through a junction must not stop
  // for one that waits at the line beside its exit.
  const float reach = settings.width / 2 + kLookWidth * 0.25f;
  const std::vector<Vec3> path = PathAhead(look);
  for (const Ref<SceneObject>& obstacle : lanes.obstacles) {
    if (!obstacle || !obstacle->ActiveInHierarchy()) continue;
    const Vec3 centre = obstacle->Position();
    if (std::abs(centre.y - position.y) > 4 || Distance(centre, position) > look + kObstacleLength) continue;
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
          }
          break;
        }
      }
    }
  }
  return best;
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
  float gap = GapAhead(ahead);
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
  if (target > speed_) {
    speed_ = std::min(target, speed_ + settings.acceleration * dt);
  } else {
    speed_ = std::max(target, speed_ - settings.hardBraking * dt);
  }
  speed_ = std::max(0.0f, speed_);
  stoppedFor_ = speed_ < 0.2f ? stoppedFor_ + dt : 0;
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
  if (leftLane_ >= 0 && connector_ == -1 && distance_ > settings.length) Release();
  Pose(dt);
}

}  // namespace zt
