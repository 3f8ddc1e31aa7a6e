#include "game/vehicle/fuel_station.h"

#include "engine/base/clock.h"
#include "game/data/database.h"
#include "game/vehicle/ov_fuel.h"

namespace zt {

void FuelStation::OnWake() { OVFuel::FuelState.Add(this, &FuelStation::OnFuelState); }

void FuelStation::OnFuelState(OVFuelState state) {
  if (state == OVFuelState::FuelStationEnter) StartVisit();
  if (state == OVFuelState::FuelStationExit) EndVisit();
}

void FuelStation::StartVisit() {
  fuelStationExt = false;
  Ref<OVFuel> tank = OVFuel::Instance();
  if (!tank) return;
  Log::Info("{} {}", tank->time, tank->currentTime);
  if (Approximately(tank->currentTime, tank->time)) {
    Log::Info("Benzin dolu. Doldurma işlemi yapılmayacak!");
    CallAfter("StartCar", 0.1f, [] { OVFuel::FuelState.Raise(OVFuelState::StartCar); });
    fuelStationExt = true;
    return;
  }
  currentTime = 0;
  currentRefuelPer = 0;
  remainingFuelPer = CeilToInt((tank->time - tank->currentTime) / static_cast<float>(fillFuelCashAmount));
  if (Database::Instance().Cash() < fillFuelCashAmount) {
    Log::Info("Yeterli para yok!");
    return;
  }
  startRefueling = true;
}

void FuelStation::OnUpdate() {
  if (!startRefueling) return;
  currentTime += Clock::DeltaTime();
  if (currentTime < refuelTimePer) return;
  currentTime = 0;
  ++currentRefuelPer;
  const int cash = Database::Instance().Cash();
  if (cash >= fillFuelCashAmount * (currentRefuelPer + 1) && currentRefuelPer < remainingFuelPer) {
    OVFuel::FuelState.Raise(OVFuelState::StartCar);
    return;
  }
  if (currentRefuelPer >= remainingFuelPer) Log::Info("Benzin tamamen dolduruldu!");
  EndVisit();
}

void FuelStation::EndVisit() {
  if (fuelStationExt) return;
  startRefueling = false;
  fuelStationExt = true;
  Ref<OVFuel> tank = OVFuel::Instance();
  if (!tank) return;
  Database& database = Database::Instance();
  const int price = currentRefuelPer * fillFuelCashAmount;
  lastPrice = 0;
  const bool full = currentRefuelPer >= remainingFuelPer && database.Cash() >= price;
  if (full) {
    tank->currentTime = tank->time;
    lastPrice = price;
    Log::Info("benzin tamamen doldurulacak!");
  } else if (database.Cash() >= fillFuelCashAmount) {
    refuelCount = std::min(currentRefuelPer, database.Cash() / fillFuelCashAmount);
    const float unit = static_cast<float>(perUnit);
    const float filled = std::min(unit * std::floor((tank->currentTime + unit * refuelCount) / unit), tank->time);
    // Whole steps only ever add: leaving before the first step ends keeps the fuel the car came with.
    tank->currentTime = std::max(tank->currentTime, filled);
    lastPrice = refuelCount * fillFuelCashAmount;
  }
  if (lastPrice > 0) {
    database.SetCash(database.Cash() - lastPrice);
    database.Save(true);
  }
  tank->lerpValue = tank->time > 0 ? tank->currentTime / tank->time : 0;
  OVFuel::FuelState.Raise(OVFuelState::StartCar);
  // A full tank waits for the car to leave the spot before it drains again.
  if (!full) tank->isActive = true;
}

}  // namespace zt
