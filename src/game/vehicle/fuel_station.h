#pragma once

#include "engine/scene/component.h"

namespace zt {

enum class OVFuelState;

/// Refuels the own car while it stands at a station: a step of `perUnit` seconds of fuel every `refuelTimePer`
/// seconds, each for `fillFuelCashAmount` cash, until the tank is full or the car leaves.
class FuelStation : public Component {
 public:
  int currentRefuelPer = 0;  ///< Steps done in this visit.
  float refuelTimePer = 3;   ///< s a step.
  float currentTime = 0;
  int perUnit = 10;          ///< s of fuel a step.
  int remainingFuelPer = 0;  ///< Steps to a full tank.
  bool startRefueling = false;
  int refuelCount = 0;
  bool fuelStationExt = true;   ///< The visit has ended.
  int fillFuelCashAmount = 10;  ///< Cash a step.
  int lastPrice = 0;            ///< What the last visit cost, for the cash panel.

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void OnFuelState(OVFuelState state);
  void StartVisit();
  void EndVisit();
};

}  // namespace zt
