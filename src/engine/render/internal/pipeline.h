#pragma once

#include <memory>

#include "engine/render/graphics.h"
#include "engine/render/internal/gl.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace zt {
class Camera;
class Material;
class Renderer;
}  // namespace zt

namespace zt::render {

class ScenePass;

/// Everything the window's context holds for drawing: programs, buffers and targets. Exists only with a context.
class Pipeline {
 public:
  static Pipeline& Get();
  static bool Exists();
  /// Frees it while the context still stands.
  static void Shutdown();

  Pipeline();
  ~Pipeline();

  /// Draws the cameras and the overlay into the window, or into the picture of an offscreen one.
  void DrawFrame();
  /// The first half of a frame: the cameras draw and the interface is collected, to be composed by `ComposeFrame`.
  /// A `still` frame shows every camera's target as drawn now (see `ScenePass::DrawCameras`).
  void DrawScene(bool still = false);
  /// The second half: the cameras' picture, scaled or smoothed, with the interface on top, into the window or the
  /// offscreen picture. False when nothing was drawn since the last.
  bool ComposeFrame();
  /// The frame at the screen's size, drawn still: a picture taken now and then (the script player's, a blurred
  /// background) shows the mirrors and maps as they are, not as a frame before that was never drawn.
  Bitmap Capture();
  void Blit(const Texture& source, const RenderTexture* destination, const Material* material, int pass);
  /// Copies a picture into part of a target, scaled to fit, through the material's effect if there is one.
  void BlitInto(const Texture& source, const RenderTexture& target, Rect pixels, const Material* material = nullptr);
  ScenePass& Scene();
  /// The picture that the window was last given. Where the cameras draw straight into it (at full render scale
  /// without antialiasing), the next frame's cameras draw over it once it has been given.
  const RenderTexture& Composed() const;

  Graphics::Statistics last;

 private:
  void Draw(const Texture& source, const RenderTexture& target, Rect pixels, const Material* material, int pass);

  struct State;
  std::unique_ptr<State> state_;
};

/// The vertex program that full-screen passes and the overlay share; positions are pixels of the target.
extern const char* const kFlatVertexSource;
/// What every pass of a `ShaderEffect` starts with.
extern const char* const kEffectHeader;

}  // namespace zt::render
