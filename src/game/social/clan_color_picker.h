#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/math.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "game/customization/color_gradient_image.h"
#include "game/customization/color_pick_util.h"
#include "game/customization/hsv_color_picker.h"

namespace zt {

class ClanColorPickMain;
class Image;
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

/// One slider of the clan picker, bound to one channel. A move that comes from the model does not echo back.
class ClanColorPickSlider : public Component {
 public:
  Ref<Slider> slider;
  ColorTypes type = ColorTypes::Hue;
  Ref<ClanColorPickController> hsvpicker;
  bool listen = true;  ///< The slider's next change is the player's.

  void HSVChanged(float hue, float saturation, float value, float candy);
  void SliderChanged(float newValue);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Listen(bool on);
};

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

}  // namespace zt
