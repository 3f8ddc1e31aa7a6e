#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/customization/color_pick_util.h"

namespace zt {

/// The colour model of a small picker: RGB and HSV kept in step, each change told to the sliders (`onHSVChanged`)
/// and to what shows the colour (`onUIChanged`). Channels are fractions 0..1; -1 means not set yet.
class HsvColorPicker : public Component {
 public:
  float _hue = -1;
  float _saturation = -1;
  float _brightness = -1;
  float _candy = -1;  ///< These pickers never change it.
  float _red = 0;
  float _green = 0;
  float _blue = 0;
  float alpha = 0;
  Event<float, float, float, float> onHSVChanged;
  Event<Color> onUIChanged;

  Color CurrentColor() const { return Color{_red, _green, _blue, alpha}; }
  void SetCurrentColor(Color color);
  float H() const { return _hue; }
  void SetH(float value);
  float S() const { return _saturation; }
  void SetS(float value);
  float V() const { return _brightness; }
  void SetV(float value);
  /// Hue, saturation or value; other channels do nothing.
  void AssignColor(ColorTypes type, float value);

 protected:
  void HSVChanged() { Model().RgbFromHsv(_hue); }
  void RGBChanged() { Model().HsvFromRgb(); }
  void SendChangedEvent();

 private:
  PickerChannels Model() { return {_hue, _saturation, _brightness, _red, _green, _blue, alpha}; }
};

}  // namespace zt
