#pragma once

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/customization/color_gradient_image.h"
#include "game/customization/color_pick_util.h"

namespace zt {

class RawImage;
class Slider;
class Texture;

class DecalColorPickMain;

/// The HSV model of the decal colour panel. Channels are fractions 0..1; -1 means not set yet.
class DecalColorPickController : public Component {
 public:
  float _hue = -1;
  float _saturation = -1;
  float _brightness = -1;
  float _candy = -1;
  float _red = 0;
  float _green = 0;
  float _blue = 0;
  float alpha = 1;
  /// The colour whose hue the picker takes when it opens.
  Color finalColor = Color(1, 0, 0, 1);
  Ref<DecalColorPickMain> mainPick;
  Event<float, float, float, float> onHSVChanged;
  Event<Color> onUIChanged;
  static inline Event<> onEnable;

  float H() const { return _hue; }
  void SetH(float value);
  float S() const { return _saturation; }
  void SetS(float value);
  float V() const { return _brightness; }
  void SetV(float value);
  Color CurrentColor() const { return Color(_red, _green, _blue, alpha); }
  /// Hue, saturation and brightness, each 0..1.
  Vec3 Channels() const { return {_hue, _saturation, _brightness}; }
  void SetCurrentColor(Color color);
  void AssignColor(ColorTypes type, float value);
  void AssignWindowT(ColorTypes, float) {}
  /// The colour from the candy channel in place of the hue.
  void HSVChangedCandy();
  void Cur() const;

 protected:
  void OnEnable() override;

 private:
  void HSVChanged();
  void SendChangedEvent();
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
