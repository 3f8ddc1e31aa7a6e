#pragma once

namespace zt {

struct QualityPreset;

/// What the rasteriser reaches with nothing of the renderer in between: a fixed street of lit, textured blocks drawn
/// by plain programs into a picture of the screen's size, with no reflections, fog, lamps or interface. The benchmark
/// tells the game's frame rate as a share of it.
class BareLimit {
 public:
  /// The work that a quality asks of any game's frame, which the bare street does in the plainest way too.
  struct Look {
    float renderScale = 1;        ///< Share of the screen's width and height at which the street is drawn.
    int shadowMapSize = 0;        ///< Texels across the sun's shadow map; 0 for no shadows.
    float shadowDistance = 0;     ///< Metres ahead of the eye that get shadows.
    bool softShadows = false;     ///< Four looks at the shadow map in place of one.
    bool smoothTextures = false;  ///< Trilinear filtering in place of the nearest mip level.
    bool antialiasing = false;    ///< An edge-smoothing pass from the street's picture into the screen's.

    static Look Of(const QualityPreset& preset, float renderScale);
  };

  /// Frames a second over `frames` frames of about `triangles` triangles in `draws` draws seen by the eye, paced as a
  /// window paces the game's; with shadows, the blocks within their reach also go into the shadow map first. 0 without
  /// a window.
  static double FramesPerSecond(int triangles, int draws, int frames, const Look& look);
  /// With none of a quality's work.
  static double FramesPerSecond(int triangles, int draws, int frames);
};

}  // namespace zt
