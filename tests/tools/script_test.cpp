/*
 * Feeds small scripts to the parser as text and to the loader as files in a temporary folder, and
 * compares the lines that come back. A parsed line keeps its command apart from its arguments,
 * with the number of the source line and, for included lines, the file. The tests lean on
 * `Text()`, which turns a line back into script text, so a fault there shows in several of them.
 */
#include "tools/script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tools/temporary_folder.h"

namespace zt {
namespace {

TEST(ParseScript, SplitsWordsAndQuotedTexts) {
  struct Case {
    const char* line;
    std::vector<std::string> words;
  };
  const std::vector<Case> cases = {
      {"wait 2.5", {"wait", "2.5"}},
      {"  tap   \"PLAY NOW\"  ", {"tap", "PLAY NOW"}},
      {"type \"say \\\"hi\\\" \\\\ bye\"", {"type", "say \"hi\" \\ bye"}},
      {"tap \"#1 # not a comment\" # a comment", {"tap", "#1 # not a comment"}},
      {"expect-pref \"currentMode\" \"\"", {"expect-pref", "currentMode", ""}},
      {"drag 10 20\t30 40", {"drag", "10", "20", "30", "40"}},
      {"screenshot out/a#b.png", {"screenshot", "out/a#b.png"}},
      {"tap \"Çıkış 日本\"", {"tap", "Çıkış 日本"}},
  };
  for (const Case& c : cases) {
    const std::vector<ScriptLine> lines = ParseScript(c.line);
    // Stops the test here on a wrong count, since `lines[0]` is read next.
    ASSERT_EQ(lines.size(), 1u) << c.line;
    std::vector<std::string> words = lines[0].arguments;
    words.insert(words.begin(), lines[0].command);
    EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST(ParseScript, KeepsLineNumbersPastCommentsAndBlanks) {
  const std::vector<ScriptLine> lines = ParseScript("# start\n\nwait 1\r\n   # indented comment\nkey-press Space\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].number, 3);
  EXPECT_EQ(lines[1].number, 5);
  EXPECT_EQ(lines[1].Text(), "key-press Space");
}

TEST(ParseScript, AnUnclosedQuoteNamesItsLine) {
  try {
    ParseScript("wait 1\ntap \"PLAY\n");
    FAIL() << "no error";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, 2);
  }
}

TEST(ScriptLine, TextQuotesWhatNeedsIt) {
  const ScriptLine line = ParseScript("tap \"A \\\"B\\\"\" plain \"\"")[0];
  EXPECT_EQ(line.Text(), "tap \"A \\\"B\\\"\" plain \"\"");
  // The written form must parse back to the same arguments, the empty one included.
  EXPECT_EQ(ParseScript(line.Text())[0].arguments, line.arguments);
}

// Steps shared by several scripts are spliced in where they are included, from the including file's folder, each
// line telling its own file and number; a file that includes itself, even through another, is refused.
TEST(LoadScript, SplicesIncludedFilesInPlaceAndRefusesALoop) {
  TemporaryFolder folder;
  const auto write = [&](const std::string& name, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(folder.Path() + "/" + name).parent_path());
    std::ofstream(folder.Path() + "/" + name) << text;
  };
  write("main.zs", "wait 1\ninclude \"steps/city.zs\"\nwait 4\n");
  write("steps/city.zs", "# the city\ntap \"FREE ROAM CITY\"\ninclude \"leave.zs\"\n");
  write("steps/leave.zs", "tap \"LEAVE CITY\"\n");
  const std::vector<ScriptLine> lines = LoadScript(folder.Path() + "/main.zs");
  std::vector<std::string> seen;
  for (const ScriptLine& line : lines) {
    seen.push_back(std::filesystem::path(line.file).filename().string() + ":" + std::to_string(line.number) + " " +
                   line.Text());
  }
  // Lines of the script that was loaded itself carry an empty file name, hence ":1" and ":3".
  EXPECT_EQ(seen, (std::vector<std::string>{":1 wait 1", "city.zs:2 tap \"FREE ROAM CITY\"",
                                            "leave.zs:1 tap \"LEAVE CITY\"", ":3 wait 4"}));

  write("steps/leave.zs", "include \"city.zs\"\n");
  try {
    LoadScript(folder.Path() + "/main.zs");
    // Unlike `FAIL()`, this does not leave the test, so the missing file is still tried.
    ADD_FAILURE() << "a loop of includes was read";
  } catch (const ScriptError& error) {
    EXPECT_EQ(error.line, 1);
    EXPECT_NE(error.file.find("leave.zs"), std::string::npos) << error.file;
  }
  EXPECT_THROW(LoadScript(folder.Path() + "/missing.zs"), std::runtime_error);
}

}  // namespace
}  // namespace zt
