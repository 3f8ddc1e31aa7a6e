#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class FuelStation;
class OVFillFuelUI;
class OVFuelMonitor;

enum class OVFuelState {
  EmptyFuel,
  FullFuel,
  FuelStationEnter,
  FuelStationExit,
  SpawnCar,
  FuelStationSpawnCar,
  StartCar,
  StopCar
};
enum class OVFillFuelType { Gold, Cash, WatchAD };

/// The own car's tank, in seconds of driving: it drains while the car moves and stops the car when it is empty.
/// The scene's fuel pieces talk through its two events.
class OVFuel : public Component {
 public:
  static inline Event<OVFillFuelType> fillFuel;
  static inline Event<OVFuelState> FuelState;
  static Ref<OVFuel> Instance();

  Ref<FuelStation> fuelStation;  ///< The city's stations; found when not given.
  Ref<OVFillFuelUI> fuelUI;
  Ref<OVFuelMonitor> fuelMonitor;
  float time = 10;  ///< Capacity, s of driving.
  float currentTime = 0;
  float lerpValue = 1;       ///< `currentTime` / `time`.
  float carMinSpeed = 0.1f;  ///< km/h; the car drains fuel only faster than this.
  bool isActive = false;     ///< Consumption runs.
  Ref<KVD_CarControllerV3> myCar;

  float LerpValue() const { return lerpValue; }
  bool IsActive() const { return isActive; }

  void StartFuel();
  void StopFuel();
  void FillFuel(OVFillFuelType type);

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void OnFuelState(OVFuelState state);
};

}  // namespace zt
