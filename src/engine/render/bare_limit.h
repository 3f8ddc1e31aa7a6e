#pragma once

namespace zt {

/// What the rasteriser reaches with nothing of the renderer in between: a fixed street of lit, textured blocks drawn
/// by one plain program straight into a picture of the screen's size, with no shadows, reflections, fog or effects.
/// The benchmark tells the game's frame rate as a share of it.
class BareLimit {
 public:
  /// Frames a second over `frames` frames of about `triangles` triangles in `draws` draws, paced as a window paces the
  /// game's. 0 without a window.
  static double FramesPerSecond(int triangles, int draws, int frames);
};

}  // namespace zt
