#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class CarCustomization;
class CarCustomizationTools;
class SceneObject;
class Text;

/// The truck's trailer shop in the garage: one slot per trailer with its price tag and selection mark. Choosing a
/// slot shows the trailer on the truck, attached at once when owned and as a preview otherwise; the buy button sells
/// the previewed one for cash or gold. Slot k stands for trailer k - 1; slot 0 for none.
class TrailerBuySystem : public Component {
 public:
  static constexpr const char* kTruck = "truck";

  Ref<CarCustomizationTools> _carCustomizationTools;
  Ref<CarCustomization> _carCustomization;
  std::vector<Ref<SceneObject>> sL;  ///< Selection mark per slot.
  std::vector<Ref<SceneObject>> pL;  ///< Price tag per slot, shown while the trailer is not owned.
  std::vector<bool> sPB;             ///< Per slot: the price is in gold.
  std::vector<int> pricaT;           ///< Per slot: the price.
  int selected = -1;
  Ref<SceneObject> BuyPanel;
  Ref<SceneObject> NoBuy;
  Ref<SceneObject> BuyButton;
  Ref<Text> pricePanelText;
  bool pD = false;
  int priceD = 0;
  /// The shop's opener, shown only while the truck is on the stand.
  Ref<SceneObject> opener;

  /// Refreshes the tags and marks for the car on the stand.
  void ManEnable();
  void TrailerDegis(int traNo);
  /// The buy button.
  void PriceControl();
  /// The buy panel's confirmation.
  void TrailerAl();
  void GoDef();
  void SlPl();
  /// Closing the shop: a previewed trailer that was not bought goes, and the stored one is back on.
  void DropPreview();

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  bool TakeTools();
  bool Owns(int trailer) const;
};

}  // namespace zt
