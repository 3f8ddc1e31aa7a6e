/*
 * Turns the command line into Options, or into an OptionsExit that carries the text to print and
 * the exit status. The parser writes straight into the fields, so an option that is not given
 * keeps the default from the struct. Only the window's size goes through a string first, because
 * it needs a parser of its own.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include "engine/application.h"
#include "engine/base/text.h"

namespace zt {

std::pair<int, int> ParseSize(const std::string& text) {
  constexpr int kSmallest = 64;
  constexpr int kLargest = 16384;
  // Lower case first, so that "1280X720" reads the same as "1280x720".
  const std::vector<std::string> sides = Split(ToLower(text), 'x');
  std::array<int, 2> size{};
  for (size_t i = 0; i < size.size(); ++i) {
    // The count is checked before sides[i] is read, so "1280" or "1x2x3" is refused without
    // indexing past the end. Both limits are inclusive: 64x16384 passes and 63x720 does not.
    const std::optional<int> side = sides.size() == size.size() ? ParseInt(sides[i]) : std::nullopt;
    if (!side) throw std::invalid_argument(fmt::format("\"{}\" is not a size such as 1280x720", text));
    if (*side < kSmallest || *side > kLargest) {
      throw std::invalid_argument(
          fmt::format("\"{}\" is out of range: each side must be {} to {} pixels", text, kSmallest, kLargest));
    }
    size[i] = *side;
  }
  return {size[0], size[1]};
}

Options ParseGameOptions(int argc, const char* const* argv) {
  Options options;
  std::string size;
  CLI::App cli("Zentaro, a car-driving game.", "zentaro");
  cli.set_version_flag("--version", "zentaro " + Application::Version());
  cli.add_option("--data", options.dataFolder, "Keep the progress, settings and log in DIR")->option_text("DIR");
  cli.add_option("--size", size, "The window's size in pixels (default 1280x720)")->option_text("WxH");
  cli.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
  cli.add_option("--server", options.server, "Play on the servers of HOST instead of those inside the game")
      ->option_text("HOST");
  // The top of the range keeps the two following ports valid: 65533 puts the relay on 65535.
  cli.add_option("--port", options.port,
                 "The backend's port on HOST, or of the servers inside the game; the sign-in service and the relay "
                 "listen on the next two (default 1111)")
      ->option_text("N")
      ->check(CLI::Range(1, 65533));
  cli.add_option("--more-servers", options.moreServers,
                 "With --server: further machines of the same servers, each HOST:PORT of its backend, which the game "
                 "moves to in turn when it loses the one in use")
      ->option_text("HOST:PORT ...");
  cli.add_flag("--verbose", options.verbose, "Also write the log to the terminal");
  cli.add_option("--track-cars", options.trackCars,
                 "In a room, log where each car is and which way it faces every SECONDS of network time, and in a "
                 "ranked race the course, for tools that drive the window")
      ->option_text("SECONDS")
      ->check(CLI::NonNegativeNumber);
  // The help and version requests are kinds of ParseError in CLI11, so they are caught before it;
  // after it, they would end with status 2 as errors.
  try {
    cli.parse(argc, argv);
    // Inside the try, so that a bad size ends like any other bad option. An empty text leaves
    // 1280x720.
    if (!size.empty()) std::tie(options.width, options.height) = ParseSize(size);
  } catch (const CLI::CallForHelp&) {
    throw OptionsExit(0, cli.help());
  } catch (const CLI::CallForVersion&) {
    throw OptionsExit(0, cli.version() + "\n");
  } catch (const CLI::ParseError& error) {
    throw OptionsExit(2, fmt::format("zentaro: {} (see zentaro --help)\n", error.what()));
  } catch (const std::invalid_argument& error) {
    throw OptionsExit(2, fmt::format("zentaro: --size {}\n", error.what()));
  }
  return options;
}

}  // namespace zt
