#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class AmbulanceDoorSystem;
class Button;
class CabrioController;
class Collider;
class KVD_MobileButtons;
class Routine;
class SceneObject;
class Template;

/// Publishes the local player's properties for the current car ("data", "issub", "badgeId", "idnumber", "clanName",
/// "clanIcon", "clanColor", "carName"), so that the room dresses the next car as it should.
class OnlineCarSelectCustomProperties {
 public:
  static void SaveProperties();
};

/// The owned cars as a list of buttons, each with the car's picture and a selection marker: the car valet's and the
/// car sale's. Built once per screen, one car a frame.
struct OnlineCarList {
  Asset<Template> carUIPrefab;
  Ref<SceneObject> carUIParent;
  int carImageIndex = 0;     ///< Child of a button with the car's picture.
  int carSelectedIndex = 1;  ///< Child of a button with its selection marker.
  int carNameIndex = 2;      ///< Child of a button with the car's name.

  /// Makes the button of `carName` under `carUIParent`, named after the car, calling `onClick` with it.
  Ref<Button> Add(const std::string& carName, std::function<void(Ref<Button>, std::string)> onClick) const;
  void Mark(const Ref<Button>& button, bool selected) const;
};

/// The car valet: its screen lists the owned cars, and the change swaps the networked car for the chosen one at the
/// online garage's car stand, for everybody, while staying in the room.
class OnlineCarSelectSystem : public Component {
 public:
  static constexpr const char* logger = "<color=red> [OnlineCarSelectSystem] </color>";
  /// Raised after every completed change; the valet zones and the garage entrance then wait for the car to leave.
  static inline Event<> changedCar;

  OrderedMap<std::string, Ref<SceneObject>> triggerObjectForScene;  ///< The valet zone of each city scene.
  OrderedMap<std::string, Ref<SceneObject>> carPositionForScene;    ///< The valet spot of each city scene.
  std::string tempCarName;
  Vec3 tempCarPosition{};
  Vec3 tempCarRotation{};  ///< Euler angles.
  std::string selectedCarName;
  bool carUILoaded = false;
  OnlineCarList list;
  Ref<Button> selectedButton;
  Ref<SceneObject> carSelectButtonPanel;
  Ref<SceneObject> carSelectCanvas;
  Ref<SceneObject> kvdCanvas;
  Ref<SceneObject> multiplayerCanvas;
  Ref<SceneObject> waitingPanel;
  Ref<KVD_MobileButtons> kvdMobileButton;
  Ref<AmbulanceDoorSystem> ambulanceDoorSystem;
  Ref<CabrioController> cabrioController;
  bool isBusy = false;

  void CreateCarUI();
  void CanvasControl(bool state);
  void CarSelectButton(Ref<Button> button, const std::string& carName);
  void SelectCar();
  void GetCarName() {}
  /// Not empty and owned.
  static bool CarControl(const std::string& carName);

 protected:
  void OnStart() override;

 private:
  static Routine CreateCarUIDelay(Ref<OnlineCarSelectSystem> self);
  static Routine WaitingPanel(Ref<OnlineCarSelectSystem> self, bool state);
  static Routine StartChangeCar(Ref<OnlineCarSelectSystem> self);
};

/// A zone where the own car, standing still, opens a screen once per visit: the valet's, the garage's, the sale's.
class StopZone : public Component {
 public:
  bool isTrigger = true;  ///< Armed: the next stop opens the screen.

 protected:
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  /// The own car stopped in the armed zone.
  virtual void Open() = 0;
};

/// A valet zone of a city scene.
class OnlineCarSelectTriggerController : public StopZone {
 public:
  Ref<OnlineCarSelectSystem> carSelectSystem;

  void ChangedCar() { isTrigger = false; }

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void Open() override;
};

/// Hands a new own car to the driving screen: the siren button, the ambulance doors and the convertible roof.
void RefreshDrivingButtons(const Ref<KVD_MobileButtons>& buttons, const Ref<AmbulanceDoorSystem>& doors,
                           const Ref<CabrioController>& roof);

/// Replaces the local player's networked car with the car `carName` for everybody, at `position` and `rotation`, and,
/// with `releaseAssets`, waits until the old car's assets are released. The new car is the room's local car once it
/// returns; none when it could not be made.
Routine RespawnLocalCar(std::string carName, Vec3 position, Quat rotation, Ref<SceneObject>* made,
                        bool releaseAssets = true);

}  // namespace zt
