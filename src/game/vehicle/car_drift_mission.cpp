/*
 * Turns the first contact or trigger entry while armed into one crash report to the drift mission
 * system, then disarms, even without a system.
 */
#include "game/vehicle/car_drift_mission.h"

#include "game/missions/drift/driver_drift_mission_system.h"

namespace zt {

void CarDriftMission::OnTriggerEnter(Collider& /*other*/) { Crash(); }

void CarDriftMission::OnCollisionEnter(const Collision& /*collision*/) { Crash(); }

void CarDriftMission::Crash() {
  if (isPause) return;
  if (const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance()) drift->CarCrash();
  isPause = true;
}

}  // namespace zt
