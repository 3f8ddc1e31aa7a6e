/*
 * Links the light picker to its gradient strips and to the decoration panel. A strip repaints from
 * the picker's own fields when onHSVChanged is raised, while onUIChanged carries the colour
 * through GarageLightPickMain to the panel for display and pricing. Handlers are removed before
 * they are added, so a repeated enable leaves one subscription.
 */
#include "game/garage/garage_light_color_picker.h"

#include "engine/base/color.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/widgets/image.h"
#include "game/garage/garage_customizer.h"

namespace zt {

// The pick handler's OnEnable is called directly, so it is subscribed whichever component is
// enabled first. Only the hue comes from finalColor; saturation and brightness start at 1.
void GarageLightColorPicker::OnEnable() {
  if (mainPick) mainPick->OnEnable();
  _hue = static_cast<float>(ColorPickUtil::ConvertRgbToHsv(finalColor).H);
  _saturation = 1;
  _brightness = 1;
}

void GarageLightColorPicker::Cur() const {
  Log::Info("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", _red, _green, _blue, alpha);
}

void GarageLightColorPickUIImage::OnWake() {
  if (!sliderImage) sliderImage = Get<RawImage>();
  GenerateTexture();
}

void GarageLightColorPickUIImage::OnEnable() {
  // The picker sets its channels as it opens, before the strips show.
  GenerateTexture();
  if (!picker) return;
  // There is no matching removal on disable: the strip stays subscribed until OnDestroy.
  picker->onHSVChanged.Remove(this, &GarageLightColorPickUIImage::HSVChanged);
  picker->onHSVChanged.Add(this, &GarageLightColorPickUIImage::HSVChanged);
}

void GarageLightColorPickUIImage::OnDestroy() {
  if (picker) picker->onHSVChanged.Remove(this, &GarageLightColorPickUIImage::HSVChanged);
  if (sliderImage) sliderImage->texture = nullptr;
}

// The arguments are ignored because GenerateTexture reads the picker's fields.
void GarageLightColorPickUIImage::HSVChanged(float, float, float, float) {
  if (type == ColorTypes::Saturation || type == ColorTypes::Value) {
    Log::Info("ColorPickUIImage");
    GenerateTexture();
  }
}

void GarageLightColorPickUIImage::GenerateTexture() {
  // The hue is scaled to degrees, so 0.25 becomes 90; without a picker all three channels are 0.
  const float h = picker ? picker->_hue * 360.0f : 0;
  const float s = picker ? picker->_saturation : 0;
  const float v = picker ? picker->_brightness : 0;
  if (sliderImage) ColorPickUtil::PaintGradient(*sliderImage, type, sliderDirection, h, s, v);
}

void GarageLightPickMain::OnEnable() {
  if (!picker) return;
  picker->onUIChanged.Remove(this, &GarageLightPickMain::ChangedColor);
  picker->onUIChanged.Add(this, &GarageLightPickMain::ChangedColor);
}

void GarageLightPickMain::OnDisable() {
  if (picker) picker->onUIChanged.Remove(this, &GarageLightPickMain::ChangedColor);
}

void GarageLightPickMain::ChangedColor(Color color) {
  tempColor = Color{color.r, color.g, color.b, 1};
  if (garageCustomize) garageCustomize->ChangeColor(tempColor, true);
}

void GarageLightPickMain::onPrefabExist() {
  try {
    StartRoutine(SubscribeLater(), "SubscribeLater");
  } catch (const std::exception& error) {
    Log::Error("Waiter error : {}", error.what());
  }
}

Routine GarageLightPickMain::SubscribeLater() {
  // The picker may be assigned during this frame, so the null check comes after the wait.
  co_await NextFrame();
  if (!picker) {
    Log::Error("Picker object is NULL");
    co_return;
  }
  picker->onUIChanged.Remove(this, &GarageLightPickMain::ChangedColor);
  picker->onUIChanged.Add(this, &GarageLightPickMain::ChangedColor);
}

}  // namespace zt
