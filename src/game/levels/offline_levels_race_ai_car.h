#pragma once

#include "engine/base/ref.h"
#include "game/vehicle/kvd_ai_car_controller.h"

namespace zt {

class KVD_CarControllerV3;
class NavigationAgent;

/// The racing levels' opponent: follows its waypoints along the road graph through a navigation agent held at its
/// front axle, with a firmer steering gain than the general driver and hard braking into sharp steering.
class OfflineLevelsRaceAICar : public KVD_AICarController {
 public:
  Ref<NavigationAgent> navigator;
  float steerInputMin = -1;  ///< Bounds of the steering before the gain.
  float steerInputMax = 1;
  float steerEPS = 2;  ///< Steering gain.
  Ref<KVD_CarControllerV3> kvdCar;
  bool isChangeSteering = false;  ///< Gives the car the two steering helper strengths below.
  float steerHelperAngularVelStrength = 1.5f;
  float steerHelperLinearVelStrength = 1.5f;
  bool averageSpeedState = true;  ///< Cleared at each completed lap.

 protected:
  void OnWake() override;
  void OnUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void Navigation() override;
  void Resetting() override;
};

}  // namespace zt
