#pragma once

namespace zt {

/// A tyre's grip against slip: rises to the extremum, goes on to the asymptote, then stays flat.
struct FrictionCurve {
  float extremumSlip = 0.3f;
  float extremumValue = 1;  ///< Share of the wheel's load.
  float asymptoteSlip = 0.8f;
  float asymptoteValue = 0.6f;
  float stiffness = 1;  ///< Scales the whole curve.

  float Evaluate(float slip) const;
};

}  // namespace zt
