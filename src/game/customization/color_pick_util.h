#pragma once

#include <vector>

#include "engine/base/color.h"

namespace zt {

class RawImage;

/// The channels that a colour slider or a gradient image stands for. The pickers act on the first five; the others
/// name the sliders of each part.
enum class ColorTypes {
  Hue = 0,
  Saturation = 1,
  Value = 2,
  Candy = 3,
  Window = 4,
  CHue = 5,
  CSaturation = 6,
  CValue = 7,
  JHue = 8,
  JSaturation = 9,
  JValue = 10,
  LHue = 11,
  LSaturation = 12,
  LValue = 13,
  NHue = 14,
  NSaturation = 15,
  NValue = 16,
  THue = 17,
  TSaturation = 18,
  TValue = 19,
  SCandy = 20,
  SHue = 21,
  SSaturation = 22,
  SValue = 23,
  RHue = 24,
  RSaturation = 25,
  RValue = 26,
};

/// A slider's direction, for the gradient behind it.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

/// A colour as hue (degrees, 0 up to 360), saturation and value (0..1).
struct HsvColor {
  double H = 0;
  double S = 0;
  double V = 0;

  float normalizedH() const { return static_cast<float>(H) / 360.0f; }
  void SetNormalizedH(float value) { H = static_cast<double>(value) * 360.0; }
  float normalizedS() const { return static_cast<float>(S); }
  float normalizedV() const { return static_cast<float>(V); }
};

/// A picker's colour channels, held in the picker's own fields: RGB and HSV (fractions 0..1) kept in step.
struct PickerChannels {
  float& hue;
  float& saturation;
  float& brightness;
  float& red;
  float& green;
  float& blue;
  float& alpha;

  Color Rgb() const { return Color{red, green, blue, alpha}; }
  /// Takes a new colour and the hue, saturation and brightness that follow from it; false when it held it already.
  bool TakeRgb(Color color);
  /// The hue, saturation and brightness of the red, green and blue channels.
  void HsvFromRgb() const;
  /// The red, green and blue of `hueFraction` at the saturation and brightness channels.
  void RgbFromHsv(float hueFraction) const;
};

/// The colour pickers' conversions, and the four floats in which a record stores a colour.
struct ColorPickUtil {
  /// The channels are scaled to 0..255 and cut to whole numbers first, so pickers agree on what they show.
  static HsvColor ConvertRgbToHsv(Color color);
  /// Red, green and blue on the 0..255 scale.
  static HsvColor ConvertRgbToHsv(double r, double g, double b);
  /// `h` in degrees (360 reads as 0), `s` and `v` 0..1.
  static Color ConvertHsvToRgb(double h, double s, double v, float alpha);
  /// The first four elements; shorter arrays give white.
  static Color ArrayToColor(const std::vector<float>& color);
  static std::vector<float> ColorToArray(Color color);
  /// The pixels of a slider's gradient, in texture order: one per degree of hue (360), or 100 steps of saturation
  /// or value at the hue `h` (degrees), saturation `s` and value `v` given. Empty for a channel without a gradient.
  static std::vector<Color> Gradient(ColorTypes type, SliderDirection direction, float h, float s, float v);
  /// Puts that gradient on a slider's image as a strip one pixel thick; a channel without one leaves it as it was.
  static void PaintGradient(RawImage& image, ColorTypes type, SliderDirection direction, float h, float s, float v);
  /// Whether a slider of this direction lies along x.
  static bool IsHorizontal(SliderDirection direction) {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
  }
};

}  // namespace zt
