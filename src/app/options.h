#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace zt {

/// What the command line asks of the game.
struct Options {
  std::string dataFolder;  ///< Empty for the default, see `DefaultDataFolder`.
  int width = 1280;        ///< Of the window, in pixels.
  int height = 720;
  bool fullscreen = false;
  std::string server;    ///< The machine whose servers the game uses; empty to run them inside the game.
  uint16_t port = 1111;  ///< The backend's port there, or of the servers inside the game; the others follow it.
  /// "HOST:PORT" of further machines of the same servers, moved to in turn when the one in use is lost.
  std::vector<std::string> moreServers;
  bool verbose = false;
  /// Seconds of network time between two logged places of each car in a room, for tools that drive a window by its
  /// log; 0 logs none.
  double trackCars = 0;
};

/// Ends the program before it starts: `--help` and `--version` with status 0 and their text, a bad option with a
/// non-zero status and one line.
struct OptionsExit : std::runtime_error {
  OptionsExit(int status, const std::string& text) : std::runtime_error(text), status(status) {}
  int status;
};

/// Throws `OptionsExit`.
Options ParseGameOptions(int argc, const char* const* argv);

/// "1280x720"; throws `std::invalid_argument` for anything else, or for a side under 64 or over 16384.
std::pair<int, int> ParseSize(const std::string& text);

}  // namespace zt
