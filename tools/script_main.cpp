// Plays a script through the whole game with no display: zentaro-script FILE [--data DIR] [--size WxH]
// [--server HOST [--port N] --share DIR] [--let NAME=VALUE], or plays at random: zentaro-script --monkey SEED [--minutes N]
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <optional>
#include <sstream>

#include "app/game.h"
#include "app/options.h"
#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/failure.h"
#include "engine/base/long_step.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"
#include "game/core/language_table.h"
#include "game/ui/settings/first_start_quality.h"
#include "game/vehicle/kvd_relay_network.h"
#include "tools/script_player.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

struct ScriptOptions {
  std::string file;
  std::string dataFolder;  ///< Empty for a temporary one.
  std::pair<int, int> size{1280, 720};
  bool verbose = false;
  std::optional<uint32_t> monkeySeed;  ///< Plays at random from this seed instead of a script.
  uint32_t seed = 0;
  double monkeyMinutes = 3;  ///< Game minutes.
  std::string server;        ///< Servers that already run, which make the script play paced by real time.
  uint16_t port = 1111;      ///< The backend's port on `server`; the sign-in service and the relay follow it.
  std::vector<std::string> moreServers;  ///< "HOST:PORT" of the same servers' other machines.
  std::string sharedFolder;  ///< Where the scripts of several players meet.
  std::vector<std::string> lets;  ///< NAME=VALUE, variables that the script reads as ${NAME}.
  double trackCars = 0;           ///< Seconds of network time between two logged places of each car in a room.
};

ScriptOptions ParseScriptOptions(int argc, char** argv) {
  ScriptOptions options;
  std::string size;
  CLI::App cli(
      "Plays a script through the whole game, on a simulated clock and with no display; with --server, on "
      "the servers of that machine and paced by real time.\n\nCommands:\n" +
          ScriptPlayer::Usage(),
      "zentaro-script");
  cli.add_option("FILE", options.file, "The script");
  CLI::Option* monkey =
      cli.add_option(
             "--monkey", options.seed,
             "Instead of a script, tap buttons and press driving keys at random from this seed, and fail on a caught "
             "failure, a negative balance or a profile that cannot be read back")
          ->option_text("SEED");
  cli.add_option("--minutes", options.monkeyMinutes, "How many game minutes the monkey plays (default 3)")
      ->option_text("N");
  cli.add_option("--data", options.dataFolder, "Play on this data folder instead of a fresh temporary one")
      ->option_text("DIR");
  cli.add_option("--size", size, "The screen's size in pixels (default 1280x720)")->option_text("WxH");
  cli.add_flag("--verbose", options.verbose, "Also write the game's log to the terminal");
  cli.add_option("--server", options.server,
                 "Play on the servers that already run on HOST, with the secrets of ZENTARO_BACKEND_SECRET and "
                 "ZENTARO_SHORT_ID_SALT as the game does, and pace the frames by real time")
      ->option_text("HOST");
  cli.add_option("--port", options.port, "The backend's port on HOST; the others follow it (default 1111)")
      ->option_text("N");
  cli.add_option("--more-servers", options.moreServers,
                 "With --server: further machines of the same servers, each HOST:PORT of its backend, which the game "
                 "moves to in turn when it loses the one in use")
      ->option_text("HOST:PORT ...");
  cli.add_option("--share", options.sharedFolder,
                 "The folder in which the scripts of several players meet, for barrier, share and until-shared")
      ->option_text("DIR");
  cli.add_option("--track-cars", options.trackCars,
                 "In a room, log where each car is and which way it faces every SECONDS of network time: the own as "
                 "driven, the others as shown")
      ->option_text("SECONDS");
  cli.add_option("--let", options.lets, "Sets a variable that the script reads as ${NAME}; may be repeated")
      ->option_text("NAME=VALUE");
  try {
    cli.parse(argc, argv);
    for (const std::string& let : options.lets) {
      if (let.find('=') == std::string::npos || let.front() == '=') throw CLI::ValidationError("--let", let);
    }
    if (!size.empty()) options.size = ParseSize(size);
    if (monkey->count() > 0) options.monkeySeed = options.seed;
    if (options.file.empty() && !options.monkeySeed) throw CLI::RequiredError("FILE or --monkey");
  } catch (const CLI::ParseError& error) {
    std::exit(cli.exit(error));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "zentaro-script: --size %s\n", error.what());
    std::exit(2);
  }
  return options;
}

int Play(const ScriptOptions& options) {
  std::string summary;  ///< Of a monkey's run.
  const std::vector<ScriptLine> lines =
      options.monkeySeed ? std::vector<ScriptLine>{} : LoadScript(options.file);
  std::optional<TemporaryFolder> temporary;
  if (options.dataFolder.empty()) temporary.emplace();

  // With servers of its own the whole game runs on one simulated clock; the servers of another process keep the
  // machine's, so the date is the machine's and the frames keep pace with it.
  const bool paced = !options.server.empty();
  if (!paced) Clock::Simulate(DateTime::FromDate(2026, 3, 4, 12));
  Rng() = Random(1);
  // Made before a script that takes pictures plays against a server, else on the first screenshot; declared first so
  // that it outlives whatever draws into it.
  std::optional<Window> window;
  Engine engine;
  Screen::SetSize(options.size.first, options.size.second);
  KVD_RelayNetwork::trackEvery = options.trackCars;
  Game game({.dataFolder = temporary ? temporary->Path() : options.dataFolder,
             .server = options.server,
             .verbose = options.verbose,
             .serverPort = paced ? options.port : uint16_t(0),
             .serversOnGameClock = !paced,
             .moreServers = options.moreServers});
  if (!game.Notice().empty()) std::printf("%s\n", game.Notice().c_str());
  if (paced) {
    // Against a server the quality counts as chosen: the first start's probe draws the city at every level within
    // one frame, which takes minutes on a busy machine, and the other players and the servers meanwhile count this
    // one as gone.
    Prefs::SetInt(FirstStartQuality::kChosenKey, 1);
    // A script that takes pictures gets its window before it plays: made at the first picture, in the middle of
    // meeting the others, it held the game for seconds.
    const bool pictures =
        std::ranges::any_of(lines, [](const ScriptLine& line) { return line.command == "screenshot"; });
    if (pictures) {
      window.emplace(WindowOptions{.width = options.size.first, .height = options.size.second, .offscreen = true});
    }
  }
  game.OpenFirstScene();

  // A screenshot named without a folder goes to ZENTARO_SHOTS, or else into the data folder, which a run without
  // --data removes at its end.
  const char* shots = std::getenv("ZENTARO_SHOTS");
  const std::string shotFolder = shots && *shots ? shots : temporary ? temporary->Path() : options.dataFolder;
  // On a busy machine a picture takes seconds. It is drawn inside a long step, so that the game's connections keep
  // answering meanwhile as through a long scene build, and written on a thread of its own while the game plays on:
  // a relay counts a client that falls silent for a few seconds as gone, and a queue a player who stops asking.
  std::future<bool> writing;
  std::string writingPath;
  const auto finishWriting = [&] {
    if (writing.valid() && !writing.get()) throw std::runtime_error("cannot write " + writingPath);
  };
  ScriptPlayer player(engine, [&](const std::string& name) {
    if (!window) {
      window.emplace(WindowOptions{.width = options.size.first, .height = options.size.second, .offscreen = true});
    }
    const std::string path = std::filesystem::path(name).is_absolute() ? name : shotFolder + "/" + name;
    finishWriting();
    Bitmap picture;
    {
      const LongStep drawing;
      picture = window->Capture();
    }
    writingPath = path;
    writing = std::async(std::launch::async, [picture = std::move(picture), path] { return picture.SavePng(path); });
  });
  player.paced = paced;
  if (paced && window) {
    // The first picture of the first scene builds what all its drawing needs: half a minute on a busy machine, held
    // in one frame. Drawn as soon as the scene is there, before the script meets anybody, it costs no later wait.
    player.atFirstScene = [&window] {
      const LongStep drawing;
      window->Capture();
    };
  }
  player.sharedFolder = options.sharedFolder;
  for (const std::string& let : options.lets) {
    const size_t equals = let.find('=');
    player.SetVariable(let.substr(0, equals), let.substr(equals + 1));
  }
  if (options.monkeySeed) {
    const ScriptPlayer::MonkeyRun run = player.Monkey(*options.monkeySeed, options.monkeyMinutes * 60);
    // Told only once every check below has passed: a run that fails them broke something.
    char counts[160];
    std::snprintf(counts, sizeof counts, "monkey seed %u: %d steps (%d taps) in %g game minutes through ",
                  *options.monkeySeed, run.steps, run.taps, options.monkeyMinutes);
    summary = counts + Join(run.scenes, ", ") + "; nothing broke\n";
    if (options.verbose) summary += "tapped in:\n  " + Join(run.panels, "\n  ") + "\n";
  } else {
    player.Run(lines);
  }
  finishWriting();
  if (!engine.Quit()) throw std::runtime_error("the preferences could not be committed at the end");
  // A text shown without a row stays English in every other language.
  if (const std::vector<std::string>& missing = LanguageTable::Shared().Missing(); !missing.empty()) {
    throw std::runtime_error("texts shown without a row in the language table:\n  " + Join(missing, "\n  "));
  }
  if (const std::vector<std::string>& english = LanguageTable::Shared().Untranslated(); !english.empty()) {
    throw std::runtime_error("texts shown in English although the language table has the player's language:\n  " +
                             Join(english, "\n  "));
  }
  if (Failures::Count() > 0) {
    throw std::runtime_error("the engine caught a failure while quitting:\n  " + Join(Failures::Take(), "\n  "));
  }
  std::fputs(summary.c_str(), stdout);
  return 0;
}

}  // namespace
}  // namespace zt

int main(int argc, char** argv) {
  const zt::ScriptOptions options = zt::ParseScriptOptions(argc, argv);
  try {
    return zt::Play(options);
  } catch (const zt::ScriptError& error) {
    if (options.monkeySeed) {
      std::fprintf(stderr, "%s\n", error.what());
    } else {
      const std::string& file = error.file.empty() ? options.file : error.file;
      std::fprintf(stderr, "%s:%d: %s\n", file.c_str(), error.line, error.what());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", options.monkeySeed ? "monkey" : options.file.c_str(), error.what());
  }
  return 1;
}
