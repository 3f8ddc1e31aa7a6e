/*
 * Keeps the RGB and HSV fields of one colour in step. A setter stores its channels, has the other
 * model recomputed and only then raises the events, so listeners see both models agree. A value
 * equal to the held one returns early, which also ends the loop when a slider writes back what it
 * was just told.
 */
#include "game/customization/hsv_color_picker.h"
#include "engine/base/color.h"

namespace zt {

void HsvColorPicker::SetCurrentColor(Color color) {
  if (color == CurrentColor()) return;
  _red = color.r;
  _green = color.g;
  _blue = color.b;
  alpha = color.a;
  // Must come after the four assignments, since the HSV channels are worked out from the RGB
  // fields.
  RGBChanged();
  SendChangedEvent();
}

void HsvColorPicker::SetH(float value) {
  if (_hue == value) return;
  _hue = value;
  HSVChanged();
  SendChangedEvent();
}

void HsvColorPicker::SetS(float value) {
  if (_saturation == value) return;
  _saturation = value;
  HSVChanged();
  SendChangedEvent();
}

void HsvColorPicker::SetV(float value) {
  if (_brightness == value) return;
  _brightness = value;
  HSVChanged();
  SendChangedEvent();
}

void HsvColorPicker::AssignColor(ColorTypes type, float value) {
  switch (type) {
    case ColorTypes::Hue:
      SetH(value);
      break;
    case ColorTypes::Saturation:
      SetS(value);
      break;
    case ColorTypes::Value:
      SetV(value);
      break;
    default:
      break;
  }
}

void HsvColorPicker::SendChangedEvent() {
  onUIChanged.Raise(CurrentColor());
  onHSVChanged.Raise(_hue, _saturation, _brightness, _candy);
}

}  // namespace zt
