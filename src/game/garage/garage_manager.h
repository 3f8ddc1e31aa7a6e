#pragma once

#include <string>

#include "engine/base/event.h"
#include "game/core/singleton.h"

namespace zt {

class CarInfoUIManager;
class CarUI;
class GarageStoreManager;
class MenuCarShowcase;

/// The garage's manager: the shown car and the orbit camera enabled last, on which pinch zoom acts. It spawns the
/// car a list button asks for on the stand and tells the panels, the store and the lists about it.
class GarageManager : public SingletonBehaviour<GarageManager> {
 public:
  /// The car shown now.
  Ref<SceneObject> currentCar;
  /// The orbit camera enabled last.
  Ref<SceneObject> currentCamera;

  /// The stand the cars are shown on.
  Ref<MenuCarShowcase> showcase;
  Ref<CarInfoUIManager> carInfoUIManager;
  Ref<GarageStoreManager> garageStoreManager;
  Ref<CarUI> carUIManager;
  /// The list button of the shown car, and that of the current car.
  Ref<SceneObject> currentButton;
  Ref<SceneObject> garageCurrentCar;
  /// Position of the shown car in the catalogue; whether the player owns it.
  int selectCarIndex = 0;
  bool carBuyed = false;

  /// Raised after a car was put on the stand.
  static inline Event<> carSpawned;
  /// Raised with false while a purchase is being decided (list buttons stop taking clicks), true after.
  static inline Event<bool> buyCar;
  /// Raised when the current car or the shown car changes: what changed and the car's catalogue position.
  static inline Event<std::string, int> carChanged;

  /// Puts the car at catalogue position `index` on the stand, with `button` its list button.
  void SpawnCar(int index, Ref<SceneObject> button = {});
  void CarChanged(const std::string& what, int index);
  /// The id of the shown car.
  std::string ShownCarId() const;
};

}  // namespace zt
