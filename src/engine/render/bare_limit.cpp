/*
 * Measures how many frames a second the device reaches when a synthetic street is drawn with
 * direct OpenGL calls, for a given load of triangles and draws and a given look. Meshes, pictures,
 * programs and matrices are all made before the clock starts. Each frame then runs up to three
 * passes: depth from the sun, the lit street, and a copy or smoothing pass into a picture of the
 * screen's size. The passes share the global GL state, so each sets what it needs. A current
 * context is required, and 0 is returned when the measurement cannot be made.
 */
#include "engine/render/bare_limit.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <string>

#include "engine/application.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/render/internal/gl.h"
#include "engine/render/internal/pipeline.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/quality.h"
#include "engine/render/shader_effect.h"
#include "engine/render/texture.h"

namespace zt {
namespace {

// The normal goes through the model matrix itself. That holds for uneven scales here because the
// block's faces are square to the axes: only the normal's length changes, and the fragment shader
// normalizes it.
constexpr const char* kVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat4 uShadowMatrix;
in vec3 aPosition;
in vec3 aNormal;
in vec2 aUv;
out vec3 normal;
out vec2 uv;
#ifdef SHADOWS
out vec3 shadowAt;
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  normal = mat3(uModel) * aNormal;
  uv = aUv;
#ifdef SHADOWS
  shadowAt = (uShadowMatrix * world).xyz;
#endif
  gl_Position = uViewProjection * world;
}
)";

// Light runs from 0.35, turned away or in full shadow, to 1.0 when facing the sun. The small
// amount taken off the depth keeps a surface from shadowing itself. Soft shadows average four
// comparisons spread round the point, so they cost four lookups instead of one.
constexpr const char* kFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
uniform vec3 uSun;
in vec3 normal;
in vec2 uv;
out vec4 fragColor;
#ifdef SHADOWS
precision mediump sampler2DShadow;
uniform sampler2DShadow uShadowMap;
uniform float uTexel;
in vec3 shadowAt;
float Lit() {
  float depth = shadowAt.z - 0.0015;
#ifdef SOFT_SHADOWS
  float lit = texture(uShadowMap, vec3(shadowAt.xy + vec2(-1.5, -0.5) * uTexel, depth));
  lit += texture(uShadowMap, vec3(shadowAt.xy + vec2(0.5, -1.5) * uTexel, depth));
  lit += texture(uShadowMap, vec3(shadowAt.xy + vec2(1.5, 0.5) * uTexel, depth));
  lit += texture(uShadowMap, vec3(shadowAt.xy + vec2(-0.5, 1.5) * uTexel, depth));
  return lit * 0.25;
#else
  return texture(uShadowMap, vec3(shadowAt.xy, depth));
#endif
}
#else
float Lit() { return 1.0; }
#endif
void main() {
  float light = 0.35 + 0.65 * max(dot(normalize(normal), uSun), 0.0) * Lit();
  fragColor = vec4(texture(uTexture, uv).rgb * light, 1.0);
}
)";

constexpr const char* kDepthVertex = R"(#version 300 es
uniform mat4 uViewProjection;
uniform mat4 uModel;
in vec3 aPosition;
void main() { gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

// Writes no colour, since the shadow pass needs nothing but depth.
constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

constexpr const char* kCopyFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv); }
)";

// The version line must come first in a GLSL source, so the defines go between it and the body.
// Asking for soft without shadows changes nothing, as SOFT_SHADOWS is tested only inside the
// SHADOWS part.
std::string Variant(const char* body, bool shadows, bool soft) {
  std::string source = "#version 300 es\n";
  if (shadows) source += "#define SHADOWS\n";
  if (soft) source += "#define SOFT_SHADOWS\n";
  return source + body;
}

/// A unit block whose four walls are cut into `rows` bands, so that one draw carries `8 * rows + 2` triangles.
Asset<Mesh> Block(int rows) {
  MeshBuilder mesh;
  // Two rows give bands from -0.5 to 0 and from 0 to 0.5: 16 wall triangles and 2 for the top.
  // There is no bottom face.
  const float step = 1.0f / rows;
  for (int row = 0; row < rows; ++row) {
    const float low = row * step - 0.5f, high = low + step;
    const Vec3 corners[4]{{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
    for (int side = 0; side < 4; ++side) {
      // The remainder joins the last wall back to the first corner.
      const Vec3 a = corners[side], b = corners[(side + 1) % 4];
      mesh.Quad({a.x, low, a.z}, {a.x, high, a.z}, {b.x, high, b.z}, {b.x, low, b.z});
    }
  }
  mesh.Quad({-0.5f, 0.5f, -0.5f}, {-0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, -0.5f});
  return mesh.Build("Bare block");
}

/// The sun's depth from above the street, in 16 bits, read with comparison as the game's shadow map is.
struct ShadowMap {
  GLuint texture = 0;
  GLuint frameBuffer = 0;

  explicit ShadowMap(int size) {
    glGenFramebuffers(1, &frameBuffer);
    texture = gl::ShadowDepth(frameBuffer, size);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // A copy would delete the same GL objects a second time.
  ShadowMap(const ShadowMap&) = delete;
  ~ShadowMap() {
    glDeleteFramebuffers(1, &frameBuffer);
    glDeleteTextures(1, &texture);
  }
};

/// Four corners of a picture in pixels, laid out as the interface's vertices are, for a pass over a whole picture.
struct ScreenQuad {
  GLuint vertexArray = 0;
  GLuint buffer = 0;

  ScreenQuad(float width, float height) {
    // Each corner is x, y, u, v, in the zigzag order that a triangle strip needs.
    const float vertices[]{0, 0, 0, 0, 0, height, 0, 1, width, 0, 1, 0, width, height, 1, 1};
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &buffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    // Positions use attribute 0 and texture coordinates attribute 2. Attribute 3 has no array, so
    // the constant colour set before the draw applies to all four corners.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), reinterpret_cast<void*>(2 * sizeof(float)));
    glBindVertexArray(0);
  }
  ScreenQuad(const ScreenQuad&) = delete;
  ~ScreenQuad() {
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(1, &buffer);
  }
};

}  // namespace

BareLimit::Look BareLimit::Look::Of(const QualityPreset& preset, float renderScale) {
  return {.renderScale = renderScale,
          .shadowMapSize = preset.shadowMapSize,
          .shadowDistance = preset.shadowDistance,
          .softShadows = preset.softShadows,
          .smoothTextures = preset.smoothTextures,
          .antialiasing = preset.antialiasing};
}

double BareLimit::FramesPerSecond(int triangles, int draws, int frames) {
  return FramesPerSecond(triangles, draws, frames, Look{});
}

double BareLimit::FramesPerSecond(int triangles, int draws, int frames, const Look& look) {
  if (!gl::HasContext() || frames <= 0) return 0;
  // One draw is the ground, so at least one more is needed for a block.
  draws = std::max(draws, 2);
  // Solves 8 * rows + 2 for the triangles of one draw, rounded to the nearest row. With 100000
  // triangles in 100 draws each should carry 1000: 1002 / 8 gives 125 rows, which make 1002
  // triangles. Small requests end at one row, or 10 triangles a draw.
  const int rows = std::max(1, (std::max(triangles, 1) / draws - 2 + 4) / 8);
  const Asset<Mesh> block = Block(rows);
  const Asset<Texture> texture =
      Texture::Computed(256, 256,
                        [](Vec2 uv) {
                          const bool light = (int(uv.x * 16) + int(uv.y * 16)) % 2 == 0;
                          return light ? Color{0.82f, 0.78f, 0.7f} : Color{0.55f, 0.5f, 0.46f};
                        },
                        {.name = "Bare bricks", .wrap = TextureWrap::Repeat, .filter = TextureFilter::Mipmapped});
  const int width = Screen::Width(), height = Screen::Height();
  const float scale = Clamp(look.renderScale, 0.25f, 1.0f);
  const bool shadows = look.shadowMapSize > 0 && look.shadowDistance > 0;
  // The street is drawn straight into the screen's picture only at its size and without smoothing, as the game's is.
  const bool direct = scale >= 0.999f && !look.antialiasing;
  RenderTexture screen(width, height, "Bare limit");
  // The screen's picture needs depth only when the street is drawn into it; the final quad is
  // drawn without a depth test.
  screen.depth = direct;
  std::unique_ptr<RenderTexture> scaled;
  if (!direct) {
    scaled = std::make_unique<RenderTexture>(std::max(1, int(width * scale)), std::max(1, int(height * scale)),
                                             "Bare limit's street");
  }
  RenderTexture& street = direct ? screen : *scaled;
  gl::Program plain(Variant(kVertex, false, false), Variant(kFragment, false, false), "bare limit");
  gl::Program shadowed(Variant(kVertex, shadows, false), Variant(kFragment, shadows, look.softShadows),
                       "bare limit with shadows");
  gl::Program depth(kDepthVertex, kDepthFragment, "bare limit's shadows");
  if (!plain.IsValid() || !shadowed.IsValid() || !depth.IsValid()) return 0;
  gl::Program copy(render::kFlatVertexSource, kCopyFragment, "bare limit's copy");
  const Asset<ShaderEffect> smoothing = ShaderEffect::Find("Hidden/Antialias");
  // Without smoothing, or when the effect is not found, the plain copy takes its place. Both read
  // `_MainTex`, so the last pass treats them alike.
  gl::Program* finish = look.antialiasing && smoothing ? &smoothing->Compiled(0) : &copy;
  if (!finish->IsValid()) return 0;

  // The street: the ground first, then blocks on both sides, nearest first, as far as the eye sees.
  std::vector<Mat4> models{glm::scale(glm::translate(Mat4(1), {0, -0.05f, 200}), {60, 0.1f, 420})};
  // Runs parallel to `models` and never decreases, which the count of shadowed models below relies
  // on.
  std::vector<float> nearEnds{0};  // how far along the street each one begins, in metres
  for (int i = 1; i < draws; ++i) {
    // Odd blocks stand on the left and even ones on the right. The whole-number i / 2 puts 2 and 3
    // level, then 4 and 5; with 100 draws the rows are 8 m apart, from z = 4 to 396.
    const float side = i % 2 ? -1.0f : 1.0f;
    const float z = 4.0f + (i / 2) * (400.0f / std::max(draws / 2, 1));
    // The remainders vary the street but repeat exactly, so runs stay comparable. Heights go from
    // 6 to 26 m and set-backs from 9 to 18 m; a block is 6 m wide, so none comes nearer than 6 m
    // to the middle, where the eye is.
    const float height = 6.0f + float((i * 7) % 5) * 5.0f;
    const float setBack = 9.0f + float((i * 3) % 4) * 3.0f;
    // The unit block is centred on its origin, so raising it by half its height stands it on the
    // ground, whose top is at 0.
    models.push_back(glm::scale(glm::translate(Mat4(1), {side * setBack, height / 2, z}), {6, height, 6}));
    nearEnds.push_back(z - 3);
  }
  constexpr float kFieldOfView = 60;
  const float aspect = float(width) / float(std::max(height, 1));
  const Mat4 projection = glm::perspectiveLH_NO(kFieldOfView * kDegToRad, aspect, 0.3f, 500.0f);
  const Vec3 eye(0, 1.6f, 0), forward = Normalized(Vec3(0, -0.4f, 10));
  const Mat4 viewProjection = projection * glm::lookAtLH(eye, eye + forward, kUp);
  const Vec3 sun = Normalized(Vec3(0.4f, 0.8f, -0.45f));

  // The sun's map covers a sphere round the nearer part of the view, as the game's does; what begins beyond it
  // neither casts nor looks at the map.
  const float reach = look.shadowDistance, slice = reach * 0.5f;
  const float halfHeight = std::tan(kFieldOfView * 0.5f * kDegToRad);
  // The distance from the view's axis to a corner of the picture at full reach. At 16:9 and a
  // reach of 100 it is about 117.8; with the slice of 50 the radius becomes 128, enough to take in
  // the far corners from the middle of the range.
  const float corner = reach * std::sqrt(halfHeight * halfHeight * (1 + aspect * aspect));
  const float radius = std::ceil(std::sqrt(slice * slice + corner * corner));
  const Vec3 centre = eye + forward * slice;
  // The light's eye stands 150 beyond the sphere, so blocks between it and the sphere can cast
  // shadows into it. The far plane at radius * 2 + 150 just touches the sphere's other side.
  const Mat4 lightView = glm::lookAtLH(centre + sun * (radius + 150), centre, kUp);
  const Mat4 lightViewProjection =
      glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 2 + 150) * lightView;
  // Halving and then shifting by a half takes clip coordinates from -1..1 to the 0..1 of texture
  // coordinates and stored depth.
  const Mat4 shadowMatrix = glm::scale(glm::translate(Mat4(1), Vec3(0.5f)), Vec3(0.5f)) * lightViewProjection;
  // Models before this count use the shadowed program and the rest the plain one. Without shadows
  // it stays 0 and everything is drawn plain.
  size_t shadowedCount = 0;
  while (shadows && shadowedCount < models.size() && nearEnds[shadowedCount] < centre.z + radius) ++shadowedCount;
  std::unique_ptr<ShadowMap> shadowMap = shadows ? std::make_unique<ShadowMap>(look.shadowMapSize) : nullptr;
  const ScreenQuad quad{float(width), float(height)};

  const gl::MeshBuffers& buffers = block->Buffers();
  const gl::MeshBuffers::Range range = buffers.submeshes.at(0);
  const auto drawModels = [&](gl::Program& program, size_t first, size_t end) {
    const GLint model = program.Uniform("uModel");
    for (size_t i = first; i < end; ++i) {
      glUniformMatrix4fv(model, 1, GL_FALSE, &models[i][0][0]);
      glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(size_t(range.first) * sizeof(uint32_t)));
    }
  };
  const auto useLit = [&](gl::Program& program) {
    // Must precede the uniforms, which are set on the program in use.
    glUseProgram(program.id);
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection[0][0]);
    glUniformMatrix4fv(program.Uniform("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix[0][0]);
    glUniform3f(program.Uniform("uSun"), sun.x, sun.y, sun.z);
    // These unit numbers must match the texture units that `drawFrame` binds the bricks and the
    // shadow map to.
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uShadowMap"), 1);
    glUniform1f(program.Uniform("uTexel"), shadows ? 1.0f / look.shadowMapSize : 0);
  };
  gl::FramePacer pacer;
  const auto drawFrame = [&] {
    // A scissor left on from earlier drawing would also cut off the clears.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glFrontFace(GL_CW);
    glBindVertexArray(buffers.vertexArray);
    if (shadowMap) {
      // Only faces turned away from the sun go into the map, which leaves out the ground.
      glBindFramebuffer(GL_FRAMEBUFFER, shadowMap->frameBuffer);
      glViewport(0, 0, look.shadowMapSize, look.shadowMapSize);
      // Clearing obeys the depth mask, so writing has to be on before the clear.
      glDepthMask(GL_TRUE);
      glClear(GL_DEPTH_BUFFER_BIT);
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      glEnable(GL_POLYGON_OFFSET_FILL);
      // Pushes the stored depth a little away from the sun, so that surfaces do not shadow
      // themselves.
      glPolygonOffset(1.5f, 3);
      glUseProgram(depth.id);
      glUniformMatrix4fv(depth.Uniform("uViewProjection"), 1, GL_FALSE, &lightViewProjection[0][0]);
      // Starts at 1 to skip the ground, which is the first model.
      drawModels(depth, 1, shadowedCount);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, street.Uploaded().frameBuffer);
    // The shadow pass left the viewport at the map's size, so it is set anew for the street.
    glViewport(0, 0, street.Width(), street.Height());
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glClearColor(0.55f, 0.7f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap ? shadowMap->texture : 0);
    // The filter call below acts on the texture bound to the active unit, so unit 0 has to be
    // active again after the shadow map went to unit 1.
    glActiveTexture(GL_TEXTURE0);
    texture->Uploaded();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    look.smoothTextures ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
    if (shadowedCount > 0) {
      useLit(shadowed);
      drawModels(shadowed, 0, shadowedCount);
    }
    useLit(plain);
    drawModels(plain, shadowedCount, models.size());
    // When the street was drawn into a picture of its own, this pass stretches it over the
    // full-size one, smoothing it if asked.
    if (&street != &screen) {
      glBindFramebuffer(GL_FRAMEBUFFER, screen.Uploaded().frameBuffer);
      glViewport(0, 0, width, height);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_CULL_FACE);
      glUseProgram(finish->id);
      glUniform2f(finish->Uniform("uTarget"), float(width), float(height));
      // The texel size is that of the picture being read, not of the target, which may be larger.
      glUniform2f(finish->Uniform("_TexelSize"), 1.0f / street.Width(), 1.0f / street.Height());
      glUniform1i(finish->Uniform("_MainTex"), 0);
      glBindTexture(GL_TEXTURE_2D, street.Uploaded().id);
      glBindVertexArray(quad.vertexArray);
      glVertexAttrib4f(3, 1, 1, 1, 1);  // the vertices' colour, which the picture is multiplied by
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    pacer.EndFrame();
  };
  for (int i = 0; i < 5; ++i) drawFrame();  // Compiles the programs' variants and faults the pictures in.
  // The clock starts after the warm-up frames, so their one-time costs stay out of the result.
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) drawFrame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  glVertexAttrib4f(3, 0, 0, 0, 1);  // the colour of vertices without one, as the game finds it
  // 120 frames in 1.5 seconds give 80. A clock that has not moved gives 0 instead of a division by
  // zero.
  return seconds > 0 ? frames / seconds : 0;
}

}  // namespace zt
