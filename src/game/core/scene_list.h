#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zt {

/// How the player leaves a finished loading screen.
enum class SkipMode { None = 0, ContinueButton = 1, Instant = 2, InstantComplete = 3, AnyKey = 4 };
/// Whether progress follows the engine's load or runs over a fixed time.
enum class LoadingMode { Async = 0, Simulated = 1 };

/// A scene that the loader can open, with what its loading screen shows.
struct SceneEntry {
  std::string sceneName;
  std::string displayName;
  std::string description;
  SkipMode skipMode = SkipMode::None;
  LoadingMode loadingMode = LoadingMode::Async;
  float simulatedSeconds = 3;
  std::vector<std::string> backgrounds;  ///< Picture names; with two or more the background cycles.
};

/// The loadable scenes and the tips, served as the resource "SceneLoaderManager".
struct SceneList {
  static constexpr std::string_view kResourcePath = "SceneLoaderManager";

  std::vector<SceneEntry> scenes;
  std::vector<std::string> tips;

  /// The first entry of that name; logs and gives null when there is none.
  SceneEntry* Find(std::string_view sceneName);
};

}  // namespace zt
