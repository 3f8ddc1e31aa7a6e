#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

/// Hue, saturation and value, each 0..1.
struct Hsv {
  float h = 0;
  float s = 0;
  float v = 0;
};

/// A colour as the screen shows it, with straight alpha; channels are 0..1.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  /// From 0xRRGGBB.
  static constexpr Color Hex(uint32_t rgb, float alpha = 1) {
    return {(rgb >> 16 & 255) / 255.0f, (rgb >> 8 & 255) / 255.0f, (rgb & 255) / 255.0f, alpha};
  }
  static constexpr Color Bytes(int r, int g, int b, int a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  static Color FromHsv(Hsv hsv, float alpha = 1);
  /// Reads "#RGB", "#RRGGBB", "#RRGGBBAA" and common names such as "cyan".
  static std::optional<Color> Parse(std::string_view text);

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  /// Brighter or darker, with the same alpha.
  constexpr Color Scaled(float factor) const { return {r * factor, g * factor, b * factor, a}; }
  Hsv ToHsv() const;
  /// "RRGGBB" or "RRGGBBAA".
  std::string ToHex(bool withAlpha = false) const;
  /// Four bytes, red first in memory.
  uint32_t Packed() const;

  /// Tolerates rounding errors.
  bool operator==(const Color& other) const;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
};

Color Lerp(const Color& from, const Color& to, float t);

namespace colors {
inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kGray{0.5f, 0.5f, 0.5f};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kBlue{0, 0, 1};
inline constexpr Color kYellow{1, 0.92f, 0.016f};
inline constexpr Color kCyan{0, 1, 1};
inline constexpr Color kMagenta{1, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};
}  // namespace colors

}  // namespace zt
