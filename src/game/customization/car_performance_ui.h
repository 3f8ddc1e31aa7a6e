#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "game/customization/car_customization_performance.h"

namespace zt {

class SceneObject;
class Slider;
class Text;

/// The tuning screen: six sliders that preview a value on the shown car, put its line in the cart and write it into
/// the edit copy. Buying keeps the values; taking a line out puts the stored one back.
class CarPerformanceUI : public Component {
 public:
  Ref<Slider> carFrontSuspensionSlider;
  Ref<Slider> carRearSuspensionSlider;
  Ref<Slider> carCamberSlider;
  Ref<Slider> carJantSizeSlider;
  Ref<Slider> carSpacerFrontSlider;
  Ref<Slider> carSpacerRearSlider;
  float carFrontSuspensionValue = 0;
  float carRearSuspensionValue = 0;
  float carCamberValue = 0;
  float carJantSizeValue = 0;
  float carSpacerFrontValue = 0;
  float carSpacerRearValue = 0;
  int powerLevel = 0;
  int gripLevel = 0;
  int brakeLevel = 0;
  CarSuspensionInfo info;
  Ref<SceneObject> car;
  std::vector<float> minmaxValue;  ///< {maximum, minimum}.

  void currentCar();
  /// The spacer sliders' ranges, by the current car.
  void SetSpec();
  /// The shown car's values into the sliders, without edits.
  void GetSuspensionValue();
  void OnEnableCarPerformenceSlider();
  void OnDisableCarPerformenceSlider();
  void GetUpgradeLevels();

  void CarFrontSliderChanged(float value);
  void CarRearSliderChanged(float value);
  void CarCamberSliderChanged(float value);
  void CarJantSizeSliderChanged(float value);
  void CarSpacerFrontSliderChanged(float value);
  void CarSpacerRearSliderChanged(float value);

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override { OnDisableCarPerformenceSlider(); }
  void OnDestroy() override;

 private:
  CarCustomizationPerformance* Performance() const;
  void Edit(const char* key, float CarProperty::*field, float value,
            void (CarCustomizationPerformance::*change)(float));
  std::vector<Ref<Slider>> Sliders() const;
  bool started_ = false;
};

}  // namespace zt
