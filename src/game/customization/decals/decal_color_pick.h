#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/customization/color_gradient_image.h"
#include "game/customization/color_pick_util.h"
#include "game/customization/hsv_color_picker.h"

namespace zt {

class RawImage;
class SceneObject;
class Slider;
class Texture;

class DecalColorPickMain;

/// The HSV model of the decal colour panel. Channels are fractions 0..1; -1 means not set yet.
class DecalColorPickController : public HsvColorPicker {
 public:
  /// The colour whose hue the picker takes when it opens.
  Color finalColor = Color(1, 0, 0, 1);
  Ref<DecalColorPickMain> mainPick;
  static inline Event<> onEnable;

  DecalColorPickController() { alpha = 1; }

  /// Hue, saturation and brightness, each 0..1.
  Vec3 Channels() const { return {_hue, _saturation, _brightness}; }
  void AssignWindowT(ColorTypes, float) {}
  /// The colour from the candy channel in place of the hue.
  void HSVChangedCandy();
  void Cur() const;

 protected:
  void OnEnable() override;
};

/// Opens the decal colour panel for a spawned sticker of the tintable family, and puts colours on it.
class DecalColorPickManager : public Component {
 public:
  Ref<SceneObject> decalColorPickPanel;
  Ref<SceneObject> currentDecal;

  void OnSpawnDecal(Ref<SceneObject> decal);
  void OpenColorPickPanel();
  void CloseColorPickPanel();
  void ChangedColor(Color color);

 protected:
  void OnWake() override;
  void OnDestroy() override;
};

/// Passes the model's colours to the manager.
class DecalColorPickMain : public Component {
 public:
  Ref<DecalColorPickController> picker;
  Ref<DecalColorPickManager> manager;
  static inline Color tempColor = colors::kWhite;

  void ChangedColor(Color color);
  /// Binds the colours, a frame after the panel opens.
  void Bind();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool bound_ = false;
};

/// One slider of the decal colour panel, bound to one channel. A change that comes from the model does not echo back.
class DecalColorPickSlider : public Component {
 public:
  Ref<Slider> slider;
  ColorTypes type = ColorTypes::Hue;
  Ref<DecalColorPickController> hsvpicker;
  bool listen = true;

  void HSVChanged(float h, float s, float v, float c);
  void SliderChanged(float value);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};

/// The gradient behind a slider of the decal colour panel.
class DecalColorPickUIImage : public ColorGradientImage<DecalColorPickController> {};

}  // namespace zt
