#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace zt {

/// Facts about the running program.
class Application {
 public:
  static std::string Version();
  /// Where the preferences, settings, secrets and log are kept.
  static const std::string& DataFolder();
  static void SetDataFolder(std::string folder);

  /// Ends the program after this frame.
  static void Quit();
  static bool QuitRequested();
  /// True while the quit and destroy callbacks run.
  static bool IsQuitting();

  /// The most frames a second; 0 or less means the default of 60.
  static int FrameCap();
  static void SetFrameCap(int framesPerSecond);

 private:
  friend class Engine;
  static void SetQuitting(bool quitting);
};

/// Which way up the device is held. A desktop counts as landscape-left, the way a phone turned left is held.
enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// The size of the window in pixels, also when there is no window.
class Screen {
 public:
  /// The display's orientation as the device reports it, or the one set for tests.
  static ScreenOrientation Orientation();
  /// Holds the orientation at `orientation` from now on, whatever the device says; none gives it back to the device.
  static void SetOrientation(std::optional<ScreenOrientation> orientation);
  static int Width();
  static int Height();
  static Vec2 Size() { return Vec2(Width(), Height()); }
  static void SetSize(int width, int height);
  /// Keeps the display from dimming or sleeping while the game runs.
  static void KeepAwake();
};

}  // namespace zt
