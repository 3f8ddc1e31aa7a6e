#pragma once

#include <string>

#include "engine/base/event.h"
#include "game/core/singleton.h"

namespace zt {

class CarInfoUIManager;
class CarUI;
class GarageStoreManager;
class MenuCarShowcase;
class Routine;
class SceneObject;

/// The garage's manager: the shown car and the orbit camera enabled last, on which pinch zoom acts. It spawns the
/// car a list button asks for on the stand and tells the panels, the store and the lists about it.
class GarageManager : public SingletonBehaviour<GarageManager> {
 public:
  /// The car shown now.
  Ref<SceneObject> currentCar;
  /// The orbit camera enabled last.
  Ref<SceneObject> currentCamera;

  /// The stand the cars are shown on: the garage's, and the showroom's while the list is there.
  Ref<MenuCarShowcase> showcase;
  Ref<MenuCarShowcase> allCarsShowcase;
  Ref<CarInfoUIManager> carInfoUIManager;
  Ref<GarageStoreManager> garageStoreManager;
  Ref<CarUI> carUIManager;
  /// Where the workshop shows the truck's trailer; under the workshop's floor, active while the workshop is.
  Ref<SceneObject> workshopTarget;
  /// The list button of the shown car, and that of the current car.
  Ref<SceneObject> currentButton;
  Ref<SceneObject> garageCurrentCar;
  /// Position of the shown car in the catalogue; whether the player owns it.
  int selectCarIndex = 0;
  bool carBuyed = false;
  /// Until the first showing of the current car, which applies the club-car rule.
  bool _isFirst = true;

  /// Raised as a car is asked for, before the old one goes.
  static inline Event<> carUI;
  /// Raised after a car was put on the stand.
  static inline Event<> carSpawned;
  /// A car became a favourite (true) or stopped being one (false).
  static inline Event<bool, std::string> favoriteCarAction;
  /// Raised with false while a purchase is being decided (list buttons stop taking clicks), true after.
  static inline Event<bool> buyCar;
  /// Raised with false by a pressed car button: no list button takes clicks until the car has spawned.
  static inline Event<bool> carButtonClicked;
  /// Raised when the current car or the shown car changes: what changed and the car's catalogue position.
  static inline Event<std::string, int> carChanged;

  /// The showroom scene, loaded on top of the garage.
  static constexpr const char* kAllCarsScene = "AllCars";

  /// Puts the car at catalogue position `index` on the stand, with `button` its list button. Outside the main menu
  /// the fade covers the stand first, unless the lists asked to skip it.
  void SpawnCar(int index, Ref<SceneObject> button = {});
  /// The same by id, also for a car that the catalogue does not sell.
  void SpawnCarId(const std::string& carId, Ref<SceneObject> button = {});
  void ShowCar(const std::string& carId, Ref<SceneObject> button = {});
  /// True shows the current car (the first time, a club car without a club membership gives way to "m1"); false
  /// shows `carId`.
  void FirstCarSpawn(bool carBuyed, const std::string& carId);
  /// Loads the showroom on top of the garage once, and takes its stand.
  Routine LoadAllCars();
  void UnLoadAllCars();
  /// The stand that the list's platform shows cars on.
  Ref<MenuCarShowcase> ActiveShowcase() const;
  void CarChanged(const std::string& what, int index);
  /// Tells the lists and panels about the car on the stand, as a spawn does.
  void AnnounceShownCar();
  // Developer operations, reached from the developer console: they write the profile directly.
  int layerInt = 0;  ///< The layer `FindLayer` looks for.
  void SetCash(int cash);
  void DatabaseCash(int cash);
  void SetRankPoint(int point);
  /// `count` consecutive day numbers ending with 737940 (at least that one).
  void SetDailyRewardCounterToDatabase(int count);
  /// Owns the car with a new default record, drives it and uploads the profile.
  void AddCar(const std::string& carName);
  void AddCarr();
  void RemoveDatabase();
  void GetCars() const;
  void LoadCars() const;
  void FindLayer() const;
  void Location();

  /// The id of the shown car; the catalogue's car at `selectCarIndex` before the first spawn.
  bool HasShownCar() const { return !shownCarId_.empty(); }
  std::string ShownCarId() const;

 protected:
  void OnWake() override;

 private:
  Routine CarSpawn(std::string carId, Ref<SceneObject> button);
  void PutOnStand(const std::string& carId, Ref<SceneObject> button);
  /// A car for sale shines on its stand: nearly mirror-smooth, barely metallic.
  static void ShowroomFinish(SceneObject& car);
  std::string shownCarId_;
};

}  // namespace zt
