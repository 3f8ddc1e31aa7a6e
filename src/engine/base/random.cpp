/*
 * Derives each kind of draw from `Next`, so the seed and the order of calls fix the results.
 * Adding or removing a draw shifts all that follow.
 */
#include "engine/base/random.h"

#include <fmt/format.h>

#include <array>

#include "engine/base/math.h"

namespace zt {

/// SplitMix64: any seed is a good one, and the sequence is the same with every standard library.
uint32_t Random::Next() {
  uint64_t z = state_ += 0x9E3779B97F4A7C15;
  z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9;
  z = (z ^ z >> 27) * 0x94D049BB133111EB;
  return static_cast<uint32_t>((z ^ z >> 31) >> 32);
}

// 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never 1.
float Random::Value() { return static_cast<float>(Next() >> 8) / (1 << 24); }

int Random::Range(int min, int max) {
  const int64_t span = int64_t{max} - min;
  // The 64-bit span cannot overflow. For 2..5, a draw of one half gives 2 + trunc(1.5) = 3.
  return static_cast<int>(min + static_cast<int64_t>(Next() / 4294967296.0 * static_cast<double>(span)));
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
  while (true) {
    const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points outside are drawn again, which keeps the spread even; scaling them inwards would not.
    if (LengthSquared(point) <= 1) return point;
  }
}

Vec3 Random::InsideUnitSphere() {
  while (true) {
    const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (LengthSquared(point) <= 1) return point;
  }
}

std::string Random::Guid() {
  const std::array words{Next(), Next(), Next(), Next()};
  // The fixed 4 and the top bits 10 of the fourth group mark a version 4 UUID.
  return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:04x}{:08x}", words[0], words[1] >> 16, words[1] & 0xFFF,
                     words[2] >> 18 | 0x8000, words[2] & 0xFFFF, words[3]);
}

Random& Rng() {
  static Random generator;
  return generator;
}

}  // namespace zt
