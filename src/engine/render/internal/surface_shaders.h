#pragma once

namespace zt::render {

/// Switches of the surface program; each combination is compiled when first needed.
enum SurfaceFeature : unsigned {
  kUnlit = 1 << 0,
  kGlossy = 1 << 1,
  kCarPaint = 1 << 2,
  kEmission = 1 << 3,
  kShadows = 1 << 4,
  kFog = 1 << 5,
  kCutout = 1 << 6,
  kInstanced = 1 << 7,
  kDetail = 1 << 9,
  kProbe = 1 << 10,
  kEmissionTinted = 1 << 11,
  kAdditive = 1 << 12,
  kDecal = 1 << 13,
  kPlanar = 1 << 8,
  kTextured = 1 << 17,
  kEmissionMap = 1 << 18,
  kSoftShadows = 1 << 19,
  /// Sun and ambient light worked out at the corners: for matt, one-sided surfaces with nothing lit per pixel.
  kVertexLight = 1 << 20,
  /// Fog by the depth along the view in place of the distance from the eye: for perspective views.
  kDepthFog = 1 << 21,
  /// Thins out between the eye and the view's sight target.
  kClearSight = 1 << 22,
  /// Lit by point and spot lights, as many as a uniform says, up to `kLightsPerDraw`.
  kLocalLights = 1 << 14,
  /// With `kLocalLights`: by one or two lamps, the second dark when there is one. A loop over a count that a uniform
  /// gives costs the rasteriser about as much again as the lamps' own work at each pixel, and most draws that lamps
  /// reach have one or two, so those draw with the two written out.
  kLampPair = 1 << 23,
};

/// The most point and spot lights that reach one draw.
inline constexpr int kLightsPerDraw = 4;

extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace zt::render
