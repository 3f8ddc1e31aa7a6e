#include "game/customization/car_customization_performance.h"

#include "engine/scene/scene_object.h"
#include "game/customization/car_customization.h"
#include "game/vehicle/kvd_car_controller_v3.h"

namespace zt {

void CarCustomizationPerformance::OnWake() {
  if (!carCustomization) carCustomization = Object().Get<CarCustomization>();
  if (!kvd) kvd = Object().Get<KVD_CarControllerV3>();
  BuildTables();
  RecordStock();
}

void CarCustomizationPerformance::BuildTables() {
  if (built_ || !kvd) return;
  built_ = true;
  stockTorque_ = kvd->engineTorque;
  stockSpeed_ = kvd->maxspeed;
  stockBrake_ = kvd->brakeTorque;
  stockSteerHelper_ = kvd->steerHelperLinearVelStrength;
  // Each level builds on the one before it; speeds and brakes are whole numbers at every step.
  const double brakeSteps[] = {1.03, 1.055, 1.078, 1.1, 1.12};
  const double powerSteps[] = {1.03, 1.06, 1.1, 1.12, 1.14};
  const double speedSteps[] = {1.02, 1.04, 1.07, 1.085, 1.1};
  const float steering[] = {0.41f, 0.63f, 0.70f, 0.74f, 0.78f};
  int brake = static_cast<int>(stockBrake_);
  double power = stockTorque_;
  int speed = static_cast<int>(stockSpeed_);
  for (int level = 1; level <= 5; ++level) {
    brake = static_cast<int>(brake * brakeSteps[level - 1]);
    BrakeUpgrade[level] = brake;
    power = static_cast<float>(power * powerSteps[level - 1]);
    PowerUpgrade[level] = static_cast<float>(power);
    speed = static_cast<int>(speed * speedSteps[level - 1]);
    TopSpeedUpgrade[level] = speed;
    SteeringUpgrade[level] = steering[level - 1];
  }
  kvd->brakeTorque = stockBrake_ * kBrakeBoost;
}

void CarCustomizationPerformance::LoadPerformance() {
  BuildTables();
  if (!kvd || !carCustomization) return;
  const CarProperty& record = carCustomization->currentCarProperty;
  auto level = [](int value, int highest) { return value < 0 || value > highest ? 0 : value; };
  carCurrentPowerLvl = level(record.carCurrentPowerLvl, 5);
  carCurrentBrakeLvl = level(record.carCurrentBrakeLvl, 5);
  carCurrentGripLvl = level(record.carCurrentGripLvl, 5);
  carCurrentNitroLvl = level(record.carCurrentNitroLvl, 3);
  // Every load starts from stock, so a record with lower levels than the last one shown lowers them again.
  kvd->steerHelperLinearVelStrength = carCurrentGripLvl > 0 ? SteeringUpgrade[carCurrentGripLvl] : stockSteerHelper_;
  // The stock brakes are boosted; bought levels keep that boost, so paying never weakens the brakes.
  kvd->brakeTorque = (carCurrentBrakeLvl > 0 ? BrakeUpgrade[carCurrentBrakeLvl] : stockBrake_) * kBrakeBoost;
  kvd->engineTorque = carCurrentPowerLvl > 0 ? PowerUpgrade[carCurrentPowerLvl] : stockTorque_;
  kvd->maxspeed = carCurrentPowerLvl > 0 ? static_cast<float>(TopSpeedUpgrade[carCurrentPowerLvl]) : stockSpeed_;
  nitroMaxValue = nitroUpgradeLimit[carCurrentNitroLvl];
  kvd->maxNosSize = nitroMaxValue;
  LoadTuning();
}

}  // namespace zt
