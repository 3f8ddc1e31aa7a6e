#pragma once

#include "engine/base/math.h"

namespace zt::render {

/// Where the sun's shadow map lies: a square seen from the sun, round a sphere that holds the part of the view that
/// shows shadows.
struct ShadowFit {
  Quat lightRotation{};  ///< The sun's look: its forward axis runs along the light.
  Vec3 centre{};         ///< Of the sphere, moved in whole texels of the map across the light.
  float radius = 0;      ///< Half the square's side, in metres.
  float texel = 0;       ///< One texel of the map, in metres.
};

/// Shadows fade out over the outer part of the square, from this share of its half side on, so that the map's edge
/// never shows as a line. Only the outer parts of the slice's far end reach so far.
inline constexpr float kShadowFadeFrom = 0.9f;

/// Fits the map to the view's frustum from its near plane up to `reach` metres. The sphere is the smallest round that
/// slice whose near end lies clear of the fading rim; so it keeps its size as the camera turns. Its centre moves in whole texels of a map `mapSize` texels
/// wide, so that shadow edges hold still as the camera moves. `fieldOfView` is vertical, in degrees; `sunDirection`
/// points towards the sun.
ShadowFit FitShadowMap(Vec3 eye, Quat rotation, float fieldOfView, float aspect, float nearClip, float reach,
                       Vec3 sunDirection, int mapSize);

}  // namespace zt::render
