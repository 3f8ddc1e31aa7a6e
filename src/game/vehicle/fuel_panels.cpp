/*
 * Shows the tank's level on a gauge and offers ways to refill an empty one. Both panels listen to
 * the tank's state events: a spawned car shows the gauge, an empty tank opens the refill panel,
 * and a full tank or a tow to the station closes it. Cash, gold and ads do not fill the tank here;
 * each raises an event for others to act on.
 */
#include "game/vehicle/fuel_panels.h"

#include "engine/base/ref.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/progression/ad_network_manager.h"
#include "game/vehicle/fuel_station.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/ov_fuel.h"
#include "game/ui/widgets/price_text.h"

namespace zt {

void OVFuelMonitor::OnWake() {
  OVFuel::FuelState.Add(this, &OVFuelMonitor::OnFuelState);
  Ref<OVFuel> tank = OVFuel::Instance();
  // Covers a tank that is already active at wake; otherwise the gauge waits for the SpawnCar
  // event.
  if (gauge) gauge->SetActive(tank && tank->isActive);
}

void OVFuelMonitor::OnFuelState(OVFuelState state) {
  if (state == OVFuelState::SpawnCar && gauge) gauge->SetActive(true);
}

void OVFuelMonitor::Draw(float fraction) {
  if (!fuelImage) return;
  // The image is used from 0.37 to 0.94 of its fill, so half a tank gives 0.655.
  fuelImage->fillAmount = 0.37f + fraction * 0.57f;
  // The threshold is fixed: a quarter tank and less warns.
  fuelImage->color = fraction > 0.25f ? normalColor : warningColor;
}

void OVFuelMonitor::OnLateUpdate() {
  if (!tank_) tank_ = OVFuel::Instance();
  if (tank_ && tank_->isActive) Draw(tank_->lerpValue);
}

void OVFuelMonitor::UpdateFuelUIPer(bool state) {
  Ref<OVFuel> tank = OVFuel::Instance();
  // The tank's time is its capacity and the divisor below, so it must be above zero.
  if (!tank || tank->time <= 0) return;
  float level = tank->currentTime;
  // With state false the fuel chosen at the station is added as a preview: 40 of 100 plus 3 steps
  // of 5 draws 0.55. The sum is capped at a full tank.
  if (!state && tank->fuelStation)
    level += static_cast<float>(tank->fuelStation->currentRefuelPer * tank->fuelStation->perUnit);
  Draw(std::min(level / tank->time, 1.0f));
}

void OVFillFuelUI::OnStart() { OVFuel::FuelState.Add(this, &OVFillFuelUI::OnFuelState); }

void OVFillFuelUI::OnFuelState(OVFuelState state) {
  if (state == OVFuelState::EmptyFuel) {
    if (panel) panel->SetActive(true);
    if (noFuelPanel) noFuelPanel->SetActive(true);
  } else if (state == OVFuelState::FullFuel || state == OVFuelState::FuelStationSpawnCar) {
    if (panel) panel->SetActive(false);
    if (noFuelPanel) noFuelPanel->SetActive(false);
  }
}

bool OVFillFuelUI::SpotFree() {
  Ref<OVFuel> tank = OVFuel::Instance();
  // No tank counts as no spot, so the cash route stops before it charges.
  if (!tank) return false;
  // A scene without stations restarts the car where it stands.
  if (!tank->fuelStation || !tank->myCar) return true;
  const bool free = static_cast<bool>(tank->fuelStation->NearestFreeSpot(tank->myCar->Object().Position()));
  if (noFreeSpotPanel) noFreeSpotPanel->SetActive(!free);
  return free;
}

void OVFillFuelUI::FillTheFuelCash() {
  Database& database = Database::Instance();
  // A balance equal to the price is enough.
  if (database.Cash() < fillFuelCashAmount) {
    if (notEnoughMoneyPanel) notEnoughMoneyPanel->SetActive(true);
    return;
  }
  // The tow needs a free spot to tow to: without one nothing is charged and the panel stays.
  if (!SpotFree()) return;
  database.SetCash(database.Cash() - fillFuelCashAmount);
  database.Save(true);
  // Raised after the charge is saved; the same event closes this panel through OnFuelState.
  OVFuel::FuelState.Raise(OVFuelState::FuelStationSpawnCar);
}

void OVFillFuelUI::FillTheFuelGold() {
  Database& database = Database::Instance();
  if (database.Gold() < fillFuelGoldAmount) {
    if (notEnoughMoneyPanel) notEnoughMoneyPanel->SetActive(true);
    return;
  }
  // Unlike the cash route, gold asks for no free spot, as it raises a fill and not a tow.
  database.SetGold(database.Gold() - fillFuelGoldAmount);
  database.Save(true);
  OVFuel::fillFuel.Raise(OVFillFuelType::Gold);
}

void OVFillFuelUI::FillTheFuelWithAds() {
  Ref<OVFillFuelUI> self(this);
  AdNetworkManager::Instance().ShowAdWithDelegate([self] {
    // The fill is raised from the ad's callback, not on the press, and only while this panel still
    // exists.
    if (self) OVFuel::fillFuel.Raise(OVFillFuelType::WatchAD);
  });
}

void OVFillFuelUI::ClosePanel() {
  if (panel) panel->SetActive(false);
}

void OVFillFuelUI::GetTheFuelPanel() {
  if (panel) panel->SetActive(true);
}

void OVFillFuelUI::ShowCash(int amount) {
  if (cashText) cashText->text = FormatCost(amount);
  if (cashPanel) cashPanel->SetActive(true);
  // Drops the pending close, or an amount shown 0.6 s after another would vanish after 0.4 s
  // instead of a full second.
  CancelCalls("CloseCashPanel");
  CallAfter("CloseCashPanel", 1, [this] { CloseCashPanel(); });
}

void OVFillFuelUI::CloseCashPanel() {
  if (cashPanel) cashPanel->SetActive(false);
}

}  // namespace zt
