#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "game/customization/color_gradient_image.h"
#include "game/customization/color_pick_util.h"

namespace zt {

class CarCustomization;
class ColorPickSlider;
class RawImage;
class Routine;
class Slider;
class SpecificationsTexts;

/// The part of the car that the workshop's colour picker paints.
enum class CustomColorTypes {
  none = 0,
  CTbody = 1,
  CTcaliber = 2,
  CTjant = 3,
  CTlight = 4,
  CTNeon = 5,
  CTTire = 6,
  CTSpoiler = 7,
  CTWindow = 8,
  CTRing = 9,
  CTExhaust = 10,
};

using ColorPickEvent = Event<Color>;
/// Hue, saturation, brightness and candy hue, each 0..1, -1 while unset.
using HSVPickEvent = Event<float, float, float, float>;
using TransperantEvent = Event<float>;

/// The workshop's HSV colour picker. Sliders write its channels; it sends the colour to the event of the part being
/// painted (the workshop's `currenttypes`), where the part's applier on the shown car takes it. The workshop has two:
/// one for the car's parts, and the neon's (`isNeon`).
class ColorPickController : public Component {
 public:
  /// Raised when a picker other than the neon's opens; the parts' appliers hook up then.
  static inline Event<> onEnable;

  Ref<CarCustomization> _car;
  Color _finalColor;
  float hue = -1;
  float saturation = -1;
  float brightness = -1;
  float _candy = -1;
  float _red = 0;
  float _green = 0;
  float _blue = 0;
  float _alpha = 0;  ///< The window transparency; only the window channel and `CurrentColor` change it.
  std::vector<Ref<ColorPickSlider>> sliders;
  bool isNeon = false;
  HSVPickEvent onHSVChanged;
  ColorPickEvent onCandyHSVChanged;
  ColorPickEvent onValueChanged;
  ColorPickEvent onCaliberChanged;
  ColorPickEvent onRingChanged;
  ColorPickEvent onExhaustChanged;
  ColorPickEvent onTireChanged;
  ColorPickEvent onWindowsChanged;
  ColorPickEvent onJantChanged;
  ColorPickEvent onLightChanged;
  ColorPickEvent onNeonChanged;
  ColorPickEvent onSpoilerChanged;
  TransperantEvent onTransperantChanged;

  /// The part being painted; the workshop's cart keeps it, and without one nothing is painted.
  static CustomColorTypes CurrentType();

  float H() const { return hue; }
  void SetH(float value);
  float S() const { return saturation; }
  void SetS(float value);
  float V() const { return brightness; }
  void SetV(float value);
  float C() const { return _candy; }
  void SetC(float value);
  float W() const { return _alpha; }
  void SetW(float value);
  Color CurrentColor() const { return Color(_red, _green, _blue, _alpha); }
  /// Hue, saturation and brightness, each 0..1.
  Vec3 Channels() const { return {hue, saturation, brightness}; }
  void SetCurrentColor(Color color);
  /// Moves the sliders to `color` without painting anything: the picker turned to another colour of the part.
  void ShowColor(Color color);
  void AssignColor(ColorTypes type, float value);
  void AssignWindowT(ColorTypes type, float value);
  void Cur() const;

 protected:
  void OnEnable() override;

 private:
  /// Gets the shown car's neon parts bound while their glow is hidden, then shows the glow again and leaves the neon
  /// on only when the car has it on.
  Routine NeonWaiter();
  /// Hides (0) or shows (1) the neon glow through the alpha of its tint.
  Routine NeonMatCloser(int state);
  void HSVChanged();
  void HSVChangedCandy();
  void TransperancyChanged();
  PickerChannels Model() { return {hue, saturation, brightness, _red, _green, _blue, _alpha}; }
  void SendChangedEvent();
  void SendChangedEventCandy();
  void SendChangedEventWindow();
};

/// One slider of the workshop's colour panel: one channel of one part. A player's move makes its part the target,
/// prices it in the cart and writes the channel; a change from the picker only moves it.
class ColorPickSlider : public Component {
 public:
  Ref<Slider> slider;
  ColorTypes type = ColorTypes::Hue;
  Ref<ColorPickController> hsvpicker;
  bool listen = true;
  CustomColorTypes currentColorTypes = CustomColorTypes::CTbody;
  /// The finish chooser to follow: under the Normal and Mat finishes the brightness stops halfway.
  Ref<SpecificationsTexts> specificationsTexts;
  bool manuelAlphaColor = false;

  void SliderChanged(float newValue);
  void HSVChanged(float hue, float saturation, float value, float candy);
  void TransparencyChanged(float tra);
  void SpecListener(float iter);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool FollowsFinish() const { return specificationsTexts && manuelAlphaColor; }
  /// Listens to the chooser's three change events, or stops.
  void Follow(bool on);
  bool DullFinish() const;
};

/// The gradient behind a slider of the workshop's colour panel.
class ColorPickUImage : public ColorGradientImage<ColorPickController> {};

}  // namespace zt
