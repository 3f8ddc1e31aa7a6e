#include "platform/traffic/traffic_spawner.h"

#include <algorithm>
#include <optional>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "platform/traffic/traffic_car.h"
#include "platform/traffic/traffic_system.h"

namespace zt {

namespace {

constexpr float kClearAround = 14;   ///< Metres of lane kept free around a new car.
constexpr float kKnockedReach = 60;  ///< Metres beyond which a knocked car is taken away.
/// How a knocked car must lie to drive on along a lane: metres from its line, the cosine of the angle to its way, and
/// the metres to any other town car.
constexpr float kRecoverReach = 1.5f;
constexpr float kRecoverAlignment = 0.9f;
constexpr float kRecoverRoom = 6;
/// Ahead of a target faster than this (m/s, 80 km/h) nothing appears within this many seconds of its speed, this many
/// metres either side of its line; at town pace a car that appears ahead is seen in time. A jump faster than the last
/// speed is a move, as of the camera to another place.
constexpr float kFastTarget = 80 / 3.6f;
constexpr float kClearAheadSeconds = 6;
constexpr float kClearAheadSide = 12;
constexpr float kFastestTarget = 150;

}  // namespace

int TrafficSpawner::LiveCount() const {
  return static_cast<int>(std::count_if(live_.begin(), live_.end(), [](const auto& car) { return bool(car); }));
}

Vec3 TrafficSpawner::TargetPosition() const {
  if (target) return target->Position();
  if (Ref<Camera> camera = Camera::Main()) return camera->Object().Position();
  return Object().Position();
}

void TrafficSpawner::OnFixedUpdate() {
  Vec3 around = TargetPosition();
  const float dt = Clock::DeltaTime();
  targetVelocity_ = targetSeen_ && dt > 0 ? (around - lastTarget_) / dt : Vec3{};
  targetVelocity_.y = 0;
  if (Length(targetVelocity_) > kFastestTarget) targetVelocity_ = {};
  lastTarget_ = around;
  targetSeen_ = true;
  Recycle(around);
  for (int i = 0; i < placementsPerStep && LiveCount() < amount; ++i) {
    if (!TryPlace(around)) break;
  }
}

void TrafficSpawner::Fill() {
  Vec3 around = TargetPosition();
  for (int tries = 0; LiveCount() < amount && tries < amount * 4; ++tries) TryPlace(around);
}

void TrafficSpawner::Recover(TrafficCar& car) const {
  Ref<TrafficSystem> lanes = car.system ? car.system : TrafficSystem::Instance();
  if (!lanes) return;
  const SceneObject& object = car.Object();
  const std::optional<LanePosition> on = lanes->NearestLane(object.Position(), kRecoverReach);
  if (!on || !lanes->KeepsClear(on->lane) || Dot(object.Forward(), on->direction) < kRecoverAlignment) return;
  for (const Ref<TrafficCar>& other : lanes->Cars()) {
    if (other && other.Get() != &car && Distance(other->Object().Position(), on->position) < kRecoverRoom) return;
  }
  // Nor against the player's car or a trailer: put back on its lane there, it would hold them as a wall.
  for (const Ref<SceneObject>& obstacle : lanes->obstacles) {
    if (obstacle && obstacle->ActiveInHierarchy() && Distance(obstacle->Position(), on->position) < kRecoverRoom)
      return;
  }
  car.Place(on->lane, on->distance);
}

bool TrafficSpawner::HoldsTrafficUp(const TrafficCar& wreck) const {
  const Ref<TrafficSystem> lanes = wreck.system ? wreck.system : TrafficSystem::Instance();
  if (!lanes) return false;
  // A car held for good by a wreck on a lane goes round it within seconds where there is room; one that still stands
  // behind it after a long while has no way past, as in a junction, where nobody goes round.
  for (const Ref<TrafficCar>& car : lanes->Cars()) {
    if (car && car->Blocker().Get() == &wreck.Object() && car->BlockedFor() > clearAfter) return true;
  }
  return false;
}

void TrafficSpawner::Recycle(Vec3 around) {
  std::erase_if(live_, [](const Ref<TrafficCar>& car) { return !car; });
  for (Ref<TrafficCar>& car : live_) {
    if (car->IsKnocked() && car->RestingFor() > recoverAfter) Recover(*car);
    float distance = Distance(car->Object().Position(), around);
    // A knocked car stays where it was left while the player can still see it up close, unless it blocks the road for
    // good: then it is cleared away.
    bool lost = car->IsKnocked() && (distance > kKnockedReach || HoldsTrafficUp(*car));
    // One that was on its way when the road was closed goes where it is no longer seen.
    Ref<TrafficSystem> lanes = car->system ? car->system : TrafficSystem::Instance();
    if (car->IsFollowing() && distance > offset && lanes && !lanes->KeepsClear(car->CurrentLane())) lost = true;
    if (car->IsTakenAway()) lost = true;
    if (distance > maxDistance || lost) Park(car);
  }
  std::erase_if(live_, [](const Ref<TrafficCar>& car) { return !car; });
  // A lowered amount takes away only the cars over it, the farthest first, so that none vanishes near the player.
  if (int(live_.size()) > amount) {
    std::sort(live_.begin(), live_.end(), [&](const Ref<TrafficCar>& a, const Ref<TrafficCar>& b) {
      return Distance(a->Object().Position(), around) < Distance(b->Object().Position(), around);
    });
    for (std::size_t i = std::max(amount, 0); i < live_.size(); ++i) Park(live_[i]);
    live_.resize(std::max(amount, 0));
  }
}

void TrafficSpawner::Park(Ref<TrafficCar>& car) {
  car->Object().SetActive(false);
  pool_.push_back(car);
  car = {};
}

bool TrafficSpawner::InTheWayAhead(Vec3 position, Vec3 around) const {
  const float speed = Length(targetVelocity_);
  if (speed < kFastTarget) return false;
  const Vec3 way = targetVelocity_ / speed;
  Vec3 offset = position - around;
  offset.y = 0;
  const float ahead = Dot(offset, way);
  return ahead > 0 && ahead < speed * kClearAheadSeconds && Length(offset - way * ahead) < kClearAheadSide;
}

bool TrafficSpawner::TryPlace(Vec3 around) {
  Ref<TrafficSystem> lanes = system ? system : TrafficSystem::Instance();
  if (!lanes || lanes->lanes.empty() || cars.empty()) return false;
  for (int attempt = 0; attempt < 12; ++attempt) {
    int lane = Rng().Range(0, static_cast<int>(lanes->lanes.size()));
    float length = lanes->lanes[lane].Length();
    if (length < 12 || !lanes->KeepsClear(lane)) continue;
    float along = Rng().Range(5.0f, length - 5);
    LanePosition at = lanes->OnLane(lane, along);
    float distance = Distance(at.position, around);
    if (distance < offset || distance > maxDistance) continue;
    // A car that appeared on the road just ahead of a fast player would leave him no time to stop.
    if (InTheWayAhead(at.position, around)) continue;
    bool crowded = false;
    for (const Ref<TrafficCar>& other : lanes->Cars()) {
      if (other && Distance(other->Object().Position(), at.position) < kClearAround) crowded = true;
    }
    for (const Ref<SceneObject>& obstacle : lanes->obstacles) {
      if (obstacle && Distance(obstacle->Position(), at.position) < kClearAround * 2) crowded = true;
    }
    if (crowded) continue;

    Ref<TrafficCar> car;
    if (!pool_.empty()) {
      car = pool_.back();
      pool_.pop_back();
    }
    if (!car) {
      const Asset<Template>& recipe = cars.at(nextTemplate_++ % cars.size());
      SceneObject& parent = container ? *container : Object();
      car = recipe->Instantiate({.parent = parent, .position = at.position, .rotation = LookRotation(at.direction)})
                .Get<TrafficCar>();
      if (!car) return false;
    }
    car->system = lanes;
    car->Object().SetActive(true);
    float limit = lanes->lanes[lane].speedLimit / 3.6f;
    car->Place(lane, along, limit * 0.6f);
    live_.push_back(car);
    return true;
  }
  return false;
}

}  // namespace zt
