// Plays a script through the whole game with no display: zentaro-script FILE [--data DIR] [--size WxH], or plays at
// random: zentaro-script --monkey SEED [--minutes N]
#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/game.h"
#include "app/options.h"
#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/failure.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/engine.h"
#include "engine/render/window.h"
#include "game/core/language_table.h"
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
};

ScriptOptions ParseScriptOptions(int argc, char** argv) {
  ScriptOptions options;
  std::string size;
  CLI::App cli("Plays a script through the whole game, on a simulated clock and with no display.\n\nCommands:\n" +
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
  try {
    cli.parse(argc, argv);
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

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

int Play(const ScriptOptions& options) {
  const std::vector<ScriptLine> lines =
      options.monkeySeed ? std::vector<ScriptLine>{} : ParseScript(ReadFile(options.file));
  std::optional<TemporaryFolder> temporary;
  if (options.dataFolder.empty()) temporary.emplace();

  Clock::Simulate(DateTime::FromDate(2026, 3, 4, 12));
  Rng() = Random(1);
  // Made on the first screenshot, and declared first so that it outlives whatever draws into it.
  std::optional<Window> window;
  Engine engine;
  Screen::SetSize(options.size.first, options.size.second);
  Game game({.dataFolder = temporary ? temporary->Path() : options.dataFolder,
             .verbose = options.verbose,
             .serverPort = 0,
             .serversOnGameClock = true});
  if (!game.Notice().empty()) std::printf("%s\n", game.Notice().c_str());
  game.OpenFirstScene();

  // A screenshot named without a folder goes to ZENTARO_SHOTS, or else into the data folder, which a run without
  // --data removes at its end.
  const char* shots = std::getenv("ZENTARO_SHOTS");
  const std::string shotFolder = shots && *shots ? shots : temporary ? temporary->Path() : options.dataFolder;
  ScriptPlayer player(engine, [&](const std::string& name) {
    if (!window) {
      window.emplace(WindowOptions{.width = options.size.first, .height = options.size.second, .offscreen = true});
    }
    const std::string path = std::filesystem::path(name).is_absolute() ? name : shotFolder + "/" + name;
    if (!window->Capture().SavePng(path)) throw std::runtime_error("cannot write " + path);
  });
  if (options.monkeySeed) {
    const ScriptPlayer::MonkeyRun run = player.Monkey(*options.monkeySeed, options.monkeyMinutes * 60);
    std::printf("monkey seed %u: %d steps (%d taps) in %g game minutes through %s; nothing broke\n",
                *options.monkeySeed, run.steps, run.taps, options.monkeyMinutes, Join(run.scenes, ", ").c_str());
    if (options.verbose) std::printf("tapped in:\n  %s\n", Join(run.panels, "\n  ").c_str());
  } else {
    player.Run(lines);
  }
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
      std::fprintf(stderr, "%s:%d: %s\n", options.file.c_str(), error.line, error.what());
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", options.monkeySeed ? "monkey" : options.file.c_str(), error.what());
  }
  return 1;
}
