/*
 * Shapes a progress of 0..1 by the chosen formula or by the caller's curve, keeping no state
 * between calls.
 */
#include "platform/tween/ease.h"
#include "engine/base/curve.h"
#include "engine/base/geometry.h"

#include <cmath>
#include <numbers>

namespace zt::tween {

float Evaluate(Ease ease, float t, const zt::Curve* curve) {
  t = std::clamp(t, 0.0f, 1.0f);
  constexpr float kPi = std::numbers::pi_v<float>;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      // Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - (1 - t) * (1 - t) * (1 - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
    // The exponential curves are exact at both ends, rather than off by 2^-10.
    case Ease::InExpo:
      return t <= 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, 10 - 20 * t);
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return 0.5f * (1 - std::cos(t * kPi));
    case Ease::OutBack: {
      constexpr float kOvershoot = 1.70158f;
      const float u = t - 1;
      // With u running from -1 to 0 this starts at 0, peaks near 1.1 at about t = 0.58 and comes
      // back to 1.
      return 1 + u * u * ((kOvershoot + 1) * u + kOvershoot);
    }
    case Ease::Curve:
      // Without a curve the progress stays linear.
      return curve ? curve->Evaluate(t) : t;
  }
  // Reached only by a value that is none of the enumerators.
  return t;
}

}  // namespace zt::tween
