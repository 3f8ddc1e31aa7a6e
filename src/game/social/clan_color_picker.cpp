#include "game/social/clan_color_picker.h"

#include "engine/base/log.h"
#include "engine/widgets/image.h"
#include "engine/widgets/slider.h"

namespace zt {

// ---- ClanColorPickController

void ClanColorPickController::OnEnable() {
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

// ---- ClanColorPickSlider

void ClanColorPickSlider::Listen(bool on) {
  if (hsvpicker) {
    hsvpicker->onHSVChanged.Remove(this, &ClanColorPickSlider::HSVChanged);
    if (on) hsvpicker->onHSVChanged.Add(this, &ClanColorPickSlider::HSVChanged);
  }
  if (slider) {
    slider->onValueChanged.Remove(this, &ClanColorPickSlider::SliderChanged);
    if (on) slider->onValueChanged.Add(this, &ClanColorPickSlider::SliderChanged);
  }
}

void ClanColorPickSlider::OnEnable() {
  if (!slider) slider = Get<Slider>();
  Listen(true);
}

void ClanColorPickSlider::OnDisable() {
  Listen(false);
  if (slider) slider->SetValueWithoutNotify(0);
}

void ClanColorPickSlider::OnDestroy() { Listen(false); }

void ClanColorPickSlider::HSVChanged(float hue, float saturation, float value, float candy) {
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

void ClanColorPickSlider::SliderChanged(float) {
  if (listen && hsvpicker && slider) hsvpicker->AssignColor(type, slider->NormalizedValue());
  listen = true;
}

// ---- ClanColorPickMain

void ClanColorPickMain::EnableStep() {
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
  co_await NextFrame();
  if (!picker) {
    Log::Error("Picker object is NULL");
    co_return;
  }
  picker->onUIChanged.Remove(this, &ClanColorPickMain::ChangedColor);
  picker->onUIChanged.Add(this, &ClanColorPickMain::ChangedColor);
}

void ClanColorPickMain::ChangedColor(Color color) {
  tempColor = Color{color.r, color.g, color.b, 1};
  if (!swatch) swatch = Get<Image>();
  if (swatch) swatch->color = tempColor;
}

void ClanColorPickMain::OnDisable() {
  if (picker) picker->onUIChanged.Remove(this, &ClanColorPickMain::ChangedColor);
  ClanColorPickController::onEnable.Remove(this, &ClanColorPickMain::onPrefabExist);
}

}  // namespace zt
