#include "engine/render/bare_limit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>

#include "engine/application.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/internal/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/texture.h"

namespace zt {
namespace {

constexpr const char* kVertex = R"(#version 300 es
uniform mat4 uViewProjection;
uniform mat4 uModel;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
out vec3 normal;
out vec2 uv;
void main() {
  normal = mat3(uModel) * aNormal;
  uv = aUv;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

constexpr const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec3 uSun;
in vec3 normal;
in vec2 uv;
out vec4 fragColor;
void main() {
  float light = 0.35 + 0.65 * max(dot(normalize(normal), uSun), 0.0);
  fragColor = vec4(texture(uTexture, uv).rgb * light, 1.0);
}
)";

/// A unit block whose four walls are cut into `rows` bands, so that one draw carries `8 * rows + 2` triangles.
Asset<Mesh> Block(int rows) {
  MeshBuilder mesh;
  const float step = 1.0f / rows;
  for (int row = 0; row < rows; ++row) {
    const float low = row * step - 0.5f, high = low + step;
    const Vec3 corners[4]{{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    for (int side = 0; side < 4; ++side) {
      const Vec3 a = corners[side], b = corners[(side + 1) % 4];
      mesh.Quad({a.x, low, a.z}, {a.x, high, a.z}, {b.x, high, b.z}, {b.x, low, b.z});
    }
  }
  mesh.Quad({-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f});
  return mesh.Build("Bare block");
}

}  // namespace

double BareLimit::FramesPerSecond(int triangles, int draws, int frames) {
  if (!gl::HasContext() || frames <= 0) return 0;
  draws = std::max(draws, 2);
  const int rows = std::max(1, (std::max(triangles, 1) / draws - 2 + 4) / 8);
  const Asset<Mesh> block = Block(rows);
  const Asset<Texture> texture = Texture::Computed(
      256, 256,
      [](Vec2 uv) {
        const bool light = (int(uv.x * 16) + int(uv.y * 16)) % 2 == 0;
        return light ? Color{0.82f, 0.78f, 0.7f} : Color{0.55f, 0.5f, 0.46f};
      },
      {.name = "Bare bricks", .wrap = TextureWrap::Repeat, .filter = TextureFilter::Mipmapped});
  const int width = Screen::Width(), height = Screen::Height();
  RenderTexture picture(width, height, "Bare limit");
  gl::Program program(kVertex, kFragment, "bare limit");
  if (!program.IsValid()) return 0;

  // The street: the ground first, then blocks on both sides, nearest first, as far as the eye sees.
  std::vector<Mat4> models{glm::scale(glm::translate(Mat4(1), {0, -0.05f, 200}), {60, 0.1f, 420})};
  for (int i = 1; i < draws; ++i) {
    const float side = i % 2 ? -1.0f : 1.0f;
    const float z = 4.0f + (i / 2) * (400.0f / std::max(draws / 2, 1));
    const float height = 6.0f + float((i * 7) % 5) * 5.0f;
    const float setBack = 9.0f + float((i * 3) % 4) * 3.0f;
    models.push_back(glm::scale(glm::translate(Mat4(1), {side * setBack, height / 2, z}), {6, height, 6}));
  }
  const float aspect = float(width) / float(std::max(height, 1));
  const Mat4 projection = glm::perspectiveLH_NO(60.0f * kDegToRad, aspect, 0.3f, 500.0f);
  const Mat4 view = glm::lookAtLH(Vec3(0, 1.6f, 0), Vec3(0, 1.2f, 10), kUp);
  const Mat4 viewProjection = projection * view;
  const Vec3 sun = Normalized(Vec3(0.4f, 0.8f, -0.45f));

  const gl::MeshBuffers& buffers = block->Buffers();
  const gl::MeshBuffers::Range range = buffers.submeshes.at(0);
  gl::FramePacer pacer;
  const auto drawFrame = [&] {
    glBindFramebuffer(GL_FRAMEBUFFER, picture.Uploaded().frameBuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glClearColor(0.55f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3f(program.Uniform("uSun"), sun.x, sun.y, sun.z);
    glUniform1i(program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    texture->Uploaded();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glBindVertexArray(buffers.vertexArray);
    const GLint model = program.Uniform("uModel");
    for (const Mat4& placement : models) {
      glUniformMatrix4fv(model, 1, GL_FALSE, &placement[0][0]);
      glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(range.first) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    pacer.EndFrame();
  };
  for (int i = 0; i < 5; ++i) drawFrame();  // Compiles the program's variants and faults the picture in.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) drawFrame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return seconds > 0 ? frames / seconds : 0;
}

}  // namespace zt
