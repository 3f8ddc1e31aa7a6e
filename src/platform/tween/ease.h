#pragma once

#include "engine/base/curve.h"

namespace zt::tween {

/// How a tween's progress turns into its value's progress. Each maps 0 to 0 and 1 to 1.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InExpo,
  OutExpo,
  InOutExpo,
  InSine,
  OutSine,
  InOutSine,
  OutBack,  ///< Overshoots a little before it settles.
  Curve,    ///< Follows the tween's own curve.
};

/// The shaped progress of `t` (0..1, clamped) under `ease`. `Ease::Curve` evaluates `curve` at `t`.
float Evaluate(Ease ease, float t, const zt::Curve* curve = nullptr);

}  // namespace zt::tween
