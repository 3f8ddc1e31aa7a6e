#pragma once

#include "engine/base/color.h"
#include "engine/scene/component.h"
#include "game/customization/color_pick_util.h"
#include "game/customization/hsv_color_picker.h"
#include "game/customization/hsv_picker_slider.h"

namespace zt {

class GarageCustomizer;
class GarageLightPickMain;
class RawImage;
class Routine;
class Slider;

/// The colour model of the garage light's picker.
class GarageLightColorPicker : public HsvColorPicker {
 public:
  Color finalColor = Color{0, 0, 0, 0};
  Ref<GarageLightPickMain> mainPick;

  void Cur() const;

 protected:
  void OnEnable() override;
};

/// One slider of the light picker.
class GarageLightColorSlider : public HsvPickerSlider<GarageLightColorPicker> {};

/// The gradient strip behind a slider of the light picker; the saturation and value strips follow the hue.
class GarageLightColorPickUIImage : public Component {
 public:
  Ref<GarageLightColorPicker> picker;
  Ref<RawImage> sliderImage;
  SliderDirection sliderDirection = SliderDirection::LeftToRight;
  ColorTypes type = ColorTypes::Hue;

  void GenerateTexture();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void HSVChanged(float hue, float saturation, float value, float candy);
};

/// Hands every colour of the picker to the decoration panel, which shows it on the lamps and prices it.
class GarageLightPickMain : public Component {
 public:
  Ref<GarageCustomizer> garageCustomize;
  Ref<GarageLightColorPicker> picker;
  static inline Color tempColor = colors::kWhite;

  void ChangedColor(Color color);
  /// Subscribes a frame later, for a picker that is made after this hook.
  void onPrefabExist();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Routine SubscribeLater();
  friend class GarageLightColorPicker;
};

}  // namespace zt
