#pragma once

#include <cstdint>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/geometry.h"

namespace zt {

/// A seedable generator. The game draws from `Rng()`; a builder makes its own, so that it always builds the same.
/// Not for secrets.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : state_(seed) {}

  uint32_t Next();
  /// 0..1.
  float Value();
  /// From `min` up to but not including `max`; `min` when they are equal.
  int Range(int min, int max);
  float Range(float min, float max);
  bool Chance(float probability) { return Value() < probability; }
  Vec2 InsideUnitCircle();
  Vec3 InsideUnitSphere();
  /// A random id such as "3f2504e0-4f89-41d3-9a0c-0305e82c3301".
  std::string Guid();

  template <class Items>
  decltype(auto) Pick(Items&& items) {
    if (std::size(items) == 0) throw std::out_of_range("nothing to pick from");
    return std::begin(items)[Range(0, static_cast<int>(std::size(items)))];
  }

  template <class Items>
  void Shuffle(Items& items) {
    for (int i = static_cast<int>(std::size(items)) - 1; i > 0; --i) std::swap(items[i], items[Range(0, i + 1)]);
  }

 private:
  uint64_t state_;
};

/// The game's one generator; assign to it to seed it.
Random& Rng();

}  // namespace zt
