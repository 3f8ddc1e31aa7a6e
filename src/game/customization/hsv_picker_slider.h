#pragma once

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/widgets/slider.h"
#include "game/customization/color_pick_util.h"

namespace zt {

/// One slider of a small HSV picker, bound to one of the picker's channels. A move that comes from the model does not
/// echo back as the player's. `Picker` raises `onHSVChanged` (hue, saturation, value, candy; -1 when unset) and takes
/// `AssignColor`.
template <class Picker>
class HsvPickerSlider : public Component {
 public:
  Ref<Slider> slider;
  ColorTypes type = ColorTypes::Hue;
  Ref<Picker> hsvpicker;
  bool listen = true;  ///< The slider's next change is the player's.

  void HSVChanged(float hue, float saturation, float value, float candy) {
    listen = false;
    float channel = -1;
    if (type == ColorTypes::Hue) channel = hue;
    if (type == ColorTypes::Saturation) channel = saturation;
    if (type == ColorTypes::Value) {
      channel = value;
      Log::Info("Value Slider {}", value);
    }
    if (type == ColorTypes::Candy && value != -1) channel = candy;
    if (slider && channel != -1) slider->SetNormalizedValue(channel);
    // A move that changed nothing raised no event: the next move of the player must be heard.
    listen = true;
  }
  void SliderChanged(float) {
    if (listen && hsvpicker && slider) hsvpicker->AssignColor(type, slider->NormalizedValue());
    listen = true;
  }

 protected:
  void OnEnable() override {
    if (!slider) slider = this->template Get<Slider>();
    Listen(true);
  }
  void OnDisable() override {
    Listen(false);
    if (slider) slider->SetValueWithoutNotify(0);
  }
  void OnDestroy() override { Listen(false); }

 private:
  void Listen(bool on) {
    if (hsvpicker) {
      hsvpicker->onHSVChanged.Remove(this, &HsvPickerSlider::HSVChanged);
      if (on) hsvpicker->onHSVChanged.Add(this, &HsvPickerSlider::HSVChanged);
    }
    if (slider) {
      slider->onValueChanged.Remove(this, &HsvPickerSlider::SliderChanged);
      if (on) slider->onValueChanged.Add(this, &HsvPickerSlider::SliderChanged);
    }
  }
};

}  // namespace zt
