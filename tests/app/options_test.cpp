/*
 * Feeds argument lists to the command-line parser and checks the options, exit status and text
 * that come back. Lists that should parse go straight to ParseGameOptions; those that should end
 * the program go through ExitStatusOf, which catches the thrown OptionsExit. Help and version give
 * status 0, a bad option 2.
 */
#include "app/options.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// Takes the list by value and puts the program's name in front, as main receives it. When parsing
// succeeds it returns -1, which no expected status equals, and leaves `text` as it was.
int ExitStatusOf(std::vector<const char*> arguments, std::string* text = nullptr) {
  arguments.insert(arguments.begin(), "zentaro");
  try {
    ParseGameOptions(static_cast<int>(arguments.size()), arguments.data());
  } catch (const OptionsExit& exit) {
    if (text) *text = exit.what();
    return exit.status;
  }
  return -1;
}

TEST(Options, ReadsEveryOption) {
  const std::vector<const char*> arguments = {"zentaro",  "--data",      "/tmp/x", "--size", "800x600",  "--fullscreen",
                                              "--server", "example.org", "--port", "4000",   "--verbose",
                                              "--track-cars", "0.05"};
  const Options options = ParseGameOptions(static_cast<int>(arguments.size()), arguments.data());
  EXPECT_EQ(options.dataFolder, "/tmp/x");
  EXPECT_EQ(options.width, 800);
  EXPECT_EQ(options.height, 600);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_EQ(options.server, "example.org");
  EXPECT_EQ(options.port, 4000);
  EXPECT_TRUE(options.verbose);
  EXPECT_DOUBLE_EQ(options.trackCars, 0.05);
}

TEST(Options, HelpAndVersionEndWithSuccess) {
  std::string text;
  EXPECT_EQ(ExitStatusOf({"--help"}, &text), 0);
  EXPECT_NE(text.find("--data DIR"), std::string::npos) << text;
  EXPECT_EQ(ExitStatusOf({"--version"}, &text), 0);
  // Searching backwards from position 0 can match at the very start only, so this tests a prefix.
  EXPECT_EQ(text.rfind("zentaro ", 0), 0u) << text;
}

TEST(Options, BadOptionsGiveOneLineAndFailure) {
  const std::vector<std::vector<const char*>> cases = {
      {"--nonsense"},          {"--size"},        {"--size", "800"}, {"--size", "0x600"},
      {"--size", "800x99999"}, {"--size", "axb"}, {"extra"}, {"--track-cars", "-1"},
  };
  for (const auto& arguments : cases) {
    std::string text;
    EXPECT_EQ(ExitStatusOf(arguments, &text), 2) << arguments.front();
    // The one line break belongs to the message itself.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_EQ(text.rfind("zentaro: ", 0), 0u) << text;
  }
}

TEST(Options, SizeReadsEitherCase) {
  EXPECT_EQ(ParseSize("1920X1080"), std::make_pair(1920, 1080));
  // Both numbers are accepted limits: a width of 63 is refused below, and a height of 99999 among
  // the bad options above.
  EXPECT_EQ(ParseSize("64x16384"), std::make_pair(64, 16384));
  EXPECT_THROW(ParseSize("63x100"), std::invalid_argument);
  EXPECT_THROW(ParseSize("100x100x100"), std::invalid_argument);
}

}  // namespace
}  // namespace zt
