#pragma once

#include <initializer_list>
#include <vector>

namespace zt {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inSlope = 0;
  float outSlope = 0;
};

/// A cubic curve through keyframes. It holds its end values outside them, and gives 0 without any.
class Curve {
 public:
  Curve() = default;
  Curve(std::initializer_list<Keyframe> keys);
  /// Straight lines between the keys.
  static Curve Linear(std::initializer_list<Keyframe> keys);
  static Curve EaseInOut() { return {{0, 0}, {1, 1}}; }

  /// Inserts in time order; a key at a time that already has one is ignored.
  void AddKey(Keyframe key);
  /// Gives each key the slope of the line through its neighbours.
  void SmoothSlopes();
  void Clear() { keys_.clear(); }
  const std::vector<Keyframe>& Keys() const { return keys_; }
  float Evaluate(float time) const;

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace zt
