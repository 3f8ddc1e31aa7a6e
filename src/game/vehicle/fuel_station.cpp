/*
 * Turns a car standing on a station spot into a paid refuel, and a tow into a move to a free spot.
 * The spot's trigger raises an enter or exit state on the shared `OVFuel::FuelState` event, and
 * the station listens there, so neither calls the other directly. While a visit runs the station
 * only counts timed steps; fuel and cash change together in `EndVisit`. That method can be reached
 * from the last step or from the car leaving, and `fuelStationExt` lets only the first of the two
 * settle the visit.
 */
#include "game/vehicle/fuel_station.h"
#include "engine/base/math.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/online/net/local_car.h"

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/vehicle/fuel_panels.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"
#include "game/vehicle/ov_fuel.h"
#include "game/vehicle/trailer_connect.h"

namespace zt {

namespace {

Ref<KVD_CarControllerV3> OwnCar() { return local_car::Controller(); }

// The root comparison accepts a collider anywhere below the car's object and turns down other
// players' cars, which carry the same tag. A true result also means `OwnCar()` is not null, which
// `OnTriggerStay` relies on when it reads the speed.
bool IsOwnCar(Collider& collider) {
  Ref<KVD_CarControllerV3> car = OwnCar();
  return car && collider.HasTag("Player") && &collider.Object().Root() == &car->Object() &&
         local_car::IsMine(car->Object());
}

}  // namespace

// Re-arms the entry and disarms the exit. `collideObjects` is left alone, so an occupied spot
// stays unavailable after a reset.
void OVFuelStationTrigger::SystemReset() {
  isTrigger = true;
  isTriggerExit = false;
}

void OVFuelStationTrigger::Paint(Color color) {
  if (areaMesh && areaMesh->MaterialCount() > 0) areaMesh->OwnMaterial()->SetColor(color);
}

// Takes in every "Player" collider, not just the own car's, because another player's car must also
// make the spot count as taken. A car may bring several colliders, each listed once.
void OVFuelStationTrigger::OnTriggerEnter(Collider& other) {
  if (!other.HasTag("Player")) return;
  const Ref<Collider> entered(&other);
  if (std::find(collideObjects.begin(), collideObjects.end(), entered) == collideObjects.end())
    collideObjects.push_back(entered);
  Paint(enterColor);
}

// This runs again and again while a collider is inside, so `isTrigger` is dropped at the first
// accepted call to raise one entry per visit. A car that rolls through faster than 1 never raises
// an entry, and `isTriggerExit` then stays false, so it raises no exit either.
void OVFuelStationTrigger::OnTriggerStay(Collider& other) {
  if (!isTrigger || !IsOwnCar(other) || OwnCar()->speed > 1) return;
  isTrigger = false;
  isTriggerExit = true;
  OVFuel::FuelState.Raise(OVFuelState::FuelStationEnter);
}

void OVFuelStationTrigger::OnTriggerExit(Collider& other) {
  if (!other.HasTag("Player")) return;
  // Colliders destroyed while inside are swept out along with the leaving one; an empty reference
  // left in the list would keep the spot taken.
  std::erase_if(collideObjects, [&other](const Ref<Collider>& inside) { return !inside || inside.Get() == &other; });
  if (collideObjects.empty()) Paint(exitColor);
  if (!isTriggerExit || !IsOwnCar(other)) return;
  SystemReset();
  OVFuel::FuelState.Raise(OVFuelState::FuelStationExit);
}

void FuelStation::OnWake() { OVFuel::FuelState.Add(this, &FuelStation::OnFuelState); }

void FuelStation::OnFuelState(OVFuelState state) {
  if (state == OVFuelState::FuelStationEnter) StartVisit();
  if (state == OVFuelState::FuelStationExit) EndVisit();
  if (state == OVFuelState::FuelStationSpawnCar) PutCarAtSpot();
}

// Replaces the cash balance with `amount` rather than adding to it, and saves at once.
void FuelStation::SetGold(int amount) {
  Database::Instance().SetCash(amount);
  Database::Instance().Save(true);
}

void FuelStation::StartVisit() {
  fuelStationExt = false;
  Ref<OVFuel> tank = OVFuel::Instance();
  if (!tank) return;
  Log::Info("{} {}", tank->time, tank->currentTime);
  // A full tank is sent off without a visit. Setting `fuelStationExt` here makes the later exit
  // event return from `EndVisit` at once, so the tank and the cash are not touched.
  if (Approximately(tank->currentTime, tank->time)) {
    Log::Info("Benzin dolu. Doldurma işlemi yapılmayacak!");
    CallAfter("StartCar", 0.1f, [] { OVFuel::FuelState.Raise(OVFuelState::StartCar); });
    fuelStationExt = true;
    return;
  }
  currentTime = 0;
  currentRefuelPer = 0;
  totalTime = tank->time;
  remainingTime = tank->currentTime;
  remainingFuelPer = CeilToInt((tank->time - tank->currentTime) / static_cast<float>(fillFuelCashAmount));
  // With too little cash for one step, refuelling does not start but the visit stays open. Leaving
  // the spot then still reaches `EndVisit`, which finds zero steps done and charges nothing.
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
  // Cash is not taken step by step, so the test covers all steps done plus the next one. With 35
  // cash at 10 a step, step 1 needs 20 and step 2 needs 30, so both go on; step 3 would need 40,
  // so the visit ends with three steps to pay.
  if (cash >= fillFuelCashAmount * (currentRefuelPer + 1) && currentRefuelPer < remainingFuelPer) {
    Ref<OVFuel> tank = OVFuel::Instance();
    if (tank && tank->fuelMonitor) tank->fuelMonitor->UpdateFuelUIPer(false);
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
  // The balance is read afresh here, since it may have changed after the last step was counted.
  const bool full = currentRefuelPer >= remainingFuelPer && database.Cash() >= price;
  if (full) {
    tank->currentTime = tank->time;
    lastPrice = price;
    Log::Info("benzin tamamen doldurulacak!");
  } else if (database.Cash() >= fillFuelCashAmount) {
    refuelCount = currentRefuelPer;
    if (database.Cash() < price) {
      Log::Info("Benzinin tamamını doldurmaya yetecek kadar para yok.! {}", database.Cash() / fillFuelCashAmount);
      // What was not paid for is not poured.
      refuelCount = database.Cash() / fillFuelCashAmount;
    }
    const float unit = static_cast<float>(perUnit);
    // The level is rounded down to a whole multiple of `perUnit`. A car that came with 37 s and
    // took 2 steps of 10 gets floor(57 / 10) = 5 units, so 50 s; the capacity caps the result.
    const float whole = std::floor((tank->currentTime + unit * refuelCount) / unit);
    const float filled = std::min(unit * whole, tank->time);
    Log::Info(" Val {} time {} clamptime {}", whole, unit * whole, filled);
    // Whole steps only ever add: leaving before the first step ends keeps the fuel the car came with.
    tank->currentTime = std::max(tank->currentTime, filled);
    lastPrice = refuelCount * fillFuelCashAmount;
  }
  if (lastPrice > 0) {
    database.SetCash(database.Cash() - lastPrice);
    database.Save(true);
    if (tank->fuelUI) tank->fuelUI->ShowCash(lastPrice);
  }
  // The gauge is redrawn from the settled level, so this ratio must follow the changes to
  // `currentTime`. A tank with no capacity gives 0 instead of a division by zero.
  tank->lerpValue = tank->time > 0 ? tank->currentTime / tank->time : 0;
  if (tank->fuelMonitor) tank->fuelMonitor->UpdateFuelUIPer(true);
  OVFuel::FuelState.Raise(OVFuelState::StartCar);
  // A full tank waits for the car to leave the spot before it drains again.
  if (!full) tank->isActive = true;
}

Ref<OVFuelStationTrigger> FuelStation::NearestFreeSpot(Vec3 from) const {
  Ref<OVFuelStationTrigger> best;
  float bestDistance = 0;
  for (const Ref<OVFuelStationTrigger>& spot : fuelTrigger) {
    // Spots without a `spawnPosition` are passed over, which lets `PutCarAtSpot` use the result's
    // position without a check of its own.
    if (!spot || !spot->IsAvailable() || !spot->spawnPosition) continue;
    const float distance = Distance(spot->spawnPosition->Position(), from);
    if (!best || distance < bestDistance) {
      best = spot;
      bestDistance = distance;
    }
  }
  return best;
}

void FuelStation::PutCarAtSpot() {
  // Re-arms all spots before the car is moved, so that a spot still marked as visited can start a
  // new visit when the car lands on it.
  for (const Ref<OVFuelStationTrigger>& spot : fuelTrigger)
    if (spot) spot->SystemReset();
  Ref<KVD_CarControllerV3> car = OwnCar();
  if (!car) return;
  Ref<OVFuelStationTrigger> spot = NearestFreeSpot(car->Object().Position());
  if (!spot) {
    // A refilled tank drives on from where it ran empty; an empty one stays stopped with its panel open.
    Ref<OVFuel> tank = OVFuel::Instance();
    if (tank && tank->currentTime > 0) OVFuel::FuelState.Raise(OVFuelState::StartCar);
    return;
  }
  spawnCar = spot->spawnPosition;
  SceneObject& root = car->Object();
  // A trailer coupled to the car comes along where it hangs: left behind, its coupling would fling both away.
  const Ref<KVD_TruckTrailer> towed = car->attachedTrailer;
  // The trailer's pose is stored relative to the car, and this has to happen before the car moves.
  // A trailer 8 m straight behind is put back 8 m straight behind, whichever way the spot faces.
  Vec3 towedAt{};
  Quat towedTurn{};
  if (towed) {
    towedAt = root.InverseTransformPoint(towed->Object().Position());
    towedTurn = Inverse(root.Rotation()) * towed->Object().Rotation();
  }
  root.SetPosition(spawnCar->Position());
  root.SetRotation(spawnCar->Rotation());
  // Both bodies are halted after their move, so that speed from before the tow does not carry them
  // off the spot.
  if (Ref<Rigidbody> body = root.Get<Rigidbody>()) body->Halt();
  if (!towed) return;
  towed->Object().SetPosition(root.TransformPoint(towedAt));
  towed->Object().SetRotation(root.Rotation() * towedTurn);
  if (towed->rigid) towed->rigid->Halt();
}

}  // namespace zt
