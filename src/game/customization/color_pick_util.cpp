/*
 * Converts colours between RGB and HSV, paints the gradients behind the sliders and keeps a
 * picker's channels in step. Gradient builds its pixels with ConvertHsvToRgb, and PaintGradient
 * lays them out as a texture. PickerChannels holds references, so even its const methods write
 * into the fields of the picker that made it.
 */
#include "game/customization/color_pick_util.h"

#include <algorithm>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/log.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"
#include "engine/widgets/image.h"

namespace zt {

// The cut loses a little precision: a channel of 0.5 becomes 127, which reads back as about 0.498.
HsvColor ColorPickUtil::ConvertRgbToHsv(Color color) {
  return ConvertRgbToHsv(static_cast<int>(color.r * 255.0f), static_cast<int>(color.g * 255.0f),
                         static_cast<int>(color.b * 255.0f));
}

HsvColor ColorPickUtil::ConvertRgbToHsv(double r, double g, double b) {
  // The tests `r == max` and `g == max` below are exact. They hold because whole numbers from 0 to
  // 255 pass through float unchanged.
  const double max = std::max({static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)});
  const double min = std::min({static_cast<float>(r), static_cast<float>(g), static_cast<float>(b)});
  const double d = max - min;
  HsvColor out;
  out.S = max == 0 ? 0 : d / max;
  // A grey has d = 0, and the hue formulas would divide by it, so its hue is set to 0.
  if (out.S == 0) {
    out.H = 0;
  } else if (r == max) {
    out.H = 60 * (g - b) / d;
    // Reds that lean towards blue come out negative: 255, 0, 51 gives 60 * -51 / 255 = -12, which
    // wraps to 348 degrees.
    if (out.H < 0) out.H += 360;
  } else if (g == max) {
    out.H = 120 + 60 * (b - r) / d;
  } else {
    out.H = 240 + 60 * (r - g) / d;
  }
  out.V = max / 255;
  return out;
}

// Splits the hue circle into six sectors of 60 degrees. For h = 210 with s and v at 1, x is 3.5,
// so the sector is 3 and f is 0.5; p is 0 and q is 0.5, giving red 0, green 0.5 and blue 1.
Color ColorPickUtil::ConvertHsvToRgb(double h, double s, double v, float alpha) {
  if (s == 0) return Color(static_cast<float>(v), static_cast<float>(v), static_cast<float>(v), alpha);
  const double x = h == 360 ? 0 : h / 60;
  const int i = static_cast<int>(x);
  const double f = x - i;
  const double p = v * (1 - s);
  const double q = v * (1 - s * f);
  const double t = v * (1 - s * (1 - f));
  double r, g, b;
  switch (i) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
  return Color(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), alpha);
}

Color ColorPickUtil::ArrayToColor(const std::vector<float>& color) {
  if (color.size() < 4) return colors::kWhite;
  return Color(color[0], color[1], color[2], color[3]);
}

// A hue gradient ignores `h`, `s` and `v` and runs at full saturation and value, so it looks the
// same for every colour.
std::vector<Color> ColorPickUtil::Gradient(ColorTypes type, SliderDirection direction, float h, float s, float v) {
  int length = 0;
  switch (type) {
    case ColorTypes::Hue:
    case ColorTypes::CHue:
      length = 360;
      break;
    case ColorTypes::Saturation:
    case ColorTypes::Value:
    case ColorTypes::CSaturation:
    case ColorTypes::CValue:
      length = 100;
      break;
    default:
      return {};
  }
  const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  std::vector<Color> pixels(static_cast<size_t>(length));
  for (int i = 0; i < length; ++i) {
    // The last share stays just short of 1: with 100 steps it is 0.99.
    const float share = static_cast<float>(i) / static_cast<float>(length);
    Color c;
    if (type == ColorTypes::Hue || type == ColorTypes::CHue) {
      c = ConvertHsvToRgb(i, 1, 1, 1);
    } else if (type == ColorTypes::Saturation || type == ColorTypes::CSaturation) {
      c = ConvertHsvToRgb(h, share, v, 1);
    } else {
      c = ConvertHsvToRgb(h, s, share, 1);
    }
    // A reversed direction fills from the far end, so hue 0 lands at index 359.
    pixels[static_cast<size_t>(reversed ? length - 1 - i : i)] = c;
  }
  return pixels;
}

std::vector<float> ColorPickUtil::ColorToArray(Color color) { return {color.r, color.g, color.b, color.a}; }

void ColorPickUtil::PaintGradient(RawImage& image, ColorTypes type, SliderDirection direction, float h, float s,
                                  float v) {
  const std::vector<Color> pixels = Gradient(type, direction, h, s, v);
  if (pixels.empty()) {
    Log::Error("No gradient for this colour channel");
    return;
  }
  const bool horizontal = IsHorizontal(direction);
  const int n = static_cast<int>(pixels.size());
  Bitmap bitmap(horizontal ? n : 1, horizontal ? 1 : n);
  for (int i = 0; i < n; ++i) bitmap.Set(horizontal ? i : 0, horizontal ? 0 : i, pixels[static_cast<size_t>(i)]);
  image.texture = MakeAsset<Texture>(std::move(bitmap), TextureOptions{.filter = TextureFilter::Linear});
  // The doubled side lies across the strip's one-pixel thickness, where the colour does not vary.
  image.uvRect = horizontal ? Rect{0, 0, 1, 2} : Rect{0, 0, 2, 1};
}

bool PickerChannels::TakeRgb(Color color) {
  // Returning early keeps the stored hue. Recomputing it from an unchanged grey would reset it to
  // 0 and move the hue slider's channel.
  if (color == Rgb()) return false;
  red = color.r;
  green = color.g;
  blue = color.b;
  alpha = color.a;
  HsvFromRgb();
  return true;
}

void PickerChannels::HsvFromRgb() const {
  const HsvColor hsv = ColorPickUtil::ConvertRgbToHsv(Rgb());
  hue = hsv.normalizedH();
  saturation = hsv.normalizedS();
  brightness = hsv.normalizedV();
}

// The stored hue is neither read nor changed, so a caller can mix a different hue with the same
// saturation and brightness. A fraction of 1 becomes 360 degrees and gives the same red as 0.
void PickerChannels::RgbFromHsv(float hueFraction) const {
  const Color color = ColorPickUtil::ConvertHsvToRgb(hueFraction * 360.0f, saturation, brightness, alpha);
  red = color.r;
  green = color.g;
  blue = color.b;
}

}  // namespace zt
