/*
 * Drives a racing opponent by turning a navigation route into steering, gas and brake. `OnUpdate`
 * keeps the agent at the car's front axle, and `Navigation` reads the agent's desired velocity,
 * gives it the next destination and works out the inputs. Steering is settled before the brake,
 * because the brake depends on it. Chasing a target and following waypoints share this path, and
 * differ in destination and gas.
 */
#include "game/levels/offline_levels_race_ai_car.h"

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "platform/navigation/navigation.h"

namespace zt {

void OfflineLevelsRaceAICar::OnWake() {
  KVD_AICarController::OnWake();
  kvdCar = carController;
  if (isChangeSteering && kvdCar) {
    kvdCar->steerHelperAngularVelStrength = steerHelperAngularVelStrength;
    kvdCar->steerHelperLinearVelStrength = steerHelperLinearVelStrength;
  }
}

void OfflineLevelsRaceAICar::OnUpdate() {
  if (!carController || !carController->canControl || !navigator) return;
  // The agent is carried along with the car, so its route is measured from where the car really
  // is.
  navigator->Object().SetPosition(FrontAxle());
}

void OfflineLevelsRaceAICar::OnTriggerEnter(Collider& other) { KVD_AICarController::OnTriggerEnter(other); }

void OfflineLevelsRaceAICar::Navigation() {
  const bool chasing = _AIType == AIType::ChaseTarget;
  // The way along the roads, as the agent last routed it.
  const Vec3 desired = navigator ? navigator->DesiredVelocity() : Vec3{};
  // The sideways part of the desired velocity in the car's own frame: 0.4 gives 0.6, and anything
  // beyond about 0.67 gives full steering.
  const float pathSteer = Clamp(Object().InverseTransformDirection(desired).x * 1.5f, -1.0f, 1.0f);
  const bool onGraph = navigator && navigator->IsOnNavMesh();
  if (chasing) {
    if (!targetChase) {
      Stop();
      return;
    }
    if (onGraph) navigator->SetDestination(targetChase->Position());
  } else {
    if (!waypointsContainer || waypointsContainer->waypoints.empty()) {
      Stop();
      return;
    }
    const auto& waypoints = waypointsContainer->waypoints;
    const Vec3 point = waypoints.at(currentWaypoint)->Position();
    // Routing again only when the waypoint changes keeps the agent's progress along its route.
    if (onGraph && (!navigator->HasDestination() || navigator->Destination() != point)) {
      navigator->SetDestination(point);
    }
    // The waypoint is taken at the car's own height, so a slope or bridge does not add to the
    // distance.
    const Vec3 level{point.x, Object().Position().y, point.z};
    if (Length(Object().InverseTransformPoint(level)) < static_cast<float>(nextWaypointPassRadius)) {
      ++currentWaypoint;
      ++totalWaypointPassed;
      // With 8 waypoints, passing the one at index 7 goes back to index 0 and counts a lap.
      if (currentWaypoint >= static_cast<int>(waypoints.size())) {
        currentWaypoint = 0;
        averageSpeedState = false;
        ++lap;
      }
    }
  }

  if (inBrakeZone) {
    // With a zone limit of 40, a speed of 30 gives a gas of 0.25, and 40 or more gives none.
    gasInput = carController->changingGear ? 0 : 1 - Clamp01(speed / maximumSpeedInBrakeZone);
  } else if (speed >= 10 && !carController->changingGear) {
    const float k = chasing ? 1.0f : 5.0f;
    // With no ray input, full path steering gives 0.9 in a chase and 4.9 on waypoints, so the path
    // barely slows a racer.
    gasInput = Clamp(std::abs(rayInput / 10) - std::abs(pathSteer / 10) + k, 0.1f, 5.0f);
  } else {
    gasInput = carController->changingGear ? 0 : 1;
  }

  // The bounds apply before the gain: a sum of 0.6 with a gain of 2 ends as 1.2. The car's
  // direction then sets the sign.
  const float steer = Clamp(ignoreWaypointNow ? rayInput : pathSteer + rayInput, steerInputMin, steerInputMax);
  steerInput = steerEPS * steer * static_cast<float>(carController->direction);

  if (inBrakeZone) {
    // With a limit of 40, braking starts above 40, is 0.5 at 60 and full from 80.
    brakeInput = Clamp01((speed - maximumSpeedInBrakeZone) / maximumSpeedInBrakeZone);
  } else if (speed < 25) {
    brakeInput = 0;
  } else if (std::abs(steerInput) > steerAngleMax) {
    brakeInput = Lerp(0.0f, brakeInputEPSMax, Clamp01(std::abs(steerInput) * brakeEPS));
  } else {
    // Moderate steering brakes in proportion: 0.5 gives 0.425.
    brakeInput = Lerp(0.0f, 0.85f, Clamp01(std::abs(steerInput)));
  }
}

// With direction 1 the steering keeps its sign in `Navigation`.
void OfflineLevelsRaceAICar::Resetting() { carController->direction = 1; }

}  // namespace zt
