/*
 * Runs the workshop's cart and the level upgrades for one car. LoadCarProperties copies the
 * current car's record into buyedCarProperty, edits collect in that copy, and Purchase charges the
 * cart's totals and stores the copy. AddCart and UpdatePrice keep the lines and totals; taking a
 * line out runs the revert registered under its key in CarCustomizationRemove. Upgrade goes round
 * the cart: it charges at once and stores just the levels. Purchase, Save and Upgrade refuse when
 * carName is empty or not the current car, and take the copy again.
 */
#include "game/workshop/car_customization_market_manager.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_material.h"
#include "game/customization/car_customization_performance.h"
#include "game/customization/car_customization_tools.h"
#include "game/customization/car_performance_ui.h"
#include "game/customization/decals/car_decal_controller.h"
#include "game/customization/decals/car_decal_prefab.h"
#include "game/customization/decals/car_decal_ui_info.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/garage/garage_manager.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/progression/gifts/workshop_item_gifter.h"
#include "game/ui/widgets/price_text.h"
#include "game/workshop/workshop_screen.h"

namespace zt {

namespace {

/// A bought paint counts for the paint missions: every paint, and each car painted for the first time.
void PaintMissions(Database& db, const std::string& carName) {
  // Called by Purchase before its saves, so the mission progress and the list of painted cars are
  // written along with the bought record.
  Ref<GameMissionManager> missions = GameMissionManager::Instance();
  if (!missions) return;
  missions->ChangeMissionCurrentValue(GameMissionKeyList::Paint1Car, 1, false);
  Database::Strings painted = db.PurchasedCarColors();
  // The list holds car names, not colours. Painting one car three times adds 3 to the first
  // mission and 1 to the second.
  if (std::find(painted.begin(), painted.end(), carName) != painted.end()) return;
  painted.push_back(carName);
  db.SetPurchasedCarColors(painted);
  missions->ChangeMissionCurrentValue(GameMissionKeyList::PaintDifferent5Car, 1, false);
}

const char* const kLineTemplate = "Prefabs/Workshop/PartPanel";

/// The numbered kinds, with the part number the price lookup reads for each.
int CarCustomizationMarketManager::*SelectedOf(const std::string& key) {
  // A pointer to the member, not its value, so FindCartInfoByName can read the number at the
  // moment it prices the line. Null tells it that the key is priced from its row alone.
  if (key == "CarJant") return &CarCustomizationMarketManager::selectedCurrentJant;
  if (key == "CarRing") return &CarCustomizationMarketManager::selectedCurrentRing;
  if (key == "CarHorn") return &CarCustomizationMarketManager::selectedCurrentHorn;
  if (key == "CarSpoiler") return &CarCustomizationMarketManager::selectedCurrentSpoiler;
  if (key == "CarWrap") return &CarCustomizationMarketManager::selectedCurrentWrap;
  if (key == "CarRoof") return &CarCustomizationMarketManager::selectedCurrentRoof;
  if (key == "CarExhaust") return &CarCustomizationMarketManager::selectedCurrentExhaust;
  return nullptr;
}

// The kinds that cost a subscriber nothing. Roof and exhaust have numbers like the others, but
// keep their price.
bool ClubPricesZero(const std::string& key) {
  return key == "CarJant" || key == "CarRing" || key == "CarHorn" || key == "CarSpoiler" || key == "CarWrap" ||
         key == "CarBodyColor";
}

// LevelPrice puts the level behind this prefix to get the row's key: power at level 3 reads
// "CarPowerLevel3".
const char* LevelRowPrefix(UpgradeKind kind) {
  switch (kind) {
    case UpgradeKind::Power:
      return "CarPowerLevel";
    case UpgradeKind::Grip:
      return "CarGripLevel";
    case UpgradeKind::Brake:
      return "CarBrakeLevel";
    case UpgradeKind::Nitro:
      return "CarNitroLevel";
  }
  return "";
}

// One pointer serves several records: Save uses it to copy the same level from the edit copy to
// the stored record and to the shown car's.
int CarProperty::*LevelField(UpgradeKind kind) {
  switch (kind) {
    case UpgradeKind::Power:
      return &CarProperty::carCurrentPowerLvl;
    case UpgradeKind::Grip:
      return &CarProperty::carCurrentGripLvl;
    case UpgradeKind::Brake:
      return &CarProperty::carCurrentBrakeLvl;
    case UpgradeKind::Nitro:
      return &CarProperty::carCurrentNitroLvl;
  }
  return &CarProperty::carCurrentPowerLvl;
}

// Takes the new total, not a difference; Upgrade subtracts the cost before it calls.
void SetParticles(UpgradeKind kind, int value) {
  Database& db = Database::Instance();
  switch (kind) {
    case UpgradeKind::Power:
      db.SetCarPowerParticle(value);
      break;
    case UpgradeKind::Grip:
      db.SetCarGripParticle(value);
      break;
    case UpgradeKind::Brake:
      db.SetCarBrakeParticle(value);
      break;
    case UpgradeKind::Nitro:
      db.SetCarNitroParticle(value);
      break;
  }
}

/// The tuning lines: the stored value goes back on the car and into the edit copy.
bool RevertTuning(CarCustomizationMarketManager& market, CarCustomization* car, const std::string& key) {
  using Revert = void (CarCustomizationPerformance::*)();
  static const std::map<std::string, Revert> reverts = {
      {"CarFrontSuspension", &CarCustomizationPerformance::DefaultFrontSuspension},
      {"CarRearSuspension", &CarCustomizationPerformance::DefaultRearSuspension},
      {"CarCamber", &CarCustomizationPerformance::DefaultCamber},
      {"CarSpacerFront", &CarCustomizationPerformance::DefaultSpacerFront},
      {"CarSpacerRear", &CarCustomizationPerformance::DefaultSpacerRear},
      {"CarJantSize", &CarCustomizationPerformance::DefaultJantSize}};
  const auto found = reverts.find(key);
  if (found == reverts.end()) return false;
  // A tuning key counts as handled even with no car to put back, so RemovePart does not log it as
  // unknown.
  if (car && car->carPerformance) {
    (car->carPerformance.Get()->*found->second)();
    // These three have values on the tuning panel, which must be read again after the car has
    // changed.
    if (key == "CarFrontSuspension" || key == "CarRearSuspension" || key == "CarCamber") {
      if (market.carPerformanceUI) market.carPerformanceUI->GetSuspensionValue();
    }
  }
  return true;
}

}  // namespace

int ParticlesHeld(UpgradeKind kind) {
  const Database& db = Database::Instance();
  switch (kind) {
    case UpgradeKind::Power:
      return db.CarPowerParticle();
    case UpgradeKind::Grip:
      return db.CarGripParticle();
    case UpgradeKind::Brake:
      return db.CarBrakeParticle();
    case UpgradeKind::Nitro:
      return db.CarNitroParticle();
  }
  return 0;
}

std::string FormatCartAmount(int amount) { return FormatPrice(amount); }

namespace {

/// What a cart line says to the player: the part and, for a numbered one, its number as the lists show it.
std::string LineText(const std::string& key, const std::string& specificName, const std::string& partName) {
  // The values are themselves keys for LanguageHandler, so a new entry here needs its translations
  // as well.
  static const std::map<std::string, std::string> names = {
      {"CarJant", "RIM"},
      {"CarRing", "RING"},
      {"CarHorn", "HORN"},
      {"CarSpoiler", "SPOILER"},
      {"CarRoof", "ROOF"},
      {"CarExhaust", "EXHAUST"},
      {"CarWrap", "WRAP"},
      {"CarTrailer", "TRAILER"},
      {"CarNeon", "NEON"},
      {"CarPlate", "PLATE"},
      {"CarPoliceLights", "POLICE LIGHTS"},
      {"CarBodyKit", "BODY KIT"},
      {"CarRearLightColor", "REAR LIGHTS"},
      {"CarBodyColor", "COLOUR"},
      {"CoatColor", "FINISH"},
      {"CarCaliberColor", "CALIPER COLOUR"},
      {"CarTireColor", "TYRE SMOKE"},
      {"CarLightColor", "HEADLIGHT COLOUR"},
      {"CarWindowColor", "WINDOW TINT"},
      {"CarJantColor", "RIM COLOUR"},
      {"JantCoatColor", "RIM FINISH"},
      {"CarSpoilerColor", "SPOILER COLOUR"},
      {"SpoilerCoatColor", "SPOILER FINISH"},
      {"CarRingColor", "RING COLOUR"},
      {"CarExhaustColor", "FLAME COLOUR"},
      {"CarJantSize", "RIM SIZE"},
  };
  if (key == "CoatColor") {
    // The body's finish line names the finish chosen, as the finish stepper shows it.
    if (const Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
      const auto& finishes = WorkshopScreen::kFinishNames;
      // An index outside the list shows the nearest finish: -1 gives the first, and one past the
      // end gives the last.
      const int chosen = std::clamp(market->buyedCarProperty.matIndex, 0, static_cast<int>(finishes.size()) - 1);
      return LanguageHandler::GetString(finishes[static_cast<size_t>(chosen)]);
    }
  }
  const auto found = names.find(key);
  // A key with no name of its own, such as a tuning line, is shown under the part name from its
  // price row.
  if (found == names.end()) return LanguageHandler::GetString(partName);
  const bool numbered = key != "CarBodyColor" && std::find(CarCustomizationMarketManager::CartTypes().begin(),
                                                           CarCustomizationMarketManager::CartTypes().end(),
                                                           key) != CarCustomizationMarketManager::CartTypes().end();
  const std::string name = LanguageHandler::GetString(found->second);
  if (!numbered || specificName.empty()) return name;
  // Parts are numbered from 0 in the data and from 1 on screen: a CarJant with specificName "4"
  // reads as the rim name followed by 5.
  return name + " " + std::to_string(std::atoi(specificName.c_str()) + 1);
}

}  // namespace

// Fills a new line and also re-prices an existing one, so it has to set each field and image again
// and can leave nothing from the part shown before.
void CartInfo::ShowInfoInUI(const std::string& partKey, const CustomizationInfos& info) {
  key = partKey;
  cartName = info.PartName;
  isGold = info.IsGold;
  cartPrice = static_cast<float>(info.Price);
  specificName = info.specificName;
  if (cartNameText) cartNameText->text = LineText(key, specificName, cartName);
  // A gift costs nothing, and its line still lets the cart be bought.
  if (WorkshopItemGifter::CheckIfExistsCart(partKey, specificName)) {
    // The zero goes into the field UpdatePrice adds up, not just into the text, so the gift is
    // left out of the total too.
    cartPrice = 0;
    if (priceText) priceText->text = LanguageHandler::GetString("FREE!");
    if (goldImage) goldImage->SetActive(false);
    if (cashImage) cashImage->SetActive(false);
    // Leaving here keeps the amount below from replacing the gift's text and images.
    return;
  }
  if (priceText) priceText->text = FormatCartAmount(static_cast<int>(cartPrice));
  if (goldImage) goldImage->SetActive(isGold);
  if (cashImage) cashImage->SetActive(!isGold);
}

void CartInfo::RemoveCart() {
  if (Ref<CarCustomizationMarketManager> market = CarCustomizationMarketManager::Instance()) {
    // The market destroys this line's object on the way, so nothing here may use the line after
    // the call.
    market->RemoveCart(key, *this);
  }
}

// The kinds AddCart prices again when another part is picked, and whose number LineText shows. A
// numbered kind missing from this list would keep the price of the first part picked.
const std::vector<std::string>& CarCustomizationMarketManager::CartTypes() {
  // "CarExhaust" is re-priced too, so a second exhaust costs its own price.
  static const std::vector<std::string> types = {"CarHorn",    "CarJant", "CarSpoiler", "CarRoof",
                                                 "CarTrailer", "CarWrap", "CarRing",    "CarExhaust"};
  return types;
}

void CarCustomizationMarketManager::OnWake() {
  SingletonBehaviour::OnWake();
  // A second instance stops here and leaves the screen to the first.
  if (IsDuplicate()) return;
  UpdatePriceUI();
}

// Null unless the car in the garage is the one the edit copy was taken from, which keeps reverts
// and bought records off any other car. The pointer does not own the car: use it at once and do
// not store it.
CarCustomization* CarCustomizationMarketManager::EditedCar() const {
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return nullptr;
  Ref<CarCustomization> car = garage->currentCar->Get<CarCustomization>();
  if (!car || car->currentCarName != carName) return nullptr;
  return car.Get();
}

void CarCustomizationMarketManager::LoadCarProperties() {
  // Cleared before the checks, so each early return leaves an empty carName, the state in which
  // Purchase, Save and Upgrade refuse.
  carName.clear();
  buyedCarProperty = CarProperty{};
  Ref<GarageManager> garage = GarageManager::Instance();
  if (!garage || !garage->currentCar) return;
  Ref<CarCustomization> car = garage->currentCar->Get<CarCustomization>();
  if (!car) return;
  const Database::CarProperties records = Database::Instance().CarCustomizationInfos();
  const auto found = records.find(car->currentCarName);
  // A car the player does not own has no record: no copy, so nothing can be bought for it.
  if (found == records.end()) return;
  carName = car->currentCarName;
  // A copy, so edits stay out of the stored record until Purchase or Save writes them back.
  buyedCarProperty = found->second;
  SanitizeForDisplay(buyedCarProperty);
  // The paint the car shows (factory colours filled in at load) is the starting point of every edit.
  if (!buyedCarProperty.carBodyColor) buyedCarProperty.carBodyColor = car->currentCarProperty.carBodyColor;
}

// Gives direct access to the unbought edits, and null when the copy belongs to another car. The
// pointer leads into the manager itself, where LoadCarProperties overwrites the same object.
CarProperty* CarCustomizationMarketManager::EditCopyFor(const std::string& carId) {
  Ref<CarCustomizationMarketManager> market = Instance();
  if (!market || market->carName.empty() || market->carName != carId) return nullptr;
  return &market->buyedCarProperty;
}

// Stores one change at once, outside the cart, and leaves the edit copy alone. Purchase later
// writes the whole copy over the record, so a change that must last has to go into the copy too,
// unless the copy is taken again first.
bool CarCustomizationMarketManager::StoreNow(const std::string& carId,
                                             const std::function<void(CarProperty&)>& change) {
  Database& db = Database::Instance();
  Database::CarProperties records = db.CarCustomizationInfos();
  // Checked first because indexing the map with an unknown car would create an empty record for
  // it. False tells the caller that nothing was stored.
  if (records.find(carId) == records.end()) return false;
  change(records[carId]);
  db.SetCarCustomizationInfos(records);
  db.Save(true);
  return true;
}

bool CarCustomizationMarketManager::FindCart(const std::string& key) const {
  return std::any_of(cartInfos.begin(), cartInfos.end(), [&](const Ref<CartInfo>& l) { return l && l->key == key; });
}

// Gives the first line under the key, which is enough for parts, as AddCart keeps one line per
// key. Decals can share a key; FindDecalLine tells them apart.
Ref<CartInfo> CarCustomizationMarketManager::FindCartByName(const std::string& key) const {
  for (const Ref<CartInfo>& line : cartInfos) {
    if (line && line->key == key) return line;
  }
  return nullptr;
}

CustomizationInfos CarCustomizationMarketManager::FindCartInfoByName(const std::string& key) const {
  // Used when the key or the part number has no price: a missing price then shows as a very high
  // one and does not pass as free.
  const CustomizationInfos fallback{key, 999999, false, ""};
  const CustomizationInfos* row = CarCustomizationInfos::Find(key);
  if (!row) return fallback;
  const bool club = Database::Instance().Subscription();
  if (int CarCustomizationMarketManager::*selected = SelectedOf(key)) {
    const int number = this->*selected;
    // The price belongs to the number, so two rims can differ in amount and in currency.
    const std::optional<PartPrice> part = CarCustomizationInfos::NumberedPrice(key, number);
    if (!part) return fallback;
    CustomizationInfos info{key, part->Price, part->IsGold, std::to_string(number)};
    // Just the amount changes; IsGold and the number stay as the price list gives them.
    if (club && ClubPricesZero(key)) info.Price = 0;
    return info;
  }
  if (key == "CarBodyColor") {
    return {key, club ? 0 : row->Price, row->IsGold, std::to_string(selectedCurrentWrap)};
  }
  return {row->PartName, row->Price, row->IsGold, ""};
}

// Keeps one line per key. With rim 3 in the cart at 200, picking rim 7 at 500 leaves one line at
// 500. For kinds outside CartTypes a second change leaves the line as it is, except the finish,
// whose text names the one chosen.
void CarCustomizationMarketManager::AddCart(const std::string& key) {
  if (Ref<CartInfo> line = FindCartByName(key)) {
    const auto& types = CartTypes();
    if (key == "CoatColor" || std::find(types.begin(), types.end(), key) != types.end()) {
      line->ShowInfoInUI(key, FindCartInfoByName(key));
    }
  } else {
    // GetOrAdd serves both kinds of line: a CartInfo that comes with the template is kept, and a
    // bare child gets a new one.
    CartInfo& info = NewLine().GetOrAdd<CartInfo>();
    info.ShowInfoInUI(key, FindCartInfoByName(key));
    cartInfos.push_back(&info);
  }
  UpdatePrice();
}

// Without the template the line is a bare child of the grid, and without a grid a child of this
// object, so the cart can still count and sell what has no display.
SceneObject& CarCustomizationMarketManager::NewLine() {
  if (cartGrid && Resources::Exists<Template>(kLineTemplate)) {
    return Resources::Load<Template>(kLineTemplate)->Instantiate(*cartGrid);
  }
  return cartGrid ? cartGrid->AddChild("CartLine") : Object().AddChild("CartLine");
}

// Adds a line for each decal, even under a key already in the cart; decalCount is what ties the
// line to its decal. The price and currency come from the caller, the price row gives the name.
void CarCustomizationMarketManager::AddCartForDecal(const std::string& key, int price, bool isGold, bool isClub,
                                                    int decalCount, const std::string& decalName) {
  CartInfo& info = NewLine().GetOrAdd<CartInfo>();
  CustomizationInfos row = FindCartInfoByName(key);
  row.Price = isClub ? 0 : price;
  row.IsGold = isGold;
  // Set before the line is filled, because the gift check compares this name.
  row.specificName = decalName;
  info.ShowInfoInUI(key, row);
  info.decalCount = decalCount;
  info.isDecal = true;
  if (info.cartNameText) {
    // Replaces the text ShowInfoInUI has just written, so it must come after that call. Counting
    // starts at 0, so the decal in slot 0 is shown as 1.
    info.cartNameText->text = LanguageHandler::GetString(row.PartName) + " " + std::to_string(decalCount + 1);
  }
  cartInfos.push_back(&info);
  UpdatePrice();
}

// decalCount is also the decal's index in carCurrentSticker, so a match here names the slot to
// blank as well.
Ref<CartInfo> CarCustomizationMarketManager::FindDecalLine(int decalCount) const {
  for (const Ref<CartInfo>& line : cartInfos) {
    if (line && line->isDecal && line->decalCount == decalCount) return line;
  }
  return nullptr;
}

void CarCustomizationMarketManager::RemoveCartForDecal(const std::string& key, int decalCount) {
  // With no line under the key nothing is reverted, and the totals are left alone.
  if (!FindCart(key)) return;
  Log::Info("Sepetteki Ürün Siliniyor. {}", key);
  CarCustomizationRemove::RemovePartForDecal(*this, decalCount);
  UpdatePrice();
}

// Adds the totals up afresh from the lines, so it has to run after any change to cartInfos or to a
// line's price. Lines of 300 cash, 50 gold and a gift give 300 and 50, and cartChanged reports 3.
void CarCustomizationMarketManager::UpdatePrice() {
  priceCash = 0;
  priceGold = 0;
  // Dead references go first, since the sum below uses each line without a check and the size is
  // reported to listeners.
  std::erase_if(cartInfos, [](const Ref<CartInfo>& line) { return !line; });
  for (const Ref<CartInfo>& line : cartInfos) {
    (line->isGold ? priceGold : priceCash) += static_cast<int>(line->cartPrice);
  }
  UpdatePriceUI();
  cartChanged.Raise(static_cast<int>(cartInfos.size()));
}

void CarCustomizationMarketManager::UpdatePriceUI() {
  // The last test matters for a cart of gifts: its totals are both 0, yet it must still be
  // possible to buy it.
  if (purchaseButton) purchaseButton->interactable = priceGold != 0 || priceCash != 0 || !cartInfos.empty();
  if (priceCashText) priceCashText->text = FormatCartAmount(priceCash);
  if (priceGoldText) priceGoldText->text = FormatCartAmount(priceGold);
}

void CarCustomizationMarketManager::DestroyLine(CartInfo& line) {
  // Out of the list before the object is destroyed, so cartInfos does not keep a line that is
  // going away.
  std::erase_if(cartInfos, [&](const Ref<CartInfo>& l) { return !l || l.Get() == &line; });
  line.Object().Destroy();
}

// Takes back what the line stands for and then the line itself. A decal goes another way, because
// several can share a key and the key alone would not say which one to revert.
void CarCustomizationMarketManager::RemoveCart(const std::string& key, CartInfo& line) {
  if (line.isDecal) {
    // The decal's own revert removes this line with the rest of it.
    RemoveCartForDecal(key, line.decalCount);
    return;
  }
  if (FindCart(key)) {
    // The line leaves the list before the revert runs, so whatever the revert calls cannot find it
    // by its key and remove it a second time.
    std::erase_if(cartInfos, [&](const Ref<CartInfo>& l) { return !l || l.Get() == &line; });
    CarCustomizationRemove::RemovePart(*this, key);
    // Destroyed last: key may be a reference to this line's own key, which the revert still reads.
    line.Object().Destroy();
  }
  UpdatePrice();
}

// Takes the line away without a revert, unlike RemoveCart: the shown car and the edit copy keep
// the state the caller has left them in.
void CarCustomizationMarketManager::RemoveCartforTools(const std::string& key) {
  if (Ref<CartInfo> line = FindCartByName(key)) {
    Log::Info("Removing the cart line {}", key);
    DestroyLine(*line);
    UpdatePrice();
  }
}

void CarCustomizationMarketManager::RemoveAllCart() {
  while (!cartInfos.empty()) {
    // Held as its own reference, because RemoveCart erases from cartInfos while it works. That
    // erasing is also what ends the loop.
    Ref<CartInfo> line = cartInfos.back();
    if (!line) {
      cartInfos.pop_back();
      continue;
    }
    RemoveCart(line->key, *line);
  }
  // Decals placed but never saved have no line.
  CarCustomizationRemove::RemoveAllDecals();
  UpdatePrice();
}

void CarCustomizationMarketManager::OnUpdate() {
  // A finish chosen back to the committed one costs nothing, also when its chooser priced the move.
  struct Coat {
    const char* key;
    int CarCustomizationMaterial::*shown;
    int CarCustomizationMaterial::*committed;
  };
  // Pairs each finish line with the shown and the committed index, so one loop serves body, rims
  // and spoiler.
  static constexpr Coat kCoats[] = {
      {"CoatColor", &CarCustomizationMaterial::matIndex, &CarCustomizationMaterial::basematIndex},
      {"JantCoatColor", &CarCustomizationMaterial::jantMatIndex, &CarCustomizationMaterial::baseJantMatIndex},
      {"SpoilerCoatColor", &CarCustomizationMaterial::spoMatIndex, &CarCustomizationMaterial::baseSpoMatIndex},
  };
  for (const Coat& coat : kCoats) {
    Ref<CartInfo> line = FindCartByName(coat.key);
    if (!line) continue;
    CarCustomization* car = EditedCar();
    // With finish 2 committed, choosing 4 and then 2 again makes both indices equal, and the line
    // goes in the next update. If the car or its material cannot be reached the line stays.
    if (car && car->carMaterial && car->carMaterial.Get()->*coat.shown == car->carMaterial.Get()->*coat.committed) {
      RemoveCart(coat.key, *line);
    }
  }
}

// With a confirm panel set, buying waits for its callback; without one it happens at once. The
// callback calls Purchase, which checks the car and the money again, as both may have changed
// while the panel was open.
void CarCustomizationMarketManager::PurchaseConfirmPanel() {
  if (confirm) {
    confirm(priceGold, priceCash, "", [this] { Purchase(); });
  } else {
    Purchase();
  }
}

// Checks everything that can refuse before it takes any money, then stores, raises the quest
// events, saves and empties the cart. False means that nothing was charged.
bool CarCustomizationMarketManager::Purchase() {
  Database& db = Database::Instance();
  if (carName.empty() || carName != db.CurrentCar()) {
    // The edit copy is another car's (or none): storing it under the current id would give this car another's
    // record. Take the current car's copy again and charge nothing.
    Log::Warning("Workshop purchase refused: edit copy of '{}' while the current car is '{}'", carName,
                 db.CurrentCar());
    LoadCarProperties();
    return false;
  }
  // Both currencies must suffice, and an exact amount is enough: 500 cash buys a cart of 500.
  if (priceGold > db.Gold() || priceCash > db.Cash()) {
    Log::Info("Not enough money for the workshop cart");
    if (notEnoughMoneyPanel) notEnoughMoneyPanel->SetActive(true);
    UpdatePrice();
    return false;
  }
  std::vector<Decal> kept;
  if (buyedCarProperty.carCurrentSticker) {
    for (const Decal& decal : *buyedCarProperty.carCurrentSticker) {
      // A removed decal leaves a blank slot so that the others keep their index. The blanks are
      // dropped now: slots A, blank, C are stored as A, C.
      if (!decal.decalName.empty()) kept.push_back(decal);
    }
    buyedCarProperty.carCurrentSticker = kept;
  }
  if (!kept.empty()) DQManager::DailyQuestSubEventInvoke("DQSub_ID3", static_cast<int>(kept.size()));
  db.SetGold(db.Gold() - priceGold);
  db.SetCash(db.Cash() - priceCash);
  Database::CarProperties records = db.CarCustomizationInfos();
  const auto stored = records.find(carName);
  // Compares with the old record, so it must stand before the new one is written. Stored rim 2
  // against 5 in the copy raises the event; for a car with no record, any number but -1 does.
  if (stored != records.end() ? stored->second.currentCarJant != buyedCarProperty.currentCarJant
                              : buyedCarProperty.currentCarJant != -1) {
    DQManager::DailyQuestSubEventInvoke("DQSub_ID4", 1);
  }
  records[carName] = buyedCarProperty;
  db.SetCarCustomizationInfos(records);
  // Reads the lines' keys, so it has to come before the lines are destroyed below.
  for (const Ref<CartInfo>& line : cartInfos) {
    if (!line) continue;
    if (line->key == "CarBodyColor") {
      DQManager::DailyQuestSubEventInvoke("DQSub_ID12", 1);
      PaintMissions(db, carName);
    } else if (line->key == "CarSpoiler") {
      DQManager::DailyQuestSubEventInvoke("DQSub_ID25", 1);
    } else if (line->key == "CarPoliceLights") {
      DQManager::DailyQuestSubEventInvoke("DQSub_ID26", 1);
    } else if (line->key == "CarNeon") {
      DQManager::DailyQuestSubEventInvoke("DQSub_ID27", 1);
    }
  }
  // Missions are saved ahead of the database, so the steps counted by this purchase are handed
  // over before it is written.
  if (Ref<GameMissionManager> missions = GameMissionManager::Instance()) missions->SaveMission(false);
  db.Save(true);
  PlayerManager::SaveUserData();
  for (const Ref<CartInfo>& line : cartInfos) {
    // Destroyed directly and not through RemoveCart, which would revert the parts just bought.
    if (line) line->Object().Destroy();
  }
  cartInfos.clear();
  priceCash = 0;
  priceGold = 0;
  // The decals placed here are now the car's own: the next drawing of its record replaces their objects.
  CarCustomizationRemove::ClearDecalList();
  if (CarCustomization* car = EditedCar()) {
    // The shown car takes the bought record before CarSpawned runs, so the car is set up from what
    // was bought.
    car->currentCarProperty = buyedCarProperty;
    car->CarSpawned();
  }
  // Raised once the record is stored and the cart is empty, so a listener that reads either sees
  // the finished purchase.
  carCustomizationBuyedEvent.Raise();
  UpdatePrice();
  return true;
}

// Writes the edit copy without charging; Upgrade has taken the payment before it calls. With
// isUpgrade set just the four levels are written: a copy holding a new paint and power level 3
// stores the level, and the paint waits for Purchase.
bool CarCustomizationMarketManager::Save(bool isUpgrade) {
  Database& db = Database::Instance();
  if (carName.empty() || carName != db.CurrentCar()) {
    Log::Warning("Workshop save refused: edit copy of '{}' while the current car is '{}'", carName, db.CurrentCar());
    LoadCarProperties();
    return false;
  }
  Database::CarProperties records = db.CarCustomizationInfos();
  CarCustomization* car = EditedCar();
  if (isUpgrade) {
    // Only the levels: the stored record keeps everything else it holds, and unbought edits stay unbought.
    CarProperty& stored = records[carName];
    for (UpgradeKind kind : {UpgradeKind::Power, UpgradeKind::Grip, UpgradeKind::Brake, UpgradeKind::Nitro}) {
      stored.*LevelField(kind) = buyedCarProperty.*LevelField(kind);
      // The shown car's record gets the levels too, so that it agrees with the stored one when the
      // performance is loaded again.
      if (car) car->currentCarProperty.*LevelField(kind) = buyedCarProperty.*LevelField(kind);
    }
  } else {
    records[carName] = buyedCarProperty;
    if (car) car->currentCarProperty = buyedCarProperty;
  }
  db.SetCarCustomizationInfos(records);
  db.Save(true);
  return true;
}

void CarCustomizationMarketManager::CheckCarCategory() {
  // Without a lookup the category and the cap keep the values they had.
  if (!carCategoryOf) return;
  carCat = carCategoryOf(Database::Instance().CurrentCar());
  // The highest level for power, grip and brake: 5, 4, or 3 for any other category.
  carUpIndex = carCat == "SUPERSPORT" ? 5 : carCat == "SPORT" ? 4 : 3;
}

// Nitro stops at 3 whatever the category; the other kinds depend on CheckCarCategory having run
// for the current car.
int CarCustomizationMarketManager::CapOf(UpgradeKind kind) const { return kind == UpgradeKind::Nitro ? 3 : carUpIndex; }

// Asks for the saved level, not the one in the edit copy, so Upgrade counts on from what the car
// really has.
int CarCustomizationMarketManager::StoredLevel(UpgradeKind kind, const std::string& carId) {
  switch (kind) {
    case UpgradeKind::Power:
      return CarCustomizationManager::GetPowerLevel(carId);
    case UpgradeKind::Grip:
      return CarCustomizationManager::GetGripLevel(carId);
    case UpgradeKind::Brake:
      return CarCustomizationManager::GetBrakeLevel(carId);
    case UpgradeKind::Nitro:
      return CarCustomizationManager::GetNitroLevel(carId);
  }
  return 0;
}

const CustomizationInfos* CarCustomizationMarketManager::LevelPrice(UpgradeKind kind, int level) {
  // Null outside 1 to the kind's highest level, so no key is built for a level that cannot exist.
  if (level < 1 || level > MaxLevel(kind)) return nullptr;
  return CarCustomizationInfos::Find(LevelRowPrefix(kind) + std::to_string(level));
}

void CarCustomizationMarketManager::UpgradeConfirmPanel(UpgradeKind kind, int level) {
  // Indexed by the number of the kind, so the order here must follow the enum, as must the
  // particle names below and the quest steps in Upgrade.
  int* chosen[] = {&upgradePowerLevel, &upgradeGripLevel, &upgradeBrakeLevel, &upgradeNitroLevel};
  *chosen[static_cast<int>(kind)] = level;
  const CustomizationInfos* row = LevelPrice(kind, level);
  // A level without a price opens no panel and buys nothing, though the chosen level has been
  // noted.
  if (!row) return;
  if (confirm) {
    // From the third level on the kind's particles are spent too; the third costs nothing else.
    const char* particleNames[] = {"POWER PARTICLE", "GRIP PARTICLE", "BRAKE PARTICLE", "NITRO PARTICLE"};
    const std::string particles = level >= 3
                                      ? fmt::format("{} × {}", CarCustomizationInfos::ParticleCost(),
                                                    LanguageHandler::GetString(particleNames[static_cast<int>(kind)]))
                                      : "";
    // The row's price goes into the gold or the cash place and the other gets 0. The callback
    // passes just the kind, since Upgrade works out the level itself.
    confirm(row->IsGold ? row->Price : 0, row->IsGold ? 0 : row->Price, particles, [this, kind] { Upgrade(kind); });
  } else {
    Upgrade(kind);
  }
}

// Buys the next level of one kind. The refusals come first, then the payment, then the level is
// stored, and the events are raised last.
bool CarCustomizationMarketManager::Upgrade(UpgradeKind kind) {
  // Sets the cap that CapOf reads below; nitro's is fixed and does not need it.
  if (kind != UpgradeKind::Nitro) CheckCarCategory();
  if (isUpgrade) {
    // A purchase is still running: this press only releases it.
    isUpgrade = false;
    return false;
  }
  // The refusals below have to clear this again, or the next press would do nothing but release
  // it.
  isUpgrade = true;
  Database& db = Database::Instance();
  if (carName.empty() || carName != db.CurrentCar()) {
    Log::Warning("Upgrade refused: edit copy of '{}' while the current car is '{}'", carName, db.CurrentCar());
    LoadCarProperties();
    isUpgrade = false;
    return false;
  }
  // The stored level is the authority: a button can neither skip nor repeat a level.
  const int level = StoredLevel(kind, carName) + 1;
  // In a SPORT car, whose cap is 4, a stored power level of 4 asks for 5 and is refused here.
  if (level > CapOf(kind) || level > MaxLevel(kind)) {
    Log::Info("Upgrade refused: level {} above the cap {}", level, CapOf(kind));
    isUpgrade = false;
    return false;
  }
  const CustomizationInfos* row = LevelPrice(kind, level);
  const int need = CarCustomizationInfos::ParticleCost();
  // Tested along with the money before anything is taken, so a refusal costs the player neither.
  if (level >= 3 && ParticlesHeld(kind) < need) {
    if (notEnoughParticlePanel) notEnoughParticlePanel->SetActive(true);
    isUpgrade = false;
    return false;
  }
  // Nitro is always paid in cash.
  const bool gold = kind != UpgradeKind::Nitro && row->IsGold;
  // The level is paid in one currency, so just that balance is compared.
  if ((gold ? db.Gold() : db.Cash()) < row->Price) {
    if (notEnoughMoneyPanel) notEnoughMoneyPanel->SetActive(true);
    isUpgrade = false;
    return false;
  }
  if (level >= 3) {
    SetParticles(kind, ParticlesHeld(kind) - need);
    // The quest step belongs to reaching level 3; levels 4 and 5 spend particles without it.
    if (level == 3) {
      const char* steps[] = {"DQSub_ID8", "DQSub_ID10", "DQSub_ID9", "DQSub_ID11"};
      DQManager::DailyQuestSubEventInvoke(steps[static_cast<int>(kind)], 1);
    }
  }
  if (gold) {
    db.SetGold(db.Gold() - row->Price);
  } else {
    db.SetCash(db.Cash() - row->Price);
  }
  DQManager::DailyQuestSubEventInvoke("DQSub_ID6", 1);
  // The copy must hold the new level before Save, which takes the levels from there.
  buyedCarProperty.*LevelField(kind) = level;
  Save(true);
  if (kind == UpgradeKind::Nitro) DQManager::DailyQuestSubEventInvoke("DQSub_ID2", 1);
  // Loaded after Save has put the new level into the shown car's record.
  if (CarCustomization* car = EditedCar(); car && car->carPerformance) car->carPerformance->LoadPerformance();
  // Set ahead of the events, so a listener can read which kind was raised.
  upgradeCategory = static_cast<int>(kind);
  animEvent.Raise(false);
  upgradeLevel.Raise();
  return true;
}

// Looks up the key's revert and runs it on the shown car. It leaves the cart line alone;
// RemoveCart deals with that.
void CarCustomizationRemove::RemovePart(CarCustomizationMarketManager& market, const std::string& key) {
  CarCustomization* car = market.EditedCar();
  if (!car) return;
  using Action = void (*)(CarCustomization&, CarProperty&);
  // What each cart line puts back, on the shown car and in the edit copy.
  static const std::map<std::string, Action> reverts = {
      {"CarBodyColor",
       [](CarCustomization& c, CarProperty& edit) {
         if (c.carMaterial) {
           c.carMaterial->Default_Color();
         } else {
           // With no material component there is no shown paint to put back, so the copy takes the
           // committed colour directly.
           edit.carBodyColor = c.currentCarProperty.carBodyColor;
         }
       }},
      {"CoatColor",
       [](CarCustomization& c, CarProperty&) {
         if (!c.carMaterial) return;
         // The finish and the candy colour share one cart line, so both go back together.
         c.carMaterial->Default_CoatColor();
         c.carMaterial->Default_CandyColor();
       }},
      {"CarJantColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_JantColor(); }},
      {"JantCoatColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_JantCoatColor(); }},
      {"CarSpoilerColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_SpoilerColor(); }},
      // The spoiler's finish goes back on the car and in the edit copy, so it is not committed for free.
      {"SpoilerCoatColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_SpoilerCoatColor(); }},
      {"CarRingColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_RingColor(); }},
      {"CarExhaustColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_ExhaustColor(); }},
      {"CarNeon", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_NeonColor(); }},
      {"CarCaliberColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_CaliberColor(); }},
      {"CarTireColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_TireColor(); }},
      {"CarLightColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_LightColor(); }},
      {"CarWindowColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_WindowColor(); }},
      {"CarRearLightColor", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_RearLightColor(); }},
      {"CarBodySmooth", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_Smoothness(); }},
      {"CarBodyMetallic", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_Metallic(); }},
      {"CarCSmooth", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_CSmoothness(); }},
      {"CarCMetallic", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_CMetallic(); }},
      {"CarJSmooth", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_JSmoothness(); }},
      {"CarJMetallic", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_JMetallic(); }},
      {"CarSSmooth", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_SSmoothness(); }},
      {"CarSMetallic", [](CarCustomization& c, CarProperty&) { c.carMaterial->Default_SMetallic(); }},
      {"CarPlate", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultPlate(); }},
      {"CarPoliceLights", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCakar(); }},
      {"CarJant", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarJant(); }},
      {"CarRing", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarRing(); }},
      {"CarHorn", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarHorn(); }},
      {"CarSpoiler", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarSpoiler(); }},
      {"CarRoof", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarRoof(); }},
      {"TruckTrailer", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarTruckTrailer(); }},
      {"CarExhaust", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarExhaust(); }},
      {"CarWrap", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarWrap(); }},
      {"CarBodyKit", [](CarCustomization& c, CarProperty&) { c.carTools->DefaultCarBodyKit(); }},
  };
  const auto found = reverts.find(key);
  if (found == reverts.end()) {
    // The tuning keys have their own table, as their reverts belong to the performance component.
    // What neither table knows is logged and left unchanged.
    if (RevertTuning(market, car, key)) return;
    Log::Warning("No revert for the cart line {}", key);
    return;
  }
  try {
    found->second(*car, market.buyedCarProperty);
  } catch (const std::exception& failure) {
    // Caught here so that RemoveCart can finish: it has already taken the line off the list and
    // must still destroy its object and add up the totals.
    Log::Error("Atölyede Parça Silme Kısmında Hata Var. {}", failure.what());
  }
}

void CarCustomizationRemove::AddDecalList(Ref<CarDecalPrefab> projector) {
  // Clears dead references on each addition, so the list does not grow with projectors destroyed
  // elsewhere.
  std::erase_if(decalList_, [](const Ref<CarDecalPrefab>& p) { return !p; });
  decalList_.push_back(projector);
}

// A placed decal lives in several places: its projector, its slot in the edit copy, its row in the
// decal list and its cart line. This clears them together; missing one would leave a decal that is
// shown but not sold, or the reverse.
void CarCustomizationRemove::RemovePartForDecal(CarCustomizationMarketManager& market, int decalCount) {
  std::string name;
  for (const Ref<CarDecalPrefab>& projector : decalList_) {
    if (!projector || projector->decalCount != decalCount) continue;
    // Noted before the projector is destroyed, for the check on the slot below.
    name = projector->decalTextureName;
    projector->Object().Destroy();
  }
  // A destroyed projector may still be reachable for a while, hence the doomed tests beside the
  // null test.
  std::erase_if(decalList_,
                [&](const Ref<CarDecalPrefab>& p) { return !p || p->IsDoomed() || p->Object().IsDoomed(); });
  if (auto& list = market.buyedCarProperty.carCurrentSticker; list && decalCount >= 0) {
    const auto at = static_cast<size_t>(decalCount);
    // Blanked, not erased, because the index is the decal's number: with A, B, C, removing 1
    // leaves C at 2. The name must match when a projector was found, so a slot that holds another
    // decal is kept; without a projector the index alone decides.
    if (at < list->size() && (name.empty() || (*list)[at].decalName == name)) (*list)[at] = Decal{.decalName = ""};
  }
  if (Ref<CarDecalCategory> grid = CarDecalCategory::Instance()) {
    for (const Ref<SceneObject>& child : grid->Object().Children()) {
      Ref<CarDecalUIInfo> row = child ? child->Get<CarDecalUIInfo>() : Ref<CarDecalUIInfo>{};
      // Stored rows stay even when their number matches, as they stand for decals already on the
      // car.
      if (row && !row->isStored && row->decalCount == decalCount) child->Destroy();
    }
  }
  if (Ref<CartInfo> line = market.FindDecalLine(decalCount)) {
    // Taken out here because RemoveCart hands decal lines over whole and does not erase them
    // itself.
    std::erase_if(market.cartInfos, [&](const Ref<CartInfo>& l) { return !l || l == line; });
    line->Object().Destroy();
  }
  if (Ref<CarDecalController> editor = CarDecalController::Instance()) {
    // Comes last, so the editor works out its count after the slot has been blanked.
    editor->CurrentDecalText(editor->DecalCountController());
  }
}

// Destroys the projectors still on the list. It touches neither slots nor lines, so RemoveAllCart
// calls it after the lines have been reverted one by one.
void CarCustomizationRemove::RemoveAllDecals() {
  for (const Ref<CarDecalPrefab>& projector : decalList_) {
    if (projector) projector->Object().Destroy();
  }
  decalList_.clear();
}

}  // namespace zt
