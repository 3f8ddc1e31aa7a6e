/*
 * Drives two separate clan colour pickers. In the first, enabling the controller subscribes the
 * entry panel to the static `onEnable` event and then raises it; a frame later the panel starts
 * listening to its picker and copies each colour to the swatch and to `tempColor`. The second,
 * `ClanColorPicker`, works alone: a slider move goes through `SliderChanged` and `AssignColor` to
 * `HSVChanged`, which recomputes the RGB colour, paints the images and moves the sliders. Its
 * `listen` flag keeps those moves from being taken for the player's.
 */
#include "game/social/clan_color_picker.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"

namespace zt {

// ---- ClanColorPickController

void ClanColorPickController::OnEnable() {
  // Must come before the raise: this call subscribes the entry panel to the event, and it would
  // miss this opening otherwise.
  if (mainPick) mainPick->EnableStep();
  onEnable.Raise();
  // The hue in the conversion's degrees, as the picker has always opened.
  _hue = static_cast<float>(ColorPickUtil::ConvertRgbToHsv(finalColor).H);
  _saturation = 1;
  _brightness = 1;
}

void ClanColorPickController::Cur() const {
  Log::Info("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", _red, _green, _blue, alpha);
}

// ---- ClanColorPickMain

void ClanColorPickMain::EnableStep() {
  // Removing first keeps a single subscription however often the controller is enabled.
  ClanColorPickController::onEnable.Remove(this, &ClanColorPickMain::onPrefabExist);
  ClanColorPickController::onEnable.Add(this, &ClanColorPickMain::onPrefabExist);
  Log::Error("ColorPickMain {}", Object().Name());
}

void ClanColorPickMain::onPrefabExist() {
  try {
    StartRoutine(Waiter(), "Waiter");
  } catch (const std::exception& error) {
    Log::Error("Waiter error : {}", error.what());
  }
}

Routine ClanColorPickMain::Waiter() {
  // The picker is looked at one frame after the event, not while the controller is still being
  // enabled.
  co_await NextFrame();
  if (!picker) {
    Log::Error("Picker object is NULL");
    co_return;
  }
  picker->onUIChanged.Remove(this, &ClanColorPickMain::ChangedColor);
  picker->onUIChanged.Add(this, &ClanColorPickMain::ChangedColor);
}

void ClanColorPickMain::ChangedColor(Color color) {
  // Stored before the image is looked up, so the colour is kept even when there is no swatch to
  // paint.
  tempColor = Color{color.r, color.g, color.b, 1};
  if (!swatch) swatch = Get<Image>();
  if (swatch) swatch->color = tempColor;
}

void ClanColorPickMain::OnDisable() {
  if (picker) picker->onUIChanged.Remove(this, &ClanColorPickMain::ChangedColor);
  // The event is static and outlives this panel; the controller's next enable subscribes it again
  // through `EnableStep`.
  ClanColorPickController::onEnable.Remove(this, &ClanColorPickMain::onPrefabExist);
}

// ---- ClanColorPicker

void ClanColorPicker::OnEnable() {
  if (!slider) slider = Get<Slider>();
  Listen(true);
}

void ClanColorPicker::OnDisable() {
  Listen(false);
  // The handler is already off and the call is silent, so resetting the slider leaves the picked
  // colour unchanged.
  if (slider) slider->SetValueWithoutNotify(0);
}

void ClanColorPicker::OnDestroy() { Listen(false); }

void ClanColorPicker::Listen(bool on) {
  if (!slider) return;
  // Removing before adding makes repeated calls harmless, so `OnDisable` and `OnDestroy` can both
  // switch listening off.
  slider->onValueChanged.Remove(this, &ClanColorPicker::SliderChanged);
  if (on) slider->onValueChanged.Add(this, &ClanColorPicker::SliderChanged);
}

void ClanColorPicker::SliderChanged(float) {
  // The normalized value is 0..1 whatever the slider's own range, which is the scale the channels
  // use.
  if (listen && slider) AssignColor(type, slider->NormalizedValue());
  listen = true;
}

void ClanColorPicker::AssignColor(ColorTypes channel, float value) {
  float* target = channel == ColorTypes::Value        ? &_brightness
                  : channel == ColorTypes::Saturation ? &_saturation
                  : channel == ColorTypes::Hue        ? &_hue
                                                      : nullptr;
  // An unchanged value ends here, which spares a repaint and another round of slider moves.
  if (!target || *target == value) return;
  *target = value;
  HSVChanged();
}

void ClanColorPicker::HSVChanged() {
  // The conversion takes the hue in degrees: a hue of 0.5 with full saturation and value is 180
  // degrees, which gives cyan (0, 1, 1).
  const Color rgb = ColorPickUtil::ConvertHsvToRgb(_hue * 360.0, _saturation, _brightness, alpha);
  _red = rgb.r;
  _green = rgb.g;
  _blue = rgb.b;
  alpha = 1;
  const Color shown{_red, _green, _blue, 1};
  if (test) {
    test->sprite = {};
    test->color = shown;
  }
  if (tempImage) tempImage->color = test ? test->color : shown;
  Log::Info("Color : RGBA({:.3f}, {:.3f}, {:.3f}, 1.000)", _red, _green, _blue);
  Follow(slider, _hue);
  Follow(satSlider, _saturation);
  Follow(valSlider, _brightness);
}

void ClanColorPicker::Follow(const Ref<Slider>& target, float share) {
  // A channel still at -1 is unset, and its slider stays where it is.
  if (!target || share == -1) return;
  // When the move raises `SliderChanged`, it finds the flag down and assigns nothing; otherwise
  // the move would lead back into `AssignColor`.
  listen = false;
  target->SetNormalizedValue(share);
  // A move that changed nothing raised no event: the player's next move must still be heard.
  listen = true;
}

void ClanColorPicker::SetCurrentColor(Color color) {
  if (color.r == _red && color.g == _green && color.b == _blue && color.a == 1) return;
  _red = color.r;
  _green = color.g;
  _blue = color.b;
  const HsvColor hsv = ColorPickUtil::ConvertRgbToHsv(Color{_red, _green, _blue, 1});
  // Degrees are scaled down to the 0..1 that `HSVChanged` multiplies by 360 again: pure green has
  // hue 120, stored as about 0.333.
  _hue = static_cast<float>(hsv.H / 360.0);
  _saturation = static_cast<float>(hsv.S);
  _brightness = static_cast<float>(hsv.V);
}

void ClanColorPicker::ColorTest(float val) const {
  // `val` is passed on as degrees, unlike `_hue`, so 120 gives pure green.
  const Color pure = ColorPickUtil::ConvertHsvToRgb(val, 1, 1, 1);
  Log::Info("RGBA({:.3f}, {:.3f}, {:.3f}, 1.000) and {} degrees: RGBA({:.3f}, {:.3f}, {:.3f}, 1.000)", _red, _green,
            _blue, val, pure.r, pure.g, pure.b);
}

}  // namespace zt
