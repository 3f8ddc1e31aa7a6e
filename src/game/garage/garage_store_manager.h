#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class CarPurchaseAnimationController;
class CarPurchasePanelInfo;
class SceneObject;

/// Sells the car on the stand for cash or gold: records it as owned with a new customization record, makes it the
/// current car, saves, reports the purchase and refreshes the car lists.
class GarageStoreManager : public Component {
 public:
  Ref<SceneObject> car;
  std::string carName;
  /// The car being bought, fixed when the buy button is pressed.
  std::string buyCarName;
  int selectIndex = 0;
  /// Shown when the balance is too low.
  Ref<SceneObject> notEnoughMoney;
  Ref<CarPurchasePanelInfo> purchasePanel;
  /// Finishes each purchase and celebrates it.
  Ref<CarPurchaseAnimationController> carPurchasedAnim;
  /// Owned cars per category, rebuilt after each purchase.
  std::map<std::string, int> buyedCarCategoryInfo;

  void CarSpawned();
  /// The information panel's buy button: asks for confirmation.
  void BuyCarButton();
  /// The confirmed purchase.
  void BuyCar();
  /// Lets the car-list buttons take clicks (true) or not.
  void CarBuyAction(bool state);
  /// Finishes a purchase: the lists, the panel and the stand learn the car is owned.
  void CarBuyed();
  void GameMissionControlForCar();
  /// The paint a bought car keeps: the shown car's factory body colour at HSV value 0.5 at most, as r, g, b, 1 and
  /// finish 0; none when the factory colour is no brighter than that.
  std::optional<std::vector<float>> ColorSet5() const;
  /// The same for the rims.
  std::optional<std::vector<float>> JantColorSet5() const;
  /// Developer tool: logs how many cars are owned, then each id.
  void GetCar() const;
  /// True when the object on the stand is the car the garage selected.
  bool CarBuyProtect() const;

  /// Gives each newly owned car of `carList` a default customization record; existing records stay.
  static void AddCarCustomizationInfo(const std::vector<std::string>& carList);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
