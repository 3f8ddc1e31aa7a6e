#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;

/// A cost label: the currency's icon and colour and the amount that a purchase takes, written " -22,000".
class GenerateCostOfItem : public Component {
 public:
  Ref<SceneObject> Cost;  ///< The row of icon and amount.
  Ref<SceneObject> goldIcon;
  Ref<SceneObject> cashIcon;
  Ref<Text> valueOfItem;
  Color goldColor = colors::kYellow;
  Color cashColor = colors::kGreen;

  /// The car on the garage's stand, at the price and in the currency of its information panel.
  void SHowWithCost();
  /// The profile icon chosen in its shop.
  void SHowWithCostForProfileIcon();
  /// Fuel is paid in gold; the amount is the one the label already shows.
  void SHowCostForFuel();
  /// A booster, in gold, as a plain whole number.
  void ShowCostForBooster(int price);

 private:
  void ShowCurrency(bool isGold);
  void ShowGrouped(bool isGold, double price);
};

}  // namespace zt
