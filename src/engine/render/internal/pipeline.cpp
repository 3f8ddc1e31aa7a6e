/*
 * Draws a frame in two steps and offers full-picture passes to effects. `DrawScene` runs the
 * cameras and collects the interface into `overlay`; `ComposeFrame` finishes the cameras, draws
 * that list over them into `frame` and copies the result to a window that is not offscreen.
 * `composePending` links the two, so one scene is composed at most once. The overlay and the quads
 * of `Draw` share the buffers in `State`, each filling them just before drawing. Textures and
 * effects are prepared before GL state is set, because making them may itself draw.
 */
#include "engine/render/internal/pipeline.h"

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/render/internal/portrait.h"
#include "engine/render/internal/render_state.h"
#include "engine/render/internal/scene_pass.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"
#include "engine/render/vertex_2d.h"
#include "engine/render/window.h"
#include "engine/scene/scene.h"

namespace zt::render {
namespace {

// Made by the first `Get`, which needs a working context, since `State` creates programs and
// buffers at once.
std::unique_ptr<Pipeline> pipeline;
int drawnFrame = 0;

constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
in vec4 color;
out vec4 fragColor;
void main() { fragColor = color; }
)";

constexpr const char* kTexturedFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
in vec4 color;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv) * color; }
)";

}  // namespace

// Positions are in pixels of the target and end in clip space: at a width of 200, x = 50 becomes
// 50 / 200 * 2 - 1 = -0.5.
const char* const kFlatVertexSource = R"(#version 300 es
uniform vec2 uTarget;
in vec2 aPosition;
in vec2 aUv;
in vec4 aColor;
out vec2 uv;
out vec4 color;
void main() {
  uv = aUv;
  color = aColor;
  gl_Position = vec4(aPosition / uTarget * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kEffectHeader = R"(#version 300 es
precision highp float;
in vec2 uv;
in vec4 color;
uniform sampler2D _MainTex;
uniform vec2 _TexelSize;
uniform float _Time;
out vec4 fragColor;
)";

int DrawnFrame() { return drawnFrame; }
void BeginDrawnFrame() { ++drawnFrame; }

struct Pipeline::State {
  gl::Program plain{kFlatVertexSource, kPlainFragment, "overlay plain"};
  gl::Program textured{kFlatVertexSource, kTexturedFragment, "overlay textured"};
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  size_t vertexCapacity = 0;
  size_t indexCapacity = 0;
  Asset<RenderTexture> frame = MakeAsset<RenderTexture>(1, 1, "Frame");
  DrawList overlay;
  bool composePending = false;  ///< The cameras have drawn and `overlay` holds the interface, not yet composed.
  ScenePass scene;

  State() {
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, color)));
    glBindVertexArray(0);
  }

  // Calls GL without asking for a context, so `Pipeline::Shutdown` has to come while the context
  // is still there.
  ~State() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
  }

  /// Fills the buffers with these triangles; returns false when there are none.
  bool Upload(const std::vector<Vertex2D>& vertices, const std::vector<uint32_t>& indices) {
    if (indices.empty()) return false;
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const size_t vertexBytes = vertices.size() * sizeof(Vertex2D);
    // Grows at least twofold, so that a slowly growing list does not allocate each frame: from
    // 1000 bytes, a need of 1200 gives 2000 and one of 5000 gives 5000.
    if (vertexBytes > vertexCapacity) {
      vertexCapacity = std::max(vertexBytes, vertexCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, vertexCapacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, vertexBytes, vertices.data());
    const size_t indexBytes = indices.size() * sizeof(uint32_t);
    if (indexBytes > indexCapacity) {
      indexCapacity = std::max(indexBytes, indexCapacity * 2);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexCapacity, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indexBytes, indices.data());
    return true;
  }
};

namespace {

/// Fills the uniforms of an effect's program from the material's properties of the same names.
void ApplyEffectUniforms(gl::Program& program, const Material* material, const Texture& main, int firstUnit) {
  glUniform2f(program.Uniform("_TexelSize"), 1.0f / main.Width(), 1.0f / main.Height());
  glUniform1f(program.Uniform("_Time"), Clock::RealTime());
  if (!material) return;
  int unit = firstUnit;
  for (const gl::Program::Active& uniform : program.uniforms) {
    // These are set by the pipeline itself; looking them up in the material would overwrite them.
    if (uniform.name == "_MainTex" || uniform.name == "_TexelSize" || uniform.name == "_Time" ||
        uniform.name == "uTarget") {
      continue;
    }
    switch (uniform.type) {
      case GL_FLOAT:
        glUniform1f(uniform.location, material->GetFloat(uniform.name));
        break;
      case GL_FLOAT_VEC4: {
        const Vec4 v = material->GetVector(uniform.name);
        glUniform4f(uniform.location, v.x, v.y, v.z, v.w);
        break;
      }
      case GL_FLOAT_VEC2: {
        const Vec4 v = material->GetVector(uniform.name);
        glUniform2f(uniform.location, v.x, v.y);
        break;
      }
      case GL_FLOAT_VEC3: {
        const Vec4 v = material->GetVector(uniform.name);
        glUniform3f(uniform.location, v.x, v.y, v.z);
        break;
      }
      case GL_SAMPLER_2D: {
        const Asset<Texture> texture = material->GetTexture(uniform.name);
        // The unit is made active first, because `Uploaded` binds to the active one. An unset
        // texture is replaced by white, and the count goes up from `firstUnit`, which leaves the
        // main texture's unit alone.
        glActiveTexture(GL_TEXTURE0 + unit);
        if (texture) {
          texture->Uploaded();
        } else {
          Texture::White()->Uploaded();
        }
        glUniform1i(uniform.location, unit);
        ++unit;
        break;
      }
      default:
        break;
    }
  }
  glActiveTexture(GL_TEXTURE0);
}

/// Calls `draw(batch, first, end)` for each batch of the list that has triangles, with the range of its indices; a list
/// without batches is one plain batch.
template <class Draw>
void ForEachBatch(const DrawList& list, const Draw& draw) {
  const auto& batches = list.Batches();
  const auto indices = static_cast<uint32_t>(list.indices.size());
  if (batches.empty()) {
    if (indices > 0) draw(DrawList::Batch{}, 0, indices);
    return;
  }
  // A batch ends where the next begins, the last at the end of the list. With first indices 0, 6,
  // 6 and 12 indices in all, the ranges are 0 to 6, none, and 6 to 12.
  for (size_t i = 0; i < batches.size(); ++i) {
    const uint32_t end = i + 1 < batches.size() ? batches[i + 1].firstIndex : indices;
    if (end > batches[i].firstIndex) draw(batches[i], batches[i].firstIndex, end);
  }
}

}  // namespace

Pipeline& Pipeline::Get() {
  if (!pipeline) pipeline = std::make_unique<Pipeline>();
  return *pipeline;
}

bool Pipeline::Exists() { return pipeline != nullptr; }

void Pipeline::Shutdown() { pipeline.reset(); }

Pipeline::Pipeline() : state_(std::make_unique<State>()) {}
Pipeline::~Pipeline() = default;

void Pipeline::DrawFrame() {
  DrawScene();
  ComposeFrame();
}

// The frame number rises before the handlers and portraits run, so they already belong to the new
// frame. The frame takes the screen's size before the cameras draw into it. The overlay is only
// collected and counted here; its drawing waits for `ComposeFrame`.
void Pipeline::DrawScene(bool still) {
  State& s = *state_;
  BeginDrawnFrame();
  Graphics::beforeDraw.Raise();
  PaintQueuedPortraits();
  Window* window = Window::Current();
  // The screen follows a real window's size; offscreen, it keeps the size it was given.
  if (window && !window->IsOffscreen()) {
    const glm::ivec2 size = window->Size();
    if (size != glm::ivec2(Screen::Width(), Screen::Height())) Screen::SetSize(size.x, size.y);
  }
  s.frame->Resize(Screen::Width(), Screen::Height());
  last = {};
  s.scene.DrawCameras(s.frame, last, still);
  Renderer::RaiseVisibilityChanges();

  // The interface, always at the full size.
  s.overlay.Clear();
  Graphics::drawOverlay.Raise(s.overlay);
  const auto count = static_cast<uint32_t>(s.overlay.vertices.size());
  for (uint32_t& index : s.overlay.indices) {
    // The card must never read past the vertices: a stray index draws a speck at the first one instead.
    if (index >= count) index = 0;
  }
  // Keeps whole triangles only: 7 indices become 6, and without vertices there are none.
  s.overlay.indices.resize(count == 0 ? 0 : s.overlay.indices.size() / 3 * 3);
  s.overlay.MergeBatches();
  // Pictures made on first use may draw themselves, so they are made before any state is set.
  for (const DrawList::Batch& batch : s.overlay.Batches()) {
    if (batch.texture) batch.texture->Uploaded();
    if (batch.material && batch.material->effect) batch.material->effect->Compiled(0);
  }
  ForEachBatch(s.overlay, [&](const DrawList::Batch&, uint32_t first, uint32_t end) {
    ++last.drawCalls;
    last.triangles += int(end - first) / 3;
  });
  s.composePending = true;
}

// Returns false when no scene has been drawn since the last call, and then leaves the frame and
// the window as they are.
bool Pipeline::ComposeFrame() {
  State& s = *state_;
  if (!s.composePending) return false;
  s.composePending = false;
  const int width = s.frame->Width(), height = s.frame->Height();
  // Comes before the overlay is drawn, so that the interface lies on top of the cameras' pictures.
  s.scene.FinishCameras(*s.frame);
  glBindFramebuffer(GL_FRAMEBUFFER, s.frame->Uploaded().frameBuffer);
  glViewport(0, 0, width, height);
  if (s.Upload(s.overlay.vertices, s.overlay.indices)) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    ForEachBatch(s.overlay, [&](const DrawList::Batch& batch, uint32_t first, uint32_t end) {
      // A material's effect takes precedence over both built-in programs. If the chosen program is
      // invalid, only this batch is skipped.
      gl::Program* program = batch.texture ? &s.textured : &s.plain;
      const Material* material = batch.material.get();
      if (material && material->effect) program = &material->effect->Compiled(0);
      if (!program->IsValid()) return;
      glUseProgram(program->id);
      glUniform2f(program->Uniform("uTarget"), float(width), float(height));
      const Texture& texture = batch.texture ? *batch.texture : *Texture::White();
      glActiveTexture(GL_TEXTURE0);
      texture.Uploaded();
      glUniform1i(program->Uniform("_MainTex"), 0);
      if (material && material->effect) ApplyEffectUniforms(*program, material, texture, 1);
      // Additive colour is scaled by its alpha and added, and the frame's own alpha stays: 0.4 at
      // alpha 0.5 over 0.2 gives 0.4.
      if (material && material->blend == Blend::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      } else {
        // Alpha has its own factors, so that it builds up: 0.5 over 0.5 gives 0.75, and an opaque
        // frame stays opaque.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      }
      if (batch.clip) {
        const Rect& c = *batch.clip;
        glEnable(GL_SCISSOR_TEST);
        // GL rejects a negative width or height, so such a clip becomes an empty one.
        glScissor(int(std::floor(c.x)), int(std::floor(c.y)), std::max(int(std::ceil(c.width)), 0),
                  std::max(int(std::ceil(c.height)), 0));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glBindVertexArray(s.vertexArray);
      glDrawElements(GL_TRIANGLES, GLsizei(end - first), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(first) * sizeof(uint32_t)));
    });
    // The scissor test would also clip the copy to the window below.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
  }

  const Window* window = Window::Current();
  if (window && !window->IsOffscreen()) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame->Uploaded().frameBuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Draws and composes a whole new frame, events and frame number included, then waits for the card
// to hand back its pixels.
Bitmap Pipeline::Capture() {
  DrawScene(true);
  ComposeFrame();
  return state_->frame->Pixels();
}

ScenePass& Pipeline::Scene() { return state_->scene; }

const RenderTexture& Pipeline::Composed() const { return *state_->frame; }

void Pipeline::BlitInto(const Texture& source, const RenderTexture& target, Rect pixels, const Material* material) {
  Draw(source, target, pixels, material, 0);
}

// Without a destination the pass goes into the pipeline's own frame.
void Pipeline::Blit(const Texture& source, const RenderTexture* destination, const Material* material, int pass) {
  const RenderTexture& target = destination ? *destination : *state_->frame;
  Draw(source, target, {0, 0, float(target.Width()), float(target.Height())}, material, pass);
}

void Pipeline::Draw(const Texture& source, const RenderTexture& target, Rect pixels, const Material* material,
                    int pass) {
  State& s = *state_;
  const int width = target.Width(), height = target.Height();
  const ShaderEffect* effect = material ? material->effect.get() : nullptr;
  gl::Program* program = effect ? &effect->Compiled(pass) : &s.textured;
  if (!program->IsValid()) return;
  // Bind the source first: it may be the target of an earlier pass.
  glActiveTexture(GL_TEXTURE0);
  source.Uploaded();
  glBindFramebuffer(GL_FRAMEBUFFER, target.Uploaded().frameBuffer);
  glActiveTexture(GL_TEXTURE0);
  // `target.Uploaded()` leaves the target's texture bound to the active unit, so the source is
  // bound again; otherwise the program would sample the picture it is drawing into.
  glBindTexture(GL_TEXTURE_2D, source.Uploaded().id);
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  const bool additive = effect && effect->PassAt(pass).additive;
  if (additive) {
    glEnable(GL_BLEND);
    // Adds the effect's colour in full, not scaled by alpha as additive overlay batches are.
    glBlendFunc(GL_ONE, GL_ONE);
  } else {
    glDisable(GL_BLEND);
  }
  glUseProgram(program->id);
  glUniform2f(program->Uniform("uTarget"), float(width), float(height));
  glUniform1i(program->Uniform("_MainTex"), 0);
  ApplyEffectUniforms(*program, material, source, 1);
  const uint32_t white = 0xffffffff;
  const Vec2 low = pixels.Min(), high = pixels.Max();
  // Texture coordinate (0, 0) lies at the low corner. Two triangles share the diagonal from low to
  // high, and culling is off, so their winding does not matter.
  const std::vector<Vertex2D> quad{
      {low, {0, 0}, white}, {{low.x, high.y}, {0, 1}, white}, {high, {1, 1}, white}, {{high.x, low.y}, {1, 0}, white}};
  // Overwrites the shared buffers. That does not harm the overlay, which `ComposeFrame` uploads
  // only after the cameras are finished.
  s.Upload(quad, {0, 1, 2, 0, 2, 3});
  glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glDisable(GL_BLEND);
  // The target does not stay bound, so whoever draws next binds its own frame buffer.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace zt::render
