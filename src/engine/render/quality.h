#pragma once

#include <string_view>

namespace zt {

/// What one quality level draws.
struct QualityPreset {
  std::string_view name;
  int shadowMapSize = 0;      ///< 0 for no shadows.
  float shadowDistance = 0;   ///< Metres ahead of the camera.
  int localLights = 0;        ///< Point and spot lights that shine at once.
  float detailScale = 1;      ///< Multiplies the distances at which renderers come and go.
  float reflectionScale = 0;  ///< Planar reflections' resolution against their own setting; 0 for none.
  bool softShadows = false;   ///< Four filtered looks at the shadow map in place of one.
  bool smoothTextures = false;
  bool antialiasing = false;
  bool highlights = true;        ///< Solid glossy surfaces other than car paint shine and mirror the sky; else matt.
  bool clouds = true;            ///< The sky draws its clouds.
  float particleShare = 1;       ///< Of the particles that effects give off, up to their limit.
  bool pixelFog = true;          ///< Fog by each pixel's distance from the eye; else by its depth along the view.
  bool probeReflections = true;  ///< Glossy surfaces mirror the captured surroundings; else the sky's gradient.
};

/// The player's graphics settings.
class Quality {
 public:
  static constexpr int kLevelCount = 6;

  static int Level();
  /// Clamps to 0..5.
  static void SetLevel(int level);
  static const QualityPreset& Preset(int level = Level());

  /// The share of the screen's width and height at which cameras draw. The interface always stays sharp.
  static float RenderScale();
  /// Clamps to 0.25..1.
  static void SetRenderScale(float scale);

  /// The frame loop's cap, in frames a second.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int rate);
};

}  // namespace zt
