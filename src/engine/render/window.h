#pragma once

#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

struct SDL_Window;

namespace zt {
struct Bitmap;
namespace gl {
class FramePacer;
}

struct WindowOptions {
  std::string title = "Zentaro";
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool offscreen = false;  ///< Needs no display and shows nothing; pictures come from `Capture`.
};

/// The window and its OpenGL ES 3 context. At most one exists at a time, and the engine runs without any.
class Window {
 public:
  /// Throws `std::runtime_error`, with one line for the user, when there is no display or no OpenGL ES 3.
  explicit Window(const WindowOptions& options);
  Window(const Window&) = delete;
  ~Window();

  /// Null while there is none.
  static Window* Current();

  /// In pixels.
  glm::ivec2 Size() const;
  void SetFullscreen(bool fullscreen);
  bool IsOffscreen() const { return offscreen_; }
  SDL_Window* Handle() const { return window_; }

  /// Shows the frame that the last call drew, then draws this one, which the next call shows with its interface.
  /// Returns once the frame before is done: the rasteriser draws this one while the game makes the next.
  void Present();
  /// Draws the frame and waits until every pixel is done, for measuring one frame alone.
  void DrawAndFinish();
  /// Draws the frame at the screen's size and reads it back.
  Bitmap Capture();

 private:
  void Close();

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  std::unique_ptr<gl::FramePacer> pacer_;
};

}  // namespace zt
