/*
 * Keeps the program-wide state behind Application and Screen in file-level variables: data folder,
 * quit flags, frame cap, window size and held orientation. The setters only store values, without
 * locking, and other code polls them; Quit, for one, just raises a flag. The orientation and
 * screen-saver calls go to SDL.
 */
#include "engine/application.h"

#include <SDL.h>

namespace zt {
namespace {

constexpr int kDefaultFrameCap = 60;

std::string dataFolder;
bool quitRequested = false;
bool isQuitting = false;
int frameCap = kDefaultFrameCap;
glm::ivec2 screenSize{1280, 720};
std::optional<ScreenOrientation> heldOrientation;

}  // namespace

std::string Application::Version() { return ZENTARO_VERSION; }
const std::string& Application::DataFolder() { return dataFolder; }
void Application::SetDataFolder(std::string folder) { dataFolder = std::move(folder); }
void Application::Quit() { quitRequested = true; }
bool Application::QuitRequested() { return quitRequested; }
bool Application::IsQuitting() { return isQuitting; }
int Application::FrameCap() { return frameCap; }
void Application::SetFrameCap(int framesPerSecond) {
  // Zero and negative caps fall back to 60, so the stored cap is always positive.
  frameCap = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameCap;
}

void Application::SetQuitting(bool quitting) {
  isQuitting = quitting;
  // Cleared whichever way the flag is set, so an earlier request can't end a later run.
  quitRequested = false;
}

int Screen::Width() { return screenSize.x; }
int Screen::Height() { return screenSize.y; }
// Each side is kept at 1 or more, so 0 x 720 becomes 1 x 720 and dividing by the size stays
// defined.
void Screen::SetSize(int width, int height) { screenSize = glm::max(glm::ivec2(width, height), 1); }

void Screen::KeepAwake() { SDL_DisableScreenSaver(); }

ScreenOrientation Screen::Orientation() {
  // A held orientation wins even when SDL's video isn't running.
  if (heldOrientation) return *heldOrientation;
  // SDL can only be asked about a display once its video part is started.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return ScreenOrientation::LandscapeLeft;
  switch (SDL_GetDisplayOrientation(0)) {
    case SDL_ORIENTATION_PORTRAIT:
      return ScreenOrientation::Portrait;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED:
      return ScreenOrientation::PortraitUpsideDown;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED:
      return ScreenOrientation::LandscapeRight;
    // Covers plain landscape as well as displays that report no orientation.
    default:
      return ScreenOrientation::LandscapeLeft;
  }
}

void Screen::SetOrientation(std::optional<ScreenOrientation> orientation) { heldOrientation = orientation; }

}  // namespace zt
