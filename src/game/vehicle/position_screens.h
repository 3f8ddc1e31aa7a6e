#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"

namespace zt {

class Button;
class Slider;
class Widget;
class CarBodyController;

/// Moves the cockpit view's eye point of the current car with three sliders (height, depth, side), then saves it
/// into the car's record, resets it to the factory point, or closes and puts back the saved one.
class HoodPositionController : public Component {
 public:
  Ref<Slider> hSlider, wSlider, xSlider;
  float hBVal = 0, wBVal = 0, xBVal = 0;  ///< Saved, metres.
  float hCVal = 0, wCVal = 0, xCVal = 0;  ///< Current.
  Ref<CarBodyController> car;
  bool createHoodD = false;
  Ref<Button> HPB;  ///< The entry buttons of both screens.
  Ref<Button> SWB;
  std::string cName;
  Ref<Widget> icon;
  Ref<Widget> label;
  Color activeColor{1, 1, 1, 1};
  Color disabledColor{1, 1, 1, 0.5f};

  /// The entry button works in the cockpit view only.
  void ButtonCont();
  void GetHoodValues();
  void HeightHoodSliderChanged() { UpdateHoodY(hSlider ? SliderValue(hSlider) : hCVal); }
  void WeightHoodSliderChanged() { UpdateHoodZ(wSlider ? SliderValue(wSlider) : wCVal); }
  void XeightHoodSliderChanged() { UpdateHoodX(xSlider ? SliderValue(xSlider) : xCVal); }
  void UpdateHoodY(float value);
  void UpdateHoodZ(float value);
  void UpdateHoodX(float value);
  void CloseHoodConfig();
  void ResetHoodConfig();
  void SaveHoodConfig();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static float SliderValue(const Ref<Slider>& slider);
  void Place();
  void Store(Vec3 eye);
};

/// Moves the cockpit's steering wheel of the current car with three sliders (height, tilt, depth); save, reset, close.
class SwheelPositionController : public Component {
 public:
  Ref<Slider> jSlider, hSlider, wSlider;  ///< Height, tilt, depth.
  float jBVal = 0, hBVal = 0, wBVal = 0;
  float jCVal = 0, hCVal = 0, wCVal = 0;
  Ref<CarBodyController> car;
  bool createSWD = false;
  Ref<Button> SWB;
  std::string cName;
  Vec3 tempPos{};
  Vec3 tempRot{};
  Ref<Widget> icon;
  Ref<Widget> label;
  Color activeColor{1, 1, 1, 1};
  Color disabledColor{1, 1, 1, 0.5f};

  void ButtonCont();
  void GetSValues();
  void JeightSWSliderChanged();
  void HeightSWSliderChanged();
  void WeightSWSliderChanged();
  void UpdateHoodJ(float value);
  void UpdateHoodY(float value);
  void UpdateHoodZ(float value);
  void CloseHoodConfig();
  void ResetHoodConfig();
  void SaveHoodConfig();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Store(float tilt, float depth, float height);
};

/// Puts every direct child of its object on the layer "Wheel".
class WheelTransform : public Component {
 protected:
  void OnWake() override;
};

}  // namespace zt
