#include "engine/render/window.h"

#include <SDL.h>
#include <malloc.h>

#include <stdexcept>

#include "engine/application.h"
#include "engine/render/graphics.h"
#include "engine/render/internal/gl.h"
#include "engine/render/internal/pipeline.h"
#include "engine/base/log.h"
#include "engine/render/texture.h"

namespace zt {
namespace {

Window* current = nullptr;

std::string Error(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

/// The software rasteriser takes several megabytes for each frame's vertices and bins and gives them back at its end.
/// By default the allocator then returns the top of the heap to the system, and the next frame faults every page in
/// again: about 4 ms of the game's thread per frame. Keeping a margin of the heap spares that.
void KeepFrameMemory() {
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
}

}  // namespace

Window::Window(const WindowOptions& options) : offscreen_(options.offscreen) {
  if (current) throw std::logic_error("only one window can be open at a time");
  KeepFrameMemory();
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (const char* driver = SDL_getenv("SDL_VIDEODRIVER"); driver && std::string_view(driver) == "offscreen") {
    offscreen_ = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(Error("no display"));
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (offscreen_) flags |= SDL_WINDOW_HIDDEN;
  const int width = std::max(options.width, 1), height = std::max(options.height, 1);
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    const std::string message = Error("cannot open a window");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(message);
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string message = Error("no OpenGL ES 3");
    Close();
    throw std::runtime_error(message);
  }
  SDL_GL_MakeCurrent(window_, context_);
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::string_view(version).find("OpenGL ES 3") == std::string_view::npos) {
    const std::string message = std::string("no OpenGL ES 3: the driver offers ") + (version ? version : "nothing");
    Close();
    throw std::runtime_error(message);
  }
  SDL_GL_SetSwapInterval(0);
  current = this;
  gl::SetContext(true);
  pacer_ = std::make_unique<gl::FramePacer>();
  if (!offscreen_) {
    const glm::ivec2 size = Size();
    Screen::SetSize(size.x, size.y);
  } else {
    Screen::SetSize(width, height);
  }
  Log::Info("drawing with {} on {}", version, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

Window::~Window() { Close(); }

void Window::Close() {
  if (current == this) {
    pacer_.reset();
    render::Pipeline::Shutdown();
    gl::SetContext(false);
    current = nullptr;
  }
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  context_ = nullptr;
  if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  window_ = nullptr;
}

Window* Window::Current() { return current; }

glm::ivec2 Window::Size() const {
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  return {std::max(width, 1), std::max(height, 1)};
}

void Window::SetFullscreen(bool fullscreen) {
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Present() {
  if (Graphics::IsAvailable()) {
    render::Pipeline& pipeline = render::Pipeline::Get();
    // Reading a picture that the rasteriser still draws waits for all its work, so the world that the last call drew
    // is composed only now, after the game's update, and shown before this frame's cameras draw.
    if (pipeline.ComposeFrame() && !offscreen_) SDL_GL_SwapWindow(window_);
    pipeline.DrawScene();
  }
  pacer_->EndFrame();
}

void Window::DrawAndFinish() {
  Graphics::DrawFrame();
  glFinish();
}

Bitmap Window::Capture() { return render::Pipeline::Get().Capture(); }

}  // namespace zt
