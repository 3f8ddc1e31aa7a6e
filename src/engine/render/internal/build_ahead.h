#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/internal/gl.h"

namespace zt::render {

/// The rasteriser builds the code of a program for each state it is drawn in, on the thread that draws, and on an
/// empty shader cache each build takes 30-200 ms. A scene's first frame lists its draws here instead of making them;
/// `Start` then draws each kind of them once on helper threads, each with a context that shares the window's
/// programs and pictures, into small pictures of their own. What they build lands in the shader cache, where the
/// frame's own draws then find it: the frame draws meanwhile, each program once its helper is done with it.
class BuildAhead {
 public:
  BuildAhead() = default;
  BuildAhead(const BuildAhead&) = delete;
  BuildAhead& operator=(const BuildAhead&) = delete;
  ~BuildAhead();

  /// Whether helpers can be had: a window whose context can be shared, and a shader cache to share through.
  static bool Possible();

  /// Reads from the current context what decides the code built for the draw about to be made.
  void Record(bool instanced);
  /// Starts the helpers on the recorded kinds, the programs in the order they were first recorded, and returns.
  void Start();
  /// Returns once the helpers are done with `program`, answering the network meanwhile, at once for a program that
  /// they do not build. The game's context must not use a program while a helper may: its uniforms and the code
  /// kept with it are shared. A helper leaves the program's uniforms as it set them.
  void Await(GLint program);
  /// Returns once every helper is done, and lets them go.
  void Finish();
  size_t Kinds() const { return kinds_.size(); }

  /// How a vertex attribute is read, as the rasteriser's code for it depends on it.
  struct Attribute {
    GLint enabled = 0, size = 0, type = 0, normalized = 0, stride = 0, divisor = 0;
    GLint buffer = 0;  ///< Which of the draw's buffers, in the order they first appear.
    GLint64 offset = 0;
  };
  /// The picture drawn into: its colour, if any, in 8-bit channels, its depth's bits and its stencil's.
  struct Target {
    GLint color = 0;
    GLint depth = 0;
    GLint depthIsTexture = 0;
    GLint stencil = 0;
  };
  /// How one side of a face meets the stencil.
  struct StencilSide {
    GLint function = 0, reference = 0, valueMask = 0, writeMask = 0, fail = 0, depthFail = 0, pass = 0;
  };
  struct Kind {
    GLint program = 0;
    GLint textures[8] = {};
    GLint blend = 0, sourceRgb = 0, destinationRgb = 0, sourceAlpha = 0, destinationAlpha = 0, equationRgb = 0,
          equationAlpha = 0;
    GLint depthTest = 0, depthFunction = 0, depthWrite = 0;
    GLint colorMask[4] = {};
    GLint stencilTest = 0;
    StencilSide front, back;
    GLint polygonOffset = 0;
    GLfloat offsetFactor = 0, offsetUnits = 0;
    Attribute attributes[8];
    Target target;
    GLint instanced = 0;
  };

 private:
  std::vector<Kind> kinds_;
  std::vector<std::pair<GLint, Target>> targets_;  ///< Frame buffers already looked at.
  std::vector<std::vector<const Kind*>> groups_;   ///< The kinds of each program, in the order first recorded.
  std::vector<std::pair<GLint, size_t>> groupOf_;  ///< Each program's group, by program.
  std::unique_ptr<std::atomic<bool>[]> done_;      ///< Each group's, once its helper has built it.
  std::atomic<size_t> next_ = 0;
  std::atomic<int> finished_ = 0;
  std::vector<std::pair<void*, void*>> helpers_;  ///< Each helper's hidden window and context.
  std::vector<std::thread> threads_;
};

}  // namespace zt::render
