/*
 * Computes grip from the size of the slip, whatever its sign. With the default values, a slip of
 * 0.15 gives 0.5, and 0.55 gives 0.8.
 */
#include "engine/physics/friction_curve.h"

#include <cmath>

#include "engine/base/math.h"

namespace zt {

float FrictionCurve::Evaluate(float slip) const {
  slip = std::abs(slip);
  // An extremum at zero slip gives full grip there rather than a division by zero.
  if (slip <= extremumSlip) return stiffness * extremumValue * (extremumSlip > 0 ? slip / extremumSlip : 1);
  const float fall = asymptoteSlip > extremumSlip ? InverseLerp(extremumSlip, asymptoteSlip, slip) : 1;
  return stiffness * Lerp(extremumValue, asymptoteValue, fall);
}

}  // namespace zt
