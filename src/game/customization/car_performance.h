#pragma once

#include <array>

#include "engine/base/ref.h"
#include "game/core/singleton.h"

namespace zt {

class KVD_CarControllerV3;
class KVD_WheelCollider;
class WheelCollider;

/// A plain tuning bench for one car: suspension heights, camber, power, brakes and steering help, set from controls
/// and put back to what they were at the start or at the last purchase. Power and brake stages compound.
class CarPerformance : public SingletonBehaviour<CarPerformance> {
 public:
  Ref<KVD_CarControllerV3> carController;
  /// Front left, front right, rear left, rear right.
  std::array<Ref<WheelCollider>, 4> wheels;
  std::array<Ref<KVD_WheelCollider>, 4> kvdWheels;
  /// The spring targets recorded, share of the suspension travel.
  float FLTarget = 0, FRTarget = 0, RLTarget = 0, RRTarget = 0;
  float tempCamber = 0;
  float SteeringUpgradeS1 = 0.45f, SteeringUpgradeS2 = 0.63f, SteeringUpgradeS3 = 0.81f;

  void AfterPurscase();
  void FrontSuspensionLevel(float target);
  void RearSuspensionLevel(float target);
  void ReturnFrontSuspension();
  void ReturnRearSuspension();
  /// Degrees on all four wheels.
  void ChangeCamber(float camber);
  void ChangeSpacer(float camber);
  void ReturnCamber();
  void ReturnSpacer();
  /// Stages 1 to 3: 3, 6 or 9 % more top speed and torque.
  void PowerLevel(int stage);
  /// Stages 1 to 3: 3, 5 or 7 % more brake torque.
  void BrakeLevel(int stage);
  void SteeringRouter(float level);

 protected:
  void OnWake() override;

 private:
  void SetTargets(int first, int second, float target);
};

}  // namespace zt
