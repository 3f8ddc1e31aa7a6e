#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class CarCustomization;
class KVD_CarControllerV3;
struct CarProperty;

/// The front suspension reference from which the tuning screen makes its suspension range.
struct CarSuspensionInfo {
  float carFrontSusDef = 0.5f;  ///< Stock spring target of the front wheels, 0..1 of the travel.
};

/// Turns the record's upgrade levels into controller values: power raises torque and top speed, brake the brake
/// torque, grip the steering assist, nitro the nitro capacity. The tables come from the stock values, once.
///
/// It also holds the six tuning values and applies them to the wheels: suspension (spring target, 0 fully extended,
/// 1 fully compressed), camber (degrees), spacers (metres outwards per side) and rim size (a scale factor). Values of
/// -1 are unset and take the car's own. A workshop edit (`isUpdate` non-zero) also writes the edit copy.
class CarCustomizationPerformance : public Component {
 public:
  /// The spacer rules move the wheel models ten times as far as the colliders; these models share the colliders'
  /// metres, so the model offsets are scaled back by this.
  static constexpr float kModelSpacerScale = 0.1f;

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
  /// The car's 0-100 km/h times at power levels 1, 2 and 3, as the garage's spec panel shows them.
  std::string zerotoHundS1, zerotoHundS2, zerotoHundS3;

  float carFrontSuspension = -1;
  float carRearSuspension = -1;
  float carCamber = -1;
  float carSpacerFront = -1;
  float carSpacerRear = -1;
  float carJantSize = -1;
  /// Stock local x of the wheel colliders and of the wheel models, and the stock wheel-model scale.
  float FLtemp = 0, FRtemp = 0, RLtemp = 0, RRtemp = 0;
  float FFLtemp = 0, FFRtemp = 0, RFLtemp = 0, RFRtemp = 0;
  Vec3 JantScale{1};
  /// Written on every load, for the tuning screen.
  CarSuspensionInfo info;

  /// Builds the tables from the controller's stock values; runs when the component wakes, or later when the
  /// controller is given afterwards.
  void BuildTables();
  /// Applies the levels and the tuning of the car's live record.
  void LoadPerformance();

  void ChangedFrontSuspension(float value);
  void ChangedRearSuspension(float value);
  void ChangedCamber(float value);
  void ChangedSpacerFront(float value);
  void ChangedSpacerRear(float value);
  void ChangedJantSize(float value);
  void UpdateFrontSuspension(int isUpdate);
  void UpdateRearSuspension(int isUpdate);
  void UpdateCamber(int isUpdate);
  void UpdateSpacerFront(int isUpdate);
  void UpdateSpacerRear(int isUpdate);
  void UpdateJantSize(int isUpdate);
  void LoadFrontSuspension();
  void LoadRearSuspension();
  void LoadCamber();
  void LoadSpacerFront();
  void LoadSpacerRear();
  void LoadJantSize();
  /// Reverts of previews: the live record's value goes into the edit copy and onto the car.
  void DefaultFrontSuspension();
  void DefaultRearSuspension();
  void DefaultCamber();
  void DefaultSpacerFront();
  void DefaultSpacerRear();
  void DefaultJantSize();
  /// The suspension range of the tuning screen for a stock spring target: {maximum, minimum}.
  static std::vector<float> SuspensionDownLimitCreate(float stockTarget);
  /// The right-hand wheels' correction for rim 30.
  void ConfigSpacer(int rimIndex);

 protected:
  void OnWake() override;

 private:
  void RecordStock();
  void LoadTuning();
  void SetSpring(int wheel, float target);
  void SetWheelX(int wheel, float colliderX, float modelX);
  /// In the showroom the car stands still, so the body and the wheel models take the tuning directly.
  void PoseInMenu();
  CarProperty* EditCopy() const;
  float BodyKitFactor(float factor, int isUpdate) const;
  bool BodyKitFitted() const;

  bool stockRecorded_ = false;
  float stockTargets_[4] = {0.5f, 0.5f, 0.5f, 0.5f};
  float stockCamber_[4] = {0, 0, 0, 0};
  Vec3 stockChassis_{};
  bool built_ = false;
  float stockTorque_ = 0;
  float stockSpeed_ = 0;
  float stockBrake_ = 0;
  float stockSteerHelper_ = 0;
};

}  // namespace zt
