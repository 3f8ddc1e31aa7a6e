#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class Image;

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
class OVFuel : public Component {
 public:
  static inline Event<OVFillFuelType> fillFuel;
  static inline Event<OVFuelState> FuelState;
  static Ref<OVFuel> Instance();

  float time = 10;  ///< Capacity, s.
  float currentTime = 0;
  float lerpValue = 1;
  float carMinSpeed = 0.1f;  ///< km/h.
  bool isActive = false;
  Ref<KVD_CarControllerV3> myCar;
  Ref<Image> fuelImage;  ///< The gauge, filled over 37% to 94% of its range.
  Color normalColor = colors::kWhite;
  Color warningColor = colors::kYellow;

  void StartFuel();
  void StopFuel();
  void FillFuel(OVFillFuelType type);

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void OnLateUpdate() override;
  void OnFuelState(OVFuelState state);
};

}  // namespace zt
