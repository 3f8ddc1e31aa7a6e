#include "tools/script.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(ParseScript(line.Text())[0].arguments, line.arguments);
}

}  // namespace
}  // namespace zt
