/*
 * Stands in for the driver of a car by working out steering, throttle and brake and writing them
 * to the car controller. `OnUpdate` picks the nearest car from `targetsInZone` and, in a chase
 * with a companion, sets the top speed. Each physics step then steers for a waypoint or the
 * target, casts the obstacle rays, hands the inputs over and checks whether the car is stuck. The
 * stages pass values through member fields, some of which are read one step later, so their order
 * matters.
 */
#include "game/vehicle/kvd_ai_car_controller.h"

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

void KVD_AICarController::OnWake() {
  carController = Get<KVD_CarControllerV3>();
  if (carController) carController->externalController = true;
  rigid = Get<Rigidbody>();
}

void KVD_AICarController::OnStart() {
  // A chasing car takes its companion as it is made; a car in another mode has none.
  if (_AIType == AIType::ChaseTarget && !aiRescueController) aiRescueController = Get<KVD_ChaseCompanion>();
}

// Raised at each enabling, so a car that is switched off and on is announced again, while the
// destroyed event comes once.
void KVD_AICarController::OnEnable() { OnKVDAISpawned.Raise(*this); }

void KVD_AICarController::MissionFailedWaypoint() {
  const int children = waypointsContainer ? waypointsContainer->Object().ChildCount() : 0;
  // Counts the children of the container's object, not its `waypoints` list. Multiplying before
  // the integer division loses less: 11 children give 22 / 3 = 7, where 11 / 3 * 2 would give 6.
  // Without a container the index is 0.
  failedMissionWaypointIndex = 2 * children / 3;
}

void KVD_AICarController::DetectorControl() {
  // The flag keeps a repeated call from adding a second sphere and from overwriting `tempMaxSpeed`
  // with a top speed that a chase has since changed.
  if (isSetupAICar) return;
  isSetupAICar = true;
  SceneObject& detector = Object().AddChild("Detector");
  detector.Add<SphereCollider>(50.0f).SetTrigger(true);
  tempMaxSpeed = maximumSpeed;
}

void KVD_ChaseCompanion::ResetChasePhases() {
  nearState = isNear = isNearest = isFar = true;
  nearTimer = nearestTimer = farTimer = 0;
  speedLimitCurrentDistance = 0;
}

// The near phase lasts until the chaser has spent more than 10 s on end within `speedDistance`;
// the far phase then holds it back for more than 15 s before the near one returns. Moving out to
// `speedDistance` or beyond restarts the 10 s. The timers add up `dt`, so this has to be called
// once per frame.
void KVD_AICarController::ChaseSpeedControl(KVD_ChaseCompanion& state, float dt) {
  if (!targetChase) return;
  const float d = Distance(Object().Position(), targetChase->Position());
  state.speedLimitCurrentDistance = d;
  const float chasedSpeed = targetVUV ? targetVUV->speed : 0;
  if (!state.nearState) {
    // Far: it drops well behind the chased car's pace for a while, then closes in again.
    maximumSpeed = chasedSpeed - 75;
    if (state.isFar) {
      state.farTimer += dt;
      if (state.farTimer > 15) {
        state.farTimer = 0;
        state.isNearest = state.isNear = true;
        state.isFar = false;
        state.nearState = true;
      }
    }
    return;
  }
  if (d >= state.speedLimitDistance) {
    state.nearTimer = 0;
    maximumSpeed = targetVUV ? targetVUV->maxspeed : carController->maxspeed;
    return;
  }
  if (state.isNear) {
    state.nearTimer += dt;
    if (state.nearTimer > 3) {
      state.nearTimer = 0;
      state.isNear = false;
      state.isNearest = true;
    }
  }
  // Until this is set, `FeedVUV` ignores `maximumSpeed`. It is not cleared again here, so the top
  // speeds of the later phases apply too.
  limitSpeed = true;
  // The margin over the chased car shrinks with the distance. At a chased speed of 100, a gap of
  // 50 m gives 100 + 50 * 0.4 = 120, and a gap of 20 m falls through to the last line and gives
  // 100 + 20 * 0.2 = 104.
  maximumSpeed = targetVUV ? chasedSpeed + Clamp(d, 1.0f, chasedSpeed) * 0.4f : carController->maxspeed;
  if (d >= state.speedDistance) {
    state.nearestTimer = 0;
    return;
  }
  if (state.isNearest) {
    state.nearestTimer += dt;
    if (state.nearestTimer > 10) {
      state.nearestTimer = 0;
      state.isNearest = false;
      state.isFar = true;
      state.nearState = false;
    }
  }
  maximumSpeed = chasedSpeed + Clamp(d, 1.0f, chasedSpeed) * 0.2f;
}

void KVD_AICarController::OnDestroy() { OnKVDAIDestroyed.Raise(*this); }

// The common origin of the steering direction and the obstacle rays. It reads `carController`
// unchecked, so callers must have tested it first, as `OnFixedUpdate` does.
Vec3 KVD_AICarController::FrontAxle() const {
  const float ahead =
      carController->FrontLeftWheelCollider ? carController->FrontLeftWheelCollider->Object().LocalPosition().z : 1.5f;
  return Object().Position() + Object().Forward() * ahead;
}

void KVD_AICarController::OnUpdate() {
  if (!carController || !carController->canControl) return;
  // Cars that were destroyed or switched off are dropped here, without waiting for a trigger exit.
  std::erase_if(targetsInZone,
                [](const Ref<KVD_CarControllerV3>& car) { return !car || !car->Object().ActiveInHierarchy(); });
  const Ref<SceneObject> closest = GetClosestEnemy(targetsInZone);
  // The event is raised only when the target differs from the last frame's, and after both target
  // fields have been updated, so listeners see the new pair.
  if (closest.Get() != targetChase.Get() && _AIType == AIType::ChaseTarget) {
    targetChase = closest;
    targetVUV = targetChase ? targetChase->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>{};
    // The speed trap's chased player sees the police icon.
    if (!isRescueFriend) chaseTargetChanged.Raise(targetChase);
  }
  // The target is chosen anew each frame, so a `targetChase` set from outside lasts only until the
  // next update of a controllable car.
  targetChase = closest;
  targetVUV = targetChase ? targetChase->Get<KVD_CarControllerV3>() : Ref<KVD_CarControllerV3>{};
  // A chase with a companion paces itself by it; one without keeps its own top speed.
  if (_AIType == AIType::ChaseTarget && aiRescueController) ChaseSpeedControl(*aiRescueController, Clock::DeltaTime());
}

Ref<SceneObject> KVD_AICarController::GetClosestEnemy(const std::vector<Ref<KVD_CarControllerV3>>& cars) const {
  Ref<SceneObject> closest;
  float best = kInfinity;
  for (const Ref<KVD_CarControllerV3>& car : cars) {
    if (!car) continue;
    // Squared distances are enough for a comparison and save the root. On a tie the earlier car
    // stays.
    const float distance = LengthSquared(car->Object().Position() - Object().Position());
    if (distance < best) {
      best = distance;
      closest = &car->Object();
    }
  }
  return closest;
}

// `Navigation` runs before the rays are cast, so it steers by the ray result and the `speed` of
// the previous step. `FeedVUV` must follow it to pass on fresh inputs, and a direction changed by
// `Resetting` takes effect one step later.
void KVD_AICarController::OnFixedUpdate() {
  if (!carController || !carController->canControl) return;
  Navigation();
  FixedRaycasts();
  FeedVUV();
  Resetting();
  speed = carController->speed;
}

void KVD_AICarController::Stop() {
  steerInput = 0;
  gasInput = 0;
  brakeInput = 1;
}

void KVD_AICarController::Navigation() {
  // The route runs straight from waypoint to waypoint; roads are laid so that this keeps to them.
  Vec3 destination{};
  if (_AIType == AIType::FollowWaypoints) {
    if (!waypointsContainer) {
      Log::Error("Waypoints Container Couldn't Found!");
      Stop();
      return;
    }
    const auto& waypoints = waypointsContainer->waypoints;
    if (waypoints.empty()) {
      Stop();
      return;
    }
    const Vec3 point = waypoints.at(currentWaypoint)->Position();
    // The point is brought to the car's own height, so a hill between the two does not keep the
    // waypoint from counting as passed.
    destination = {point.x, Object().Position().y, point.z};
    if (Length(destination - Object().Position()) < static_cast<float>(nextWaypointPassRadius)) {
      ++currentWaypoint;
      ++totalWaypointPassed;
      // The route is a loop: after the last waypoint the index returns to 0 and a lap is counted.
      // The step that passes a waypoint still steers for the old one.
      if (currentWaypoint >= static_cast<int>(waypoints.size())) {
        currentWaypoint = 0;
        ++lap;
      }
    }
  } else {
    if (!targetChase) {
      Stop();
      return;
    }
    destination = targetChase->Position();
  }
  const Vec3 desired = Normalized(destination - FrontAxle());
  // The sideways part of the direction reaches full steering at 0.67, which is a target about 42
  // degrees off the nose.
  const float navigationSteer = Clamp(Object().InverseTransformDirection(desired).x * 1.5f, -1.0f, 1.0f);
  const bool chasing = _AIType == AIType::ChaseTarget;
  if (inBrakeZone) {
    // Throttle fades out towards the zone's speed and braking starts above it. In a zone of 50, a
    // speed of 40 gives throttle 0.2 and no brake, and 75 gives no throttle and brake 0.5.
    gasInput = carController->changingGear ? 0 : 1 - Clamp01(speed / maximumSpeedInBrakeZone);
  } else if (speed < 10) {
    gasInput = carController->changingGear ? 0 : 1;
  } else if (carController->changingGear) {
    gasInput = 0;
  } else {
    // Turning eases the throttle slightly and obstacles raise it. Full steering with clear rays
    // gives 0.9 in both modes; a ray input of 1 with no steering gives 1.1, which a chase keeps
    // and a route cuts to 1.
    const float wanted = 1 + std::abs(rayInput / 10) - std::abs(navigationSteer / 10);
    gasInput = chasing ? Clamp(wanted, 0.1f, 5.0f) : Clamp(wanted, 0.75f, 1.0f);
  }
  // A strong obstacle reading replaces the waypoint steering instead of adding to it, so the two
  // cannot cancel out. Multiplying by `direction` mirrors the wheels in reverse, so that the nose
  // still swings the wanted way.
  steerInput = Clamp(ignoreWaypointNow ? rayInput : navigationSteer + rayInput, -1.0f, 1.0f) *
               static_cast<float>(carController->direction);
  if (inBrakeZone) {
    brakeInput = Clamp01((speed - maximumSpeedInBrakeZone) / maximumSpeedInBrakeZone);
  } else if (speed < 25) {
    brakeInput = 0;
  } else if (chasing && std::abs(steerInput) > steerAngleMax) {
    // With the default settings a steering input of 0.5 brakes at 5 * 0.5 = 2.5 in a chase,
    // against 0.85 * 0.5 = 0.425 on a route.
    brakeInput = brakeInputEPSMax * Clamp01(std::abs(steerInput) * brakeEPS);
  } else {
    brakeInput = 0.85f * std::abs(steerInput);
  }
}

void KVD_AICarController::FixedRaycasts() {
  struct Beam {
    float angle;
    int length;
    float start;
  };
  // The third number is the steering a beam asks for at zero distance. Its sign is opposite to the
  // beam's angle, so the car turns away from what it sees.
  const Beam beams[] = {{25, wideRayLength, -0.5f}, {-25, wideRayLength, 0.5f}, {7, tightRayLength, -1},
                        {-7, tightRayLength, 1},    {90, sideRayLength, -1},    {-90, sideRayLength, 1}};
  const Vec3 origin = FrontAxle();
  float sum = 0;
  raycasting = false;
  for (const Beam& beam : beams) {
    const Vec3 direction = AngleAxis(beam.angle, Object().Up()) * Object().Forward();
    const auto hit = Physics::Raycast(origin, direction, static_cast<float>(beam.length),
                                      QueryFilter::Solids(obstacleLayers, &Object()));
    if (!hit) continue;
    raycasting = true;
    // The push fades to nothing at the beam's full length. An obstacle 5 m along a tight ray of 20
    // gives -1 * (1 - 0.25) = -0.75, enough to override the waypoint; on the wide ray it gives
    // -0.375, which is only blended in. Equal hits on both sides cancel out.
    sum += beam.start * (1 - hit->distance / static_cast<float>(beam.length));
  }
  rayInput = raycasting ? sum : 0;
  ignoreWaypointNow = raycasting && std::abs(rayInput) > 0.5f;
}

void KVD_AICarController::FeedVUV() {
  KVD_CarControllerV3& car = *carController;
  // A limit of zero holds the car still instead of dividing zero by zero.
  const float limit = !limitSpeed ? 1.0f : maximumSpeed <= 0 ? 0.0f : Clamp01(10 * (1 - speed / maximumSpeed));
  // The limit leaves the throttle whole up to 90% of the top speed and then fades it: at 95 of 100
  // it is 0.5, at 100 it is 0.
  car.gasInput = gasInput * limit;
  car.steerInput = smoothedSteer ? Lerp(car.steerInput, steerInput, Clock::kFixedDeltaTime * 20) : steerInput;
  // In reverse the car's brake input carries the throttle wish, and the brake worked out by
  // `Navigation` is not sent.
  car.brakeInput = car.direction == 1 ? brakeInput : gasInput;
}

// After 2 s of hardly moving the car backs up, until the clock reaches 4 s or the speed 25. The
// clock stands still, but is not cleared, while the car moves faster than 5, so two short halts
// add up unless it reaches 25 in between.
void KVD_AICarController::Resetting() {
  KVD_CarControllerV3& car = *carController;
  const float forward = rigid ? Dot(rigid->Velocity(), Object().Forward()) : 0;
  if (car.speed <= 5 && forward < 1) {
    resetTime += Clock::kFixedDeltaTime;
    isGear = false;
  }
  if (resetTime >= 2) {
    car.direction = -1;
    isGear = true;
  }
  if (resetTime >= 4 || car.speed >= 25) {
    isGear = false;
    car.direction = 1;
    resetTime = 0;
  }
}

void KVD_AICarController::OnTriggerEnter(Collider& other) {
  if (Ref<KVD_AIBrakeZone> zone = other.Object().Get<KVD_AIBrakeZone>()) {
    inBrakeZone = true;
    maximumSpeedInBrakeZone = zone->targetSpeed;
    // Only these exact speeds set `brakeZone`; a zone with another speed leaves it as it was.
    if (zone->targetSpeed == 50) brakeZone = 1;
    if (zone->targetSpeed == 80) brakeZone = 2;
  }
  // `targetsInZone` gains and loses cars through the trigger only while the car follows waypoints.
  // Once it is chasing, a target that leaves the sphere stays listed and the chase goes on.
  if (_AIType != AIType::FollowWaypoints) return;
  Ref<KVD_CarControllerV3> car = other.Object().GetInParents<KVD_CarControllerV3>();
  // A car can enter with several colliders, so it is looked up through its parents and added once.
  // The car's own colliders are excluded, or it would become its own nearest target.
  if (car && car.Get() != carController.Get() && car->Object().HasTag(targetTag) &&
      std::find(targetsInZone.begin(), targetsInZone.end(), car) == targetsInZone.end()) {
    targetsInZone.push_back(car);
  }
}

void KVD_AICarController::OnTriggerExit(Collider& other) {
  if (other.Object().Get<KVD_AIBrakeZone>()) {
    maximumSpeedInBrakeZone = 0;
    inBrakeZone = false;
    brakeZone = 0;
  }
  if (_AIType != AIType::FollowWaypoints) return;
  if (Ref<KVD_CarControllerV3> car = other.Object().GetInParents<KVD_CarControllerV3>()) std::erase(targetsInZone, car);
}

}  // namespace zt
