#pragma once

#include <map>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

class CarCustomization;
class KVD_CarControllerV3;

/// Turns the record's upgrade levels into controller values: power raises torque and top speed, brake the brake
/// torque, grip the steering assist, nitro the nitro capacity. The tables come from the stock values, once.
class CarCustomizationPerformance : public Component {
 public:
  /// Stock brakes are made this much stronger; bought levels keep the same lead over stock.
  static constexpr float kBrakeBoost = 1.6f;

  Ref<CarCustomization> carCustomization;
  Ref<KVD_CarControllerV3> kvd;
  std::map<int, float> SteeringUpgrade;
  std::map<int, float> PowerUpgrade;
  std::map<int, int> TopSpeedUpgrade;
  std::map<int, int> BrakeUpgrade;
  std::vector<float> nitroUpgradeLimit{0, 100, 150, 250};
  float nitroMaxValue = 0;
  int carCurrentPowerLvl = 0;
  int carCurrentBrakeLvl = 0;
  int carCurrentGripLvl = 0;
  int carCurrentNitroLvl = 0;

  /// Builds the tables from the controller's stock values; runs when the component wakes, or later when the
  /// controller is given afterwards.
  void BuildTables();
  /// Applies the levels of the car's live record.
  void LoadPerformance();

 protected:
  void OnWake() override;

 private:
  bool built_ = false;
  float stockTorque_ = 0;
  float stockSpeed_ = 0;
  float stockBrake_ = 0;
  float stockSteerHelper_ = 0;
};

}  // namespace zt
