/*
 * Lets the player preview, buy and mount trailers for the truck on the garage stand. TrailerDegis
 * sets selected and mounts an owned trailer or previews another; PriceControl then looks up the
 * price and opens the confirmation, and TrailerAl pays for it. DropPreview puts the stored trailer
 * back. Trailers are numbered from 0 with -1 for none, while the button, mark and price lists
 * start at slot 0, so a trailer's slot is its number plus one.
 */
#include "game/garage/trailer_buy_system.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/customization/car_customization.h"
#include "game/customization/car_customization_tools.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/garage/garage_manager.h"
#include "game/garage/garage_store_manager.h"
#include "game/progression/cash_gold_slider.h"
#include "game/ui/widgets/shown.h"
#include "game/ui/widgets/price_text.h"

namespace zt {
namespace {

Ref<SceneObject> ShownCar() {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage ? garage->currentCar : Ref<SceneObject>();
}

bool TruckOnStand() {
  Ref<GarageManager> garage = GarageManager::Instance();
  return garage && garage->currentCar && garage->ShownCarId() == TrailerBuySystem::kTruck;
}

}  // namespace

void TrailerBuySystem::OnEnable() {
  // The subscription outlives a disable and ends in OnDestroy, so enabling again must first remove
  // the old one or ManEnable would run twice per spawn.
  GarageManager::carSpawned.Remove(this, &TrailerBuySystem::ManEnable);
  GarageManager::carSpawned.Add(this, &TrailerBuySystem::ManEnable);
  ManEnable();
}

void TrailerBuySystem::OnDestroy() { GarageManager::carSpawned.RemoveAll(this); }

// Must succeed before _carCustomization or _carCustomizationTools is used: true means that both
// exist and were taken from the car now on the stand.
bool TrailerBuySystem::TakeTools() {
  Ref<SceneObject> car = ShownCar();
  if (!car) return false;
  // Tools of a car that has gone (another spawn) are taken afresh.
  if (!_carCustomization || !_carCustomizationTools || &_carCustomization->Object() != car.Get()) {
    _carCustomization = car->Get<CarCustomization>();
    _carCustomizationTools = car->Get<CarCustomizationTools>();
  }
  return _carCustomization && _carCustomizationTools;
}

bool TrailerBuySystem::Owns(int trailer) const {
  if (!_carCustomization) return false;
  const std::vector<int>& owned = _carCustomization->currentCarProperty.trucktrailer;
  return std::find(owned.begin(), owned.end(), trailer) != owned.end();
}

void TrailerBuySystem::ManEnable() {
  const bool truck = TruckOnStand();
  Show(opener, truck);
  if (!truck || !TakeTools()) return;
  // Slot k stands for trailer k - 1: pL[3] is shown unless trailer 2 is owned.
  for (size_t k = 0; k < pL.size(); ++k) Show(pL[k], !Owns(static_cast<int>(k) - 1));
  Log::Info("tt {}", fmt::join(_carCustomization->currentCarProperty.trucktrailer, ","));
  // Starts from the trailer in the truck's record, so nothing is pending and the buy button is
  // hidden.
  selected = _carCustomization->currentCarProperty.currentTruckTrailer;
  SlPl();
  Show(BuyButton, false);
}

void TrailerBuySystem::TrailerDegis(int traNo) {
  selected = traNo;
  // Choosing the trailer already on the truck changes nothing but selected.
  if (!TakeTools() || traNo == _carCustomizationTools->currentCarTrailer) return;
  if (Owns(traNo)) {
    Show(BuyButton, false);
    _carCustomizationTools->BuyengedCarTruckTrailer(traNo);
    SlPl();
  } else {
    Show(BuyButton, true);
    // A preview only: SlPl is not called, so the mark stays on the previous trailer until this one
    // is bought.
    _carCustomizationTools->ChangedCarTruckTrailer(traNo);
  }
}

void TrailerBuySystem::PriceControl() {
  // No trailer, -1, maps to slot 0. A lower number wraps to a huge unsigned value and is turned
  // away by the size test.
  const size_t slot = static_cast<size_t>(selected + 1);
  if (slot >= pricaT.size() || slot >= sPB.size()) return;
  // The currency, true for gold, and the amount are kept in members because TrailerAl charges
  // these values without reading the tables again.
  pD = sPB[slot];
  priceD = pricaT[slot];
  Log::Info("GOLD: {} PRICE: {}", pD, priceD);
  Database& database = Database::Instance();
  const int balance = pD ? database.Gold() : database.Cash();
  if (balance < priceD) {
    Show(NoBuy, true);
    return;
  }
  if (pricePanelText) pricePanelText->text = FormatPrice(priceD);
  Show(BuyPanel, true);
}

void TrailerBuySystem::TrailerAl() {
  Show(BuyPanel, false);
  Database& database = Database::Instance();
  // A second confirmation, or one for a trailer owned meanwhile, takes nothing; nor does one that no longer covers.
  const int balance = pD ? database.Gold() : database.Cash();
  if (!TakeTools() || Owns(selected) || balance < priceD) return;
  // A truck that came without its record gets one first, so that the trailer paid for is kept.
  if (!Database::Instance().CarCustomizationInfos().contains(kTruck))
    GarageStoreManager::AddCarCustomizationInfo({kTruck});
  // Stored on the truck before the balance is reduced; both changes are then covered by the one
  // Save below.
  _carCustomizationTools->BuyengedCarTruckTrailer(selected);
  CashGoldSlider::isAnim = true;
  if (pD) {
    database.SetGold(balance - priceD);
  } else {
    database.SetCash(balance - priceD);
  }
  database.Save(true);
  PlayerManager::SaveUserData();
  Show(NoBuy, false);
  SlPl();
  const size_t slot = static_cast<size_t>(selected + 1);
  // The bought trailer's entry goes without a full ManEnable: for trailer 2 that is pL[3].
  if (slot < pL.size()) Show(pL[slot], false);
  Show(BuyButton, false);
  CashGoldSlider::isAnim = false;
}

void TrailerBuySystem::GoDef() {
  if (!TakeTools()) return;
  _carCustomizationTools->DefaultCarTruckTrailer();
  selected = -1;
  SlPl();
}

void TrailerBuySystem::SlPl() {
  // At most one mark is lit: selected 1 lights sL[2], and -1 lights sL[0].
  for (size_t k = 0; k < sL.size(); ++k) Show(sL[k], static_cast<int>(k) == selected + 1);
}

void TrailerBuySystem::DropPreview() {
  if (!TruckOnStand() || !TakeTools()) return;
  const int stored = _carCustomization->currentCarProperty.currentTruckTrailer;
  // Compares what is mounted with what is recorded. With trailer 0 recorded and 2 previewed, 0 is
  // mounted again; if they match, nothing is touched.
  if (_carCustomizationTools->currentCarTrailer == stored) return;
  // No trailer is restored through GoDef, since -1 is not a trailer to mount.
  if (stored == -1) {
    GoDef();
  } else {
    _carCustomizationTools->BuyengedCarTruckTrailer(stored);
  }
  selected = stored;
  SlPl();
  Show(BuyButton, false);
}

}  // namespace zt
