#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/online/freeroam/online_car_select_system.h"

namespace zt {

class OnlineCarShopUISystem;
class Routine;
class Text;

/// What one car sells for.
struct OnlineCarShopCarInfo {
  std::string carName;
  int carSellPrice = 0;  ///< Paid to the player.
  int carDefaultSellPrice = 0;
  int carBuyPrice = 0;  ///< The catalogue price it is taken from.
  bool isGold = false;  ///< Both prices in gold; else cash.

  OnlineCarShopCarInfo() = default;
  OnlineCarShopCarInfo(std::string name, int buyPrice, int sellPrice, int defaultSellPrice, bool gold)
      : carName(std::move(name)), carSellPrice(sellPrice), carDefaultSellPrice(sellPrice), carBuyPrice(buyPrice),
        isGold(gold) {
    (void)defaultSellPrice;
  }
};

/// The rules of the city's car sale point: which cars may be sold and for how much, the backend's consent
/// ("CAR_SALES_POINT"), the profile's changes, and the respawn in the starter car when the driven car was sold.
class OnlineCarShopSystem : public Component {
 public:
  static constexpr const char* kStarterCar = "m1";
  static constexpr int kHistoryPerCar = 5;  ///< Sale records kept per car, the oldest dropped first.

  Ref<OnlineCarShopUISystem> uiSystem;
  OrderedMap<std::string, Ref<SceneObject>> shopNPCObject;  ///< The shop character of each city scene.
  std::string selectedCarName;
  std::string changeCarName, tempCarName;
  Vec3 tempCarPosition{};
  Vec3 tempCarRotation{};  ///< Euler angles.
  Ref<KVD_MobileButtons> kvdMobileButton;
  Ref<AmbulanceDoorSystem> ambulanceDoorSystem;
  Ref<CabrioController> cabrioController;
  Ref<SceneObject> startCarButton, stopCarButton;

  /// A quarter of the catalogue price, a third when any upgrade is at level 3; gold when the car has a gold price.
  static OnlineCarShopCarInfo GetCarInfo(const std::string& carName);
  static bool CanBeSold(const std::string& carName);
  /// Asks the backend; the sale happens on its consent. `button` is the list's button of the car, taken out then.
  void SellCar(const std::string& carName, Ref<Button> button = {});
  /// Sends the sale request of `carName`; its reply sells that car and takes out that button.
  void SellFromServer(const std::string& carName, Ref<Button> button);
  void ChangeCar() { ChangeCar(kStarterCar); }
  void ChangeCar(const std::string& car);
  void Test() const;

  /// The profile's side of an accepted sale of `carName`; false when the car can no longer be sold, as when an
  /// earlier request sold it already.
  bool Sell(const std::string& carName, const Ref<Button>& button);

 protected:
  void OnStart() override;

 private:
  static Routine StartChangeCar(Ref<OnlineCarShopSystem> self);
};

/// The sale screen: the owned cars, the chosen car's price or why it can't be sold, the sell button.
class OnlineCarShopUISystem : public Component {
 public:
  bool isLoadedUI = false;
  Ref<OnlineCarShopSystem> carShopSystem;
  OnlineCarList list;
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> sellCarCanvas, kvdCanvas, multiplayerCanvas, carSellButtonPanel;
  Ref<Button> selectedButton;
  std::string selectedCarName;
  Ref<SceneObject> startCarText, eventCarText, packageCarText, notSellCarText;
  Ref<Text> priceText;
  Ref<SceneObject> goldIcon, cashIcon;
  Color goldColor, cashColor;

  void CreateCarUI();
  void CanvasControl(bool state);
  void SellCar();
  /// Takes a sold car's button out of the list.
  void RemoveCarInUI(const Ref<Button>& button);
  void WaitingPanel(bool state);
  void CarSelectButton(Ref<Button> button, const std::string& carName);
  void ButtonPriceControl();

 private:
  static Routine WaitingPanelRoutine(Ref<OnlineCarShopUISystem> self, bool state);
  static Routine CreateCarUIDelay(Ref<OnlineCarShopUISystem> self);
  void HideNotices();
};

/// The zone in front of the sale point's character.
class OnlineCarShopTriggerControl : public StopZone {
 public:
  Ref<OnlineCarShopUISystem> carShopUISystem;

 protected:
  void Open() override;
};

}  // namespace zt
