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

}  // namespace zt
