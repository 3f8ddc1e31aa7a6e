#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/customization/car_property.h"
#include "game/workshop/workshop_prices.h"

namespace zt {

class Button;
class CarCustomization;
class CarDecalPrefab;
class CarPerformanceUI;
class ColorPickController;
class SceneObject;
class SpecificationsTexts;
class Text;

/// One line of the workshop cart: a previewed change and its price.
class CartInfo : public Component {
 public:
  std::string specificName;
  std::string key;
  std::string cartName;
  bool isGold = false;
  float cartPrice = 0;
  Ref<Text> cartNameText;
  Ref<Text> priceText;
  Ref<SceneObject> goldImage;
  Ref<SceneObject> cashImage;
  /// Decal lines: the decal's position in the car's list.
  int decalCount = -1;
  bool isDecal = false;

  void ShowInfoInUI(const std::string& partKey, const CustomizationInfos& info);
  /// The line's remove button: reverts the change it stands for.
  void RemoveCart();
};

/// The upgrade kinds, in the order of the upgrade screen's tabs.
enum class UpgradeKind { Power = 0, Grip = 1, Brake = 2, Nitro = 3 };

/// The particles of an upgrade kind that the player holds.
int ParticlesHeld(UpgradeKind kind);

/// The workshop's cart: the edit copy of the shown car's record that every editor writes into, the priced lines of
/// what was changed, the purchase that pays for them all and commits the copy, and the upgrades bought one level at
/// a time. Leaving without buying reverts every line.
class CarCustomizationMarketManager : public SingletonBehaviour<CarCustomizationMarketManager> {
 public:
  /// Opens a confirmation of `gold` and `cash`, and of what else is used up (`also`, translated; "" for nothing);
  /// `yes` runs when the player agrees. Set by the screen that shows it; without one a purchase goes ahead at once.
  using Confirm = std::function<void(int gold, int cash, const std::string& also, std::function<void()> yes)>;

  int selectedCurrentJant = 0;
  int selectedCurrentRing = 0;
  int selectedCurrentHorn = 0;
  int selectedCurrentSpoiler = 0;
  int selectedCurrentRoof = 0;
  int selectedCurrentExhaust = 0;
  int selectedCurrentTrailer = 0;
  int selectedCurrentWrap = 0;

  Ref<Button> purchaseButton;
  /// Parent of the line objects.
  Ref<SceneObject> cartGrid;
  std::vector<Ref<CartInfo>> cartInfos;
  Ref<SceneObject> notEnoughMoneyPanel;
  Ref<SceneObject> notEnoughParticlePanel;
  int priceCash = 0;
  int priceGold = 0;
  Ref<Text> priceGoldText;
  Ref<Text> priceCashText;
  /// The edit copy of the shown car's record, and whose it is. Empty `carName`: no car to edit (not owned).
  CarProperty buyedCarProperty;
  std::string carName;
  Confirm confirm;
  /// The workshop's colour picker for the car's parts.
  Ref<ColorPickController> colorPickController;
  /// The picker of the neon's colour.
  Ref<ColorPickController> neonColorPickController;
  /// The finish choosers of body, rims, spoiler and exhaust; the car's part appliers follow them.
  Ref<SpecificationsTexts> specificationController;
  Ref<SpecificationsTexts> JantspecificationController;
  Ref<SpecificationsTexts> SpoilerspecificationController;
  Ref<SpecificationsTexts> ExhaustspecificationController;
  /// The part that the colour picker paints (`CustomColorTypes`); sliders set it before they write.
  int currenttypes = 0;
  /// The tuning screen, shown again after a suspension or camber line is taken out.
  Ref<CarPerformanceUI> carPerformanceUI;

  static inline Event<> upgradeLevel;
  /// False when a bought upgrade starts its animation, true when the upgrade screen ends it.
  Event<bool> animEvent;
  Event<> carCustomizationBuyedEvent;
  /// Raised with the number of lines whenever the totals are worked out again: after a line is added, re-priced or
  /// taken out.
  Event<int> cartChanged;
  bool isUpgrade = false;
  int upgradeCategory = -1;
  int upgradePowerLevel = 0;
  int upgradeGripLevel = 0;
  int upgradeBrakeLevel = 0;
  int upgradeNitroLevel = 0;
  std::string carCat;
  int carUpIndex = 0;
  /// The category of a car id ("SUPERSPORT", "SPORT", ...); set by the car catalogue's owner.
  static inline std::function<std::string(const std::string&)> carCategoryOf;

  /// The price keys whose line is re-priced when another part of the same kind is picked.
  static const std::vector<std::string>& CartTypes();

  /// The edit copy when the workshop is editing the car `carId`, else null.
  static CarProperty* EditCopyFor(const std::string& carId);
  /// Changes the stored record of `carId` and saves, when the player owns that car. False when there is none.
  static bool StoreNow(const std::string& carId, const std::function<void(CarProperty&)>& change);

  /// Takes a fresh edit copy of the shown car's stored record; a car without one gets no copy.
  void LoadCarProperties();
  /// The customization of the car being edited, if it is shown.
  CarCustomization* EditedCar() const;

  void AddCart(const std::string& key);
  /// A line of its own for one placed decal, at the decal's own price (0 for a club decal).
  void AddCartForDecal(const std::string& key, int price, bool isGold, bool isClub, int decalCount,
                       const std::string& decalName);
  /// Takes the unbought decal at `decalCount` off the car, out of the edit copy, the list and the cart.
  void RemoveCartForDecal(const std::string& key, int decalCount);
  /// The decal line of a decal, if there is one.
  Ref<CartInfo> FindDecalLine(int decalCount) const;
  bool FindCart(const std::string& key) const;
  Ref<CartInfo> FindCartByName(const std::string& key) const;
  CustomizationInfos FindCartInfoByName(const std::string& key) const;
  void UpdatePrice();
  void UpdatePriceUI();
  /// Removes a line and reverts its change on the car and in the edit copy.
  void RemoveCart(const std::string& key, CartInfo& line);
  /// Removes the line of `key` and reverts nothing (the player went back to what the car has).
  void RemoveCartforTools(const std::string& key);
  /// Reverts every line: leaving the workshop without buying.
  void RemoveAllCart();

  void PurchaseConfirmPanel();
  /// Pays for the cart and commits the edit copy. False when refused (nothing is charged or changed then).
  bool Purchase();
  /// Commits without charging. With `isUpgrade` only the four upgrade levels are written, into the stored and the
  /// live record; everything else stays unbought.
  bool Save(bool isUpgrade);

  void CheckCarCategory();
  /// Highest level of a kind for the current car.
  int CapOf(UpgradeKind kind) const;
  static int MaxLevel(UpgradeKind kind) { return kind == UpgradeKind::Nitro ? 3 : 5; }
  static int StoredLevel(UpgradeKind kind, const std::string& carId);
  /// The price row of a level of a kind, if it has one.
  static const CustomizationInfos* LevelPrice(UpgradeKind kind, int level);
  void UpgradeConfirmPanel(UpgradeKind kind, int level);
  /// Buys one level of `kind`: the stored level plus one, within the cap, paid in money and, from level 3 on, in
  /// the kind's particles. False when refused.
  bool Upgrade(UpgradeKind kind);

 protected:
  void OnWake() override;
  void OnUpdate() override;

 private:
  void DestroyLine(CartInfo& line);
  SceneObject& NewLine();
};

/// Puts back what a cart line changed, on the car and in the edit copy.
class CarCustomizationRemove {
 public:
  static void RemovePart(CarCustomizationMarketManager& market, const std::string& key);
  /// Decal objects spawned in the workshop and not bought yet.
  static void AddDecalList(Ref<CarDecalPrefab> projector);
  static const std::vector<Ref<CarDecalPrefab>>& DecalList() { return decalList_; }
  /// Removes the unbought decal at `decalCount`: its objects, its edit-copy entry, its list row and its cart line.
  static void RemovePartForDecal(CarCustomizationMarketManager& market, int decalCount);
  /// Takes every unbought decal object off the car (leaving without buying).
  static void RemoveAllDecals();
  /// Forgets the unbought decals (they were bought).
  static void ClearDecalList() { decalList_.clear(); }

 private:
  static inline std::vector<Ref<CarDecalPrefab>> decalList_;
};

/// "1,234,567": the amount with group separators, "0" for nothing.
std::string FormatCartAmount(int amount);

}  // namespace zt
