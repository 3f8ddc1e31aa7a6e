/*
 * Converts colours between float channels, hue-saturation-value, text and packed bytes. Output as
 * hex or packed bytes goes through one helper that clamps and rounds, so channels outside 0..1 are
 * valid input there. Parsing reports text it can't read with an empty optional.
 */
#include "engine/base/color.h"

#include <algorithm>
#include <charconv>

#include "engine/base/math.h"
#include "engine/base/text.h"

namespace zt {
namespace {

constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},   {"brown", 0xA52A2A},  {"cyan", 0x00FFFF},
    {"gray", 0x808080},   {"green", 0x008000},     {"grey", 0x808080},   {"lime", 0x00FF00},   {"magenta", 0xFF00FF},
    {"orange", 0xFFA500}, {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"silver", 0xC0C0C0}, {"red", 0xFF0000},
    {"teal", 0x008080},   {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
};

// Rounds to nearest, so 0.5 becomes 128. The comparison sends negative channels and NaN to 0.
uint32_t Byte(float channel) { return channel > 0 ? static_cast<uint32_t>(std::min(channel, 1.0f) * 255 + 0.5f) : 0; }

}  // namespace

Color Color::FromHsv(Hsv hsv, float alpha) {
  // Measures the hue in sixths of the circle, shifted per channel; a channel stays at `v` where
  // the clamp gives 0 and drops by the saturation where it gives 1. Pure red has sectors 5, 3 and
  // 1, so the clamp gives 0, 1 and 1.
  const auto channel = [&](float offset) {
    const float sector = Repeat(offset + hsv.h * 6, 6);
    return hsv.v * (1 - hsv.s * Clamp01(std::min(sector, 4 - sector)));
  };
  return {channel(5), channel(3), channel(1), alpha};
}

std::optional<Color> Color::Parse(std::string_view text) {
  if (!text.starts_with('#')) {
    for (const auto& [name, rgb] : kNamedColors) {
      // Only the input is lowered, so names in the table must be lower case.
      if (ToLower(text) == name) return Hex(rgb);
    }
    return std::nullopt;
  }
  text.remove_prefix(1);
  uint32_t value = 0;
  // Stopping short of the end means a character that is no hex digit. A bare "#" passes here and
  // is turned away by the length checks.
  if (std::from_chars(text.begin(), text.end(), value, 16).ptr != text.end()) return std::nullopt;
  // Times 17 doubles a hex digit: 8 becomes 136, which is 0x88.
  if (text.size() == 3) return Bytes((value >> 8) * 17, (value >> 4 & 15) * 17, (value & 15) * 17);
  if (text.size() == 6) return Hex(value);
  if (text.size() == 8) return Hex(value >> 8, (value & 255) / 255.0f);
  return std::nullopt;
}

Hsv Color::ToHsv() const {
  const float high = std::max({r, g, b});
  const float range = high - std::min({r, g, b});
  // Greys and black have no hue, and would divide by 0 below.
  if (range <= 0 || high <= 0) return {0, 0, high};
  // Counts from the strongest channel: red at 0, green at 2, blue at 4. Reds that lean to blue
  // come out negative and wrap: (1, 0, 0.5) gives -0.5, a hue of about 0.917.
  const float sector = high == r ? (g - b) / range : high == g ? 2 + (b - r) / range : 4 + (r - g) / range;
  return {sector < 0 ? sector / 6 + 1 : sector / 6, range / high, high};
}

std::string Color::ToHex(bool withAlpha) const {
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", Byte(r), Byte(g), Byte(b), Byte(a)).substr(0, withAlpha ? 8 : 6);
}

uint32_t Color::Packed() const { return Byte(r) | Byte(g) << 8 | Byte(b) << 16 | Byte(a) << 24; }

bool Color::operator==(const Color& other) const {
  const Vec4 difference(r - other.r, g - other.g, b - other.b, a - other.a);
  // Compares the squared distance, so colours less than 0.00001 apart are equal. Such equality is
  // not transitive and does not suit hashing.
  return glm::dot(difference, difference) < 1e-10f;
}

Color Lerp(const Color& from, const Color& to, float t) {
  return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace zt
