// The game: zentaro [--data DIR] [--size WxH] [--fullscreen] [--server HOST] [--port N] [--more-servers HOST:PORT...]
// [--verbose] [--track-cars SECONDS]
#include <fmt/format.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <utility>

#include "app/data_folder.h"
#include "app/frame_loop.h"
#include "app/game.h"
#include "app/options.h"
#include "app/quiet_stderr.h"
#include "app/sound.h"
#include "app/stop_signals.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/window.h"
#include "game/vehicle/kvd_relay_network.h"

namespace zt {
namespace {

void Tell(const std::string& message) { std::fprintf(stderr, "zentaro: %s\n", message.c_str()); }

int Play(const Options& options) {
  CatchStopSignals();
  // Declared in this order so that the window outlives every object that draws into it.
  std::optional<Window> window;
  Engine engine;
  KVD_RelayNetwork::trackEvery = options.trackCars;
  Game game({
      .dataFolder = options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder,
      .server = options.server,
      .verbose = options.verbose,
      .serverPort = options.port,
      .moreServers = options.moreServers,
  });
  if (!game.Notice().empty()) Tell(game.Notice());
  // A full disk fails every later commit too: say it once, and again only when the reason changes.
  Prefs::commitFailed.Bind([told = std::string()](const std::string& message) mutable {
    if (std::exchange(told, message) != message) Tell(message);
  });

  {
    const QuietStderr quiet(!options.verbose);
    window.emplace(WindowOptions{.width = options.width, .height = options.height, .fullscreen = options.fullscreen});
  }
  std::string silence;
  {
    const QuietStderr quiet(!options.verbose);
    silence = OpenSound(engine);
  }
  if (!silence.empty()) Tell(fmt::format("warning: no sound ({}); the game plays silently", silence));
  game.OpenFirstScene();
  RunFrameLoop(engine, *window);
  return engine.Quit() ? 0 : 1;
}

}  // namespace
}  // namespace zt

int main(int argc, char** argv) {
  // Only a real display will do; the drawing-free driver is for tests and scripts, which ask for it by name.
  setenv("SDL_VIDEODRIVER", "x11,wayland,kmsdrm", 0);
  ::umask(077);  // The progress, the log and the secrets are the player's alone.
  try {
    return zt::Play(zt::ParseGameOptions(argc, argv));
  } catch (const zt::OptionsExit& exit) {
    std::fputs(exit.what(), exit.status == 0 ? stdout : stderr);
    return exit.status;
  } catch (const std::exception& error) {
    zt::Tell(error.what());
    return 1;
  }
}
