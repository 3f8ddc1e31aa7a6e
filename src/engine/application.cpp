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

}  // namespace

std::string Application::Version() { return ZENTARO_VERSION; }
const std::string& Application::DataFolder() { return dataFolder; }
void Application::SetDataFolder(std::string folder) { dataFolder = std::move(folder); }
void Application::Quit() { quitRequested = true; }
bool Application::QuitRequested() { return quitRequested; }
bool Application::IsQuitting() { return isQuitting; }
int Application::FrameCap() { return frameCap; }
void Application::SetFrameCap(int framesPerSecond) {
  frameCap = framesPerSecond > 0 ? framesPerSecond : kDefaultFrameCap;
}

void Application::SetQuitting(bool quitting) {
  isQuitting = quitting;
  quitRequested = false;
}

int Screen::Width() { return screenSize.x; }
int Screen::Height() { return screenSize.y; }
void Screen::SetSize(int width, int height) { screenSize = glm::max(glm::ivec2(width, height), 1); }

void Screen::KeepAwake() { SDL_DisableScreenSaver(); }

}  // namespace zt
