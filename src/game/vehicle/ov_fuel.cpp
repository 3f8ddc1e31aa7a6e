/*
 * Counts down seconds of driving and announces the changes as events. SpawnCar starts a full tank,
 * station enter and exit pause and resume the countdown, and FillFuel refills it.
 */
#include "game/vehicle/ov_fuel.h"
#include "game/online/net/local_car.h"

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/vehicle/fuel_station.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

Ref<OVFuel> OVFuel::Instance() { return FindComponent<OVFuel>(Inactive::Include); }

void OVFuel::OnWake() {
  // A second tank destroys itself before it subscribes, so events are handled once.
  if (Instance().Get() != this) {
    Object().Destroy();
    return;
  }
  fillFuel.Add(this, &OVFuel::FillFuel);
  FuelState.Add(this, &OVFuel::OnFuelState);
}

void OVFuel::OnFuelState(OVFuelState state) {
  if (state == OVFuelState::FuelStationEnter) isActive = false;
  if (state == OVFuelState::FuelStationExit) isActive = true;
  if (state == OVFuelState::SpawnCar) StartFuel();
}

void OVFuel::StartFuel() {
  if (!myCar) {
    myCar = local_car::Controller();
  }
  if (!fuelStation) fuelStation = FindComponent<FuelStation>();
  isActive = true;
  currentTime = time;
  lerpValue = 1;
}

void OVFuel::StopFuel() {
  // Cleared before the event goes out, so listeners see consumption stopped and OnUpdate cannot
  // announce the empty tank again next frame.
  isActive = false;
  FuelState.Raise(OVFuelState::EmptyFuel);
}

void OVFuel::FillFuel(OVFillFuelType /*type*/) {
  // The tank is full before the events are raised, so listeners read the new level.
  currentTime = time;
  lerpValue = 1;
  isActive = true;
  FuelState.Raise(OVFuelState::FuelStationSpawnCar);
  // The station starts a car it puts at a spot; a scene without stations restarts it where it stands, so that a
  // paid refill never leaves it frozen.
  if (!fuelStation) FuelState.Raise(OVFuelState::StartCar);
}

void OVFuel::OnUpdate() {
  if (!isActive) return;
  if (myCar && myCar->speed > carMinSpeed) currentTime -= Clock::DeltaTime();
  // With a capacity of 10 and 4 s left this gives 0.4.
  lerpValue = time > 0 ? currentTime / time : 0;
  if (currentTime < 0) {
    currentTime = 0;
    lerpValue = 0;
    StopFuel();
  }
}

}  // namespace zt
