/*
 * Sets suspension, camber, power, brake and steering levels directly on the wheels and the
 * controller. The spring targets are recorded on waking, and the return methods for suspension
 * write them back, so the record must be taken before the first change. Power and brake levels
 * build on the controller's present values, so repeated calls add up.
 */
#include "game/customization/car_performance.h"

#include <cmath>

#include "engine/base/ref.h"
#include "engine/physics/wheel_collider.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

void CarPerformance::OnWake() {
  SingletonBehaviour::OnWake();
  // A duplicate stops here and records nothing.
  if (IsDuplicate()) return;
  AfterPurscase();
}

void CarPerformance::AfterPurscase() {
  float* targets[] = {&FLTarget, &FRTarget, &RLTarget, &RRTarget};
  for (size_t i = 0; i < 4; ++i) {
    if (wheels[i]) *targets[i] = wheels[i]->suspensionSpring.targetPosition;
  }
  // The camber to go back to is taken from the rear-left spring, as the bench always has.
  tempCamber = RLTarget;
}

// The numbers index wheels, which run front left, front right, rear left, rear right.
void CarPerformance::SetTargets(int first, int second, float target) {
  for (const int i : {first, second}) {
    if (wheels[static_cast<size_t>(i)]) wheels[static_cast<size_t>(i)]->suspensionSpring.targetPosition = target;
  }
}

void CarPerformance::FrontSuspensionLevel(float target) { SetTargets(0, 1, target); }
void CarPerformance::RearSuspensionLevel(float target) { SetTargets(2, 3, target); }

void CarPerformance::ReturnFrontSuspension() {
  if (wheels[0]) wheels[0]->suspensionSpring.targetPosition = FLTarget;
  if (wheels[1]) wheels[1]->suspensionSpring.targetPosition = FRTarget;
}

void CarPerformance::ReturnRearSuspension() {
  if (wheels[2]) wheels[2]->suspensionSpring.targetPosition = RLTarget;
  if (wheels[3]) wheels[3]->suspensionSpring.targetPosition = RRTarget;
}

void CarPerformance::ChangeCamber(float camber) {
  for (const Ref<KVD_WheelCollider>& wheel : kvdWheels) {
    if (wheel) wheel->camber = camber;
  }
}

void CarPerformance::ChangeSpacer(float camber) { ChangeCamber(camber); }
void CarPerformance::ReturnCamber() { ChangeCamber(tempCamber); }
void CarPerformance::ReturnSpacer() { ChangeCamber(tempCamber); }

void CarPerformance::PowerLevel(int stage) {
  if (!carController || stage < 1 || stage > 3) return;
  // Stages 1 to 3 give 1.03, 1.06 and 1.09. A top speed of 240.7 at stage 2 is first cut to 240
  // and becomes 254.4.
  const float factor = 1 + 0.03f * static_cast<float>(stage);
  carController->maxspeed = std::trunc(carController->maxspeed) * factor;
  carController->engineTorque = factor * std::trunc(carController->engineTorque);
}

void CarPerformance::BrakeLevel(int stage) {
  if (!carController || stage < 1 || stage > 3) return;
  static constexpr float kShare[] = {0.03f, 0.05f, 0.07f};
  // The added share is cut to a whole number: 2510.5 at stage 2 gives 5% of 2510, or 125.5, so 125
  // is added.
  carController->brakeTorque += std::trunc(std::trunc(carController->brakeTorque) * kShare[stage - 1]);
}

void CarPerformance::SteeringRouter(float level) {
  if (!carController) return;
  // Only the exact values 1, 2 and 3 have an effect; a level of 1.5 changes nothing.
  if (level == 1) carController->steerHelperLinearVelStrength = SteeringUpgradeS1;
  if (level == 2) carController->steerHelperLinearVelStrength = SteeringUpgradeS2;
  if (level == 3) carController->steerHelperLinearVelStrength = SteeringUpgradeS3;
}

}  // namespace zt
