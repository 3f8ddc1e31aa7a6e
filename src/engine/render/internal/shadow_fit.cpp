#include "engine/render/internal/shadow_fit.h"

#include <algorithm>
#include <cmath>

namespace zt::render {

ShadowFit FitShadowMap(Vec3 eye, Quat rotation, float fieldOfView, float aspect, float nearClip, float reach,
                       Vec3 sunDirection, int mapSize) {
  ShadowFit fit;
  // The slice's corners at a depth d lie d * spread from its axis.
  const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
  const float spread2 = halfHeight * halfHeight * (1 + aspect * aspect);
  const float from = std::clamp(nearClip, 0.0f, reach);
  // How far a point of the axis lies from the slice's far corners, and from its near ones, which must lie clear of
  // the fading rim: the camera looks out of its middle.
  const auto far = [&](float along) { return std::hypot(reach - along, reach * std::sqrt(spread2)); };
  const auto near = [&](float along) { return std::hypot(along - from, from * std::sqrt(spread2)) / kShadowFadeFrom; };
  // The centre lies on the axis where the two are equal: the one falls and the other grows along it. In a wide view
  // that is beyond the far plane, and the far plane's corners alone set the sphere.
  float low = from, high = reach;
  if (far(high) < near(high)) {
    for (int i = 0; i < 32; ++i) {
      const float middle = (low + high) * 0.5f;
      (far(middle) > near(middle) ? low : high) = middle;
    }
  }
  const float along = high;
  // Whole metres, so that the size holds while the view's angle wavers, with room for the centre's move to a texel.
  const float size = float(std::max(mapSize, 1));
  fit.radius = std::ceil(std::max(far(along), near(along)) * (1 + 3 / size));
  fit.texel = 2 * fit.radius / size;
  fit.lightRotation = LookRotation(-sunDirection, std::abs(sunDirection.y) > 0.99f ? kForward : kUp);
  // Across the light the centre moves in whole texels, so that shadow edges hold still while the camera moves.
  Vec3 local = Inverse(fit.lightRotation) * (eye + rotation * kForward * along);
  local.x = std::floor(local.x / fit.texel) * fit.texel;
  local.y = std::floor(local.y / fit.texel) * fit.texel;
  fit.centre = fit.lightRotation * local;
  return fit;
}

}  // namespace zt::render
