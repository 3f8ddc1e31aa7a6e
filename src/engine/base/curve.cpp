/*
 * Stores keyframes sorted by time and blends between the two around the requested time. AddKey
 * refuses a second key at the same time, which keeps the spans that slopes and evaluation divide
 * by from being 0.
 */
#include "engine/base/curve.h"

#include <algorithm>

namespace zt {
namespace {

float SlopeBetween(const Keyframe& from, const Keyframe& to) { return (to.value - from.value) / (to.time - from.time); }

}  // namespace

Curve::Curve(std::initializer_list<Keyframe> keys) {
  for (const Keyframe& key : keys) AddKey(key);
}

Curve Curve::Linear(std::initializer_list<Keyframe> keys) {
  Curve curve(keys);
  for (size_t i = 1; i < curve.keys_.size(); ++i) {
    // Equal slopes at both ends of a span reduce the cubic to a straight line.
    curve.keys_[i - 1].outSlope = curve.keys_[i].inSlope = SlopeBetween(curve.keys_[i - 1], curve.keys_[i]);
  }
  return curve;
}

void Curve::AddKey(Keyframe key) {
  const auto place = std::ranges::lower_bound(keys_, key.time, {}, &Keyframe::time);
  if (place == keys_.end() || place->time != key.time) keys_.insert(place, key);
}

void Curve::SmoothSlopes() {
  if (keys_.size() < 2) return;
  for (size_t i = 0; i < keys_.size(); ++i) {
    // An end key stands in for its missing neighbour, so its slope is that of its only span. A
    // lone key would give 0 / 0, hence the check above.
    const float slope = SlopeBetween(keys_[i > 0 ? i - 1 : 0], keys_[std::min(i + 1, keys_.size() - 1)]);
    keys_[i].inSlope = keys_[i].outSlope = slope;
  }
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  // Negated so that a NaN time also ends here. Past both checks, `next` has a key before it and is
  // not the end.
  if (!(time > keys_.front().time)) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;

  const auto next = std::ranges::upper_bound(keys_, time, {}, &Keyframe::time);
  const Keyframe& from = next[-1];
  const float span = next->time - from.time;
  const float t = (time - from.time) / span;
  const float rest = 1 - t;
  // The first term eases between the values, the second bends the path to the slopes and vanishes
  // at both keys. From 0 to 1 with flat slopes, t = 0.25 gives 0.0625 * 2.5 = 0.15625.
  return from.value + (next->value - from.value) * t * t * (3 - 2 * t) +
         span * t * rest * (from.outSlope * rest - next->inSlope * t);
}

}  // namespace zt
