#pragma once

// The drawing code's handles on the graphics card. Only the renderer's own .cpp files include this.

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace zt::gl {

/// Rises whenever a context is made or lost, so that handles of an earlier one are never deleted in a later one.
uint32_t ContextGeneration();
bool HasContext();
/// Called by the window as its context comes and goes.
void SetContext(bool present);

/// A texture on the card, with the frame buffer that draws into it when it is a target.
class TextureObject {
 public:
  TextureObject() = default;
  TextureObject(const TextureObject&) = delete;
  ~TextureObject();

  bool IsCurrent() const { return id != 0 && generation == ContextGeneration(); }

  GLuint id = 0;
  GLuint frameBuffer = 0;
  GLuint depthBuffer = 0;
  int width = 0;
  int height = 0;
  bool coverage = false;  ///< One byte a pixel, read as white with that alpha.
  int wrap = -1;
  int filter = -1;
  uint32_t generation = 0;
};

/// A mesh's vertices and indices on the card.
class MeshBuffers {
 public:
  struct Range {
    uint32_t first = 0;  ///< In indices.
    uint32_t count = 0;
  };

  MeshBuffers() = default;
  MeshBuffers(const MeshBuffers&) = delete;
  ~MeshBuffers();

  bool IsCurrent() const { return vertexArray != 0 && generation == ContextGeneration(); }

  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  std::vector<Range> submeshes;
  uint32_t revision = ~0u;
  uint32_t generation = 0;
  size_t vertexCapacity = 0;
  size_t indexCapacity = 0;
};

/// Keeps at most one frame waiting for the rasteriser, as a chain of two pictures to show does: ending a frame waits
/// only until the frame before it is done, so that the game's thread makes the next frame while the rasteriser draws
/// this one, and nothing drains the rasteriser by hand.
class FramePacer {
 public:
  FramePacer() = default;
  FramePacer(const FramePacer&) = delete;
  ~FramePacer();

  void EndFrame();

 private:
  GLsync previous_ = nullptr;
  uint32_t generation_ = 0;
};

/// A linked vertex and fragment program, with its uniforms found by name.
class Program {
 public:
  Program(const std::string& vertexSource, const std::string& fragmentSource, std::string name);
  Program(const Program&) = delete;
  ~Program();

  /// -1 for a uniform the program does not use.
  GLint Uniform(const char* name);
  bool IsValid() const { return id != 0; }

  GLuint id = 0;
  uint32_t generation = 0;
  std::string name;
  /// Every active uniform, for filling them from a material by name.
  struct Active {
    std::string name;
    GLenum type = 0;
    GLint location = -1;
  };
  std::vector<Active> uniforms;

 private:
  std::unordered_map<std::string, GLint> locations_;
};

/// A square depth texture of `size` in 16 bits, read with comparison as the sun's shadow map is, made the depth of
/// `frameBuffer`, which then draws no colour. The texture and the frame buffer are left bound.
GLuint ShadowDepth(GLuint frameBuffer, int size);

}  // namespace zt::gl
