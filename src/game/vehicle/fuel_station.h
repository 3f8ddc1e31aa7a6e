#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Collider;
class Renderer;
class SceneObject;
enum class OVFuelState;

/// One parking spot of a fuel station: the own car standing still in its volume starts a visit, leaving it ends the
/// visit. Its painted area changes colour while a car is inside.
class OVFuelStationTrigger : public Component {
 public:
  bool isTrigger = true;                      ///< Armed for an entry.
  bool isTriggerExit = false;                 ///< Armed for an exit.
  std::vector<Ref<Collider>> collideObjects;  ///< "Player" colliders inside now.
  Ref<SceneObject> spawnPosition;             ///< Where a towed car is put.
  Ref<Renderer> areaMesh;
  Color enterColor = Color::Hex(0xf2a516, 0.7f);
  Color exitColor = Color::Hex(0xffffff, 0.45f);

  bool IsAvailable() const { return collideObjects.empty(); }
  void SystemReset();

 private:
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void Paint(Color color);
};

/// Refuels the own car while it stands at a station: a step of `perUnit` seconds of fuel every `refuelTimePer`
/// seconds, each for `fillFuelCashAmount` cash, until the tank is full or the car leaves. Puts a towed car at the
/// nearest free spot.
class FuelStation : public Component {
 public:
  int currentRefuelPer = 0;  ///< Steps done in this visit.
  int refuelPer = 1;
  float refuelTimePer = 3;  ///< s a step.
  float currentTime = 0;    ///< s into the current step.
  int perUnit = 10;         ///< s of fuel a step.
  float totalTime = 0;      ///< The tank's capacity and level when the visit began.
  float remainingTime = 0;
  int remainingFuelPer = 0;  ///< Steps to a full tank.
  bool startRefueling = false;
  int refuelCount = 0;
  bool fuelStationExt = true;  ///< The visit has ended.
  Ref<SceneObject> spawnCar;   ///< The last spot a car was put at.
  std::vector<Ref<OVFuelStationTrigger>> fuelTrigger;
  int fillFuelCashAmount = 10;  ///< Cash a step.
  int lastPrice = 0;            ///< What the last visit cost.

  int GetPerUnit() const { return perUnit; }
  void SetGold(int amount);
  /// The free spot nearest to `from`, the earlier one on a tie; none when every spot is taken.
  Ref<OVFuelStationTrigger> NearestFreeSpot(Vec3 from) const;

 protected:
  void OnWake() override;

 private:
  void OnUpdate() override;
  void OnFuelState(OVFuelState state);
  void StartVisit();
  void EndVisit();
  void PutCarAtSpot();
};

}  // namespace zt
