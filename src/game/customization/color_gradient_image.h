#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/image.h"
#include "game/customization/color_pick_util.h"

namespace zt {

/// The gradient behind a colour slider, one pixel thick. It is drawn when it wakes and when it is shown; the
/// saturation and value gradients follow the picker's colour, the hue gradient never changes. `Picker` gives its
/// colour as `Channels()` (hue, saturation and value, 0..1) and raises `onHSVChanged`.
template <class Picker>
class ColorGradientImage : public Component {
 public:
  Ref<Picker> picker;
  Ref<RawImage> sliderImage;
  SliderDirection sliderDirection = SliderDirection::LeftToRight;
  ColorTypes type = ColorTypes::Hue;

  void GenerateTexture() {
    if (!sliderImage) return;
    const Vec3 hsv = picker ? picker->Channels() : Vec3(0);
    ColorPickUtil::PaintGradient(*sliderImage, type, sliderDirection, hsv.x * 360.0f, hsv.y, hsv.z);
  }
  void HSVChanged(float, float, float, float) {
    if (type == ColorTypes::Saturation || type == ColorTypes::Value) GenerateTexture();
  }

 protected:
  void OnWake() override {
    if (!sliderImage) sliderImage = Get<RawImage>();
    GenerateTexture();
  }
  void OnEnable() override {
    GenerateTexture();
    if (!picker) return;
    picker->onHSVChanged.Remove(this, &ColorGradientImage::HSVChanged);
    picker->onHSVChanged.Add(this, &ColorGradientImage::HSVChanged);
  }
  void OnDestroy() override {
    if (picker) picker->onHSVChanged.Remove(this, &ColorGradientImage::HSVChanged);
    if (sliderImage) sliderImage->texture = nullptr;
  }
};

}  // namespace zt
