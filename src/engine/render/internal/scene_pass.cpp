#include "engine/render/internal/scene_pass.h"

#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/internal/gl.h"
#include "engine/render/internal/portrait.h"

namespace zt::render {

struct ScenePass::Impl {};

ScenePass::ScenePass() : impl_(std::make_unique<Impl>()) {}
ScenePass::~ScenePass() = default;

void ScenePass::DrawCameras(RenderTexture& frame, Graphics::Statistics&) {
  glBindFramebuffer(GL_FRAMEBUFFER, frame.Uploaded().frameBuffer);
  glViewport(0, 0, frame.Width(), frame.Height());
  const Color c = Environment::Current().fogColor;
  glClearColor(c.r, c.g, c.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Bitmap PaintPortrait(int width, int height, const std::function<void(SceneObject&)>&, const PortraitView&) {
  return Bitmap(width, height);
}

}  // namespace zt::render
