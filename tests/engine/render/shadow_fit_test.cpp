#include "engine/render/internal/shadow_fit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/math.h"

namespace zt::render {
namespace {

constexpr float kReach = 80;
constexpr float kAspect = 16.0f / 9;
constexpr float kNear = 0.3f;
constexpr int kMapSize = 2048;

/// Where a point lies on the map: its greatest distance from the centre across the light, as a share of the half side.
float OnTheMap(const ShadowFit& fit, Vec3 point) {
  const Vec3 local = Inverse(fit.lightRotation) * (point - fit.centre);
  return std::max(std::abs(local.x), std::abs(local.y)) / fit.radius;
}

Vec3 Sun(float elevation, float azimuth) {
  const float e = elevation * kDegToRad, a = azimuth * kDegToRad;
  return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

/// A chase camera's view over flat ground at height 0.
struct ChaseView {
  Vec3 eye{12.3f, 2.5f, -40.7f};
  float yaw = 0, pitch = 8;  ///< Degrees, the pitch looking down.
  float fieldOfView = 60;

  Quat Rotation() const { return Euler(pitch, yaw, 0); }
  ShadowFit Fit(Vec3 sun) const {
    return FitShadowMap(eye, Rotation(), fieldOfView, kAspect, kNear, kReach, sun, kMapSize);
  }
  /// Points of the frustum from the near plane to the shadow distance, on a grid through its whole volume.
  std::vector<Vec3> Slice() const {
    std::vector<Vec3> points;
    const float halfHeight = std::tan(fieldOfView * 0.5f * kDegToRad);
    for (float depth = kNear; depth <= kReach + 1e-3f; depth += (kReach - kNear) / 8) {
      for (float across = -1; across <= 1.001f; across += 0.25f) {
        for (float up = -1; up <= 1.001f; up += 0.25f) {
          points.push_back(eye + Rotation() * Vec3(across * depth * halfHeight * kAspect, up * depth * halfHeight, depth));
        }
      }
    }
    return points;
  }
};

TEST(ShadowFitTest, HoldsTheWholeSliceAndFadesNothingInItsNearerHalf) {
  // Whatever the view's way and the sun's, no shadow that the view can show is cut off at the map's edge, and none
  // fades up to half the shadow distance, where the car and the street round it are.
  for (float fieldOfView : {27.0f, 50.0f, 60.0f, 90.0f}) {
    for (float pitch : {0.0f, 8.0f, 20.0f}) {
      for (float elevation : {10.0f, 35.0f, 60.0f, 88.0f}) {
        for (float azimuth : {0.0f, 70.0f, 200.0f}) {
          for (float yaw = 0; yaw < 360; yaw += 15) {
            const ChaseView view{.yaw = yaw, .pitch = pitch, .fieldOfView = fieldOfView};
            const ShadowFit fit = view.Fit(Sun(elevation, azimuth));
            float nearer = 0, all = 0;
            for (const Vec3& point : view.Slice()) {
              all = std::max(all, OnTheMap(fit, point));
              if (Dot(point - view.eye, view.Rotation() * kForward) <= kReach / 2) {
                nearer = std::max(nearer, OnTheMap(fit, point));
              }
            }
            SCOPED_TRACE(testing::Message() << "fov " << fieldOfView << ", pitch " << pitch << ", sun " << elevation
                                            << "/" << azimuth << ", yaw " << yaw);
            EXPECT_LE(all, 1.0f);
            EXPECT_LT(nearer, kShadowFadeFrom);
          }
        }
      }
    }
  }
}

TEST(ShadowFitTest, KeepsItsSizeAsTheCameraTurnsAndMovesItsCentreInWholeTexels) {
  const Vec3 sun = Sun(40, 120);
  const ShadowFit ahead = ChaseView{}.Fit(sun);
  // A wide view to the shadow distance needs no more than its far plane's corners hold.
  EXPECT_LE(ahead.radius, std::ceil(kReach * std::tan(30 * kDegToRad) * std::sqrt(1 + kAspect * kAspect)));
  EXPECT_FLOAT_EQ(ahead.texel, 2 * ahead.radius / kMapSize);
  for (float yaw = 0; yaw < 360; yaw += 7.5f) {
    for (float step : {0.0f, 0.013f, 0.37f, 5.1f}) {
      ChaseView view{.yaw = yaw};
      view.eye += Vec3(step, 0.1f * step, -2 * step);
      const ShadowFit fit = view.Fit(sun);
      SCOPED_TRACE(testing::Message() << "yaw " << yaw << ", moved " << step);
      EXPECT_EQ(fit.radius, ahead.radius);
      // Across the light, the centres of any two fits lie whole texels apart.
      const Vec3 apart = Inverse(fit.lightRotation) * (fit.centre - ahead.centre);
      for (float across : {apart.x, apart.y}) {
        EXPECT_NEAR(across / fit.texel, std::round(across / fit.texel), 0.02f);
      }
    }
  }
}

}  // namespace
}  // namespace zt::render
