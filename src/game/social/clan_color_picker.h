#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/customization/color_gradient_image.h"
#include "game/customization/color_pick_util.h"
#include "game/customization/hsv_color_picker.h"
#include "game/customization/hsv_picker_slider.h"

namespace zt {

class ClanColorPickMain;
class Image;
class Routine;
class Slider;

/// The clan colour picker's model: hue, saturation and value (0..1) kept in step with the RGB colour, every change
/// told to the sliders and to the swatch.
class ClanColorPickController : public HsvColorPicker {
 public:
  /// Raised each time a controller is enabled.
  static inline Event<> onEnable;

  Color finalColor = Color{0, 0, 0, 1};  ///< Its hue is taken when the picker opens.
  Ref<ClanColorPickMain> mainPick;

  /// Hue, saturation and value, for the gradients.
  Vec3 Channels() const { return {_hue, _saturation, _brightness}; }
  void Cur() const;

 protected:
  void OnEnable() override;
};

/// One slider of the clan picker.
class ClanColorPickSlider : public HsvPickerSlider<ClanColorPickController> {};

/// The gradient strip behind a slider of the clan picker.
class ClanColorPickUIImage : public ColorGradientImage<ClanColorPickController> {};

/// The entry panel: a swatch of the colour picked, which it keeps in `tempColor` for the emblem editor.
class ClanColorPickMain : public Component {
 public:
  /// The last colour picked, alpha always 1; kept for the whole run.
  static inline Color tempColor = Color{1, 1, 1, 1};
  Ref<ClanColorPickController> picker;
  Ref<Image> swatch;  ///< Its own image.

  void onPrefabExist();
  void ChangedColor(Color color);
  /// The controller's enable step.
  void EnableStep();

 protected:
  void OnDisable() override;

 private:
  Routine Waiter();
};

/// A picker of its own, with no model: its slider moves one channel, the colour shows on `test` and on `tempImage`,
/// and the three sliders follow the colour without echoing back.
class ClanColorPicker : public Component {
 public:
  Ref<Slider> slider;  ///< Its own, for the channel `type`; the player's moves come from it alone.
  Ref<Slider> satSlider, valSlider;
  ColorTypes type = ColorTypes::Hue;
  bool listen = true;                                   ///< Its slider's next change is the player's.
  Ref<Image> test;                                      ///< A plain patch of the colour.
  Ref<Image> tempImage;                                 ///< Takes the colour of `test`, keeping its own picture.
  float _hue = -1, _saturation = -1, _brightness = -1;  ///< 0..1; -1 while unset.
  float _candy = -1;                                    ///< Never changed here.
  float _red = 0, _green = 0, _blue = 0, alpha = 0;

  Color CurrentColor() const { return Color{_red, _green, _blue, 1}; }
  /// Takes a colour and the hue, saturation and value that follow from it, showing nothing.
  void SetCurrentColor(Color color);
  float H() const { return _hue; }
  float S() const { return _saturation; }
  float V() const { return _brightness; }
  /// Hue, saturation or value; other channels do nothing.
  void AssignColor(ColorTypes channel, float value);
  void HSVChanged();
  void SliderChanged(float newValue);
  /// Logs the colour and the pure colour of `val` degrees.
  void ColorTest(float val) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
  /// Moves a slider to `share` without the move counting as the player's.
  void Follow(const Ref<Slider>& target, float share);
};

}  // namespace zt
