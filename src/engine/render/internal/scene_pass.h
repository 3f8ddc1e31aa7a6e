#pragma once

#include <functional>
#include <memory>

#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace zt::render {

/// Draws what the cameras see: shadows, sky, opaque and see-through surfaces, decals and full-screen passes.
class ScenePass {
 public:
  ScenePass();
  ~ScenePass();

  /// Every camera, those with targets first, then those on the screen into `frame`, or into a picture of their own
  /// below full render scale or with antialiasing, which `FinishCameras` then scales or smooths into `frame`: the
  /// caller does other work in between, so that the rasteriser has drawn that picture by the time it is read.
  /// A `still` frame, drawn alone as a picture of the moment, draws every shown target now and shows it at once,
  /// whatever its interval and even if it otherwise shows the last frame.
  void DrawCameras(const Asset<RenderTexture>& frame, Graphics::Statistics& statistics, bool still = false);
  void FinishCameras(RenderTexture& frame);
  /// See `MakePortrait`.
  Bitmap Portrait(int width, int height, const std::function<void(SceneObject&)>& build, const PortraitView& view);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace zt::render
