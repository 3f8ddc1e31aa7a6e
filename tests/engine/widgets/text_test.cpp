#include "engine/widgets/text.h"
#include "engine/base/color.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rich_text.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace zt {
namespace {

struct RichCase {
  const char* text;
  std::vector<TextRun> runs;
};

const Color kBase = colors::kWhite;

class RichText : public testing::TestWithParam<RichCase> {};

TEST_P(RichText, SplitsIntoRuns) {
  EXPECT_EQ(ParseRichText(GetParam().text, kBase), GetParam().runs) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, RichText,
    testing::Values(RichCase{"plain", {{"plain", kBase}}},
                    RichCase{"a <b>bold</b> c", {{"a ", kBase}, {"bold", kBase, true}, {" c", kBase}}},
                    RichCase{"<color=#FF0000>red</color>", {{"red", colors::kRed}}},
                    RichCase{"<color=#00FF0080>half</color>", {{"half", Color::Hex(0x00ff00, 128 / 255.0f)}}},
                    RichCase{"<color=\"aqua\">Ada</color> wins", {{"Ada", colors::kCyan}, {" wins", kBase}}},
                    RichCase{"<b><color=yellow>1,234</color></b>", {{"1,234", Color::Hex(0xffff00), true}}},
                    RichCase{"<size=20>s</size>", {{"s", kBase, false, false, 20}}},
                    // Whatever is not a well-formed known tag stays as written.
                    RichCase{"a < b > c", {{"a < b > c", kBase}}},
                    RichCase{"<color=nope>x</color>", {{"<color=nope>x</color>", kBase}}},
                    RichCase{"</b>x<b>y", {{"</b>x", kBase}, {"y", kBase, true}}},
                    RichCase{"<u>x</u>", {{"<u>x</u>", kBase}}},
                    RichCase{"<b>a<noparse><b>b</b></noparse></b>", {{"a<b>b</b>", kBase, true}}},
                    RichCase{"<noparse>open", {{"<noparse>open", kBase}}}));

// What a peer writes is drawn as written, whatever tags it tries, the literal stretch's own end tag included.
TEST(RichTextEscape, APeersTextCannotOpenOrCloseATag) {
  for (const char* peer : {"<color=red>Ann</color>", "</b></color>x", "</noparse><b>x", "a <noparse> b", "<<>>"}) {
    const std::string line = "<b><color=\"aqua\">" + EscapeRichText(peer) + ":</color></b> hi";
    EXPECT_EQ(ParseRichText(line, kBase),
              (std::vector<TextRun>{{std::string(peer) + ":", colors::kCyan, true}, {" hi", kBase}}))
        << peer;
  }
}

TEST(RichTextStrip, LeavesOnlyTheText) {
  EXPECT_EQ(StripRichText("<b>Level</b> <color=#FFAA00>12</color>"), "Level 12");
}

class TextTest : public WidgetTest {
 protected:
  Text& AddText(std::string content, Vec2 size, int fontSize = 40) {
    SceneObject& object = AddRectChild(*canvas, "Label", size);
    Text& text = object.Add<Text>();
    text.text = std::move(content);
    text.fontSize = fontSize;
    return text;
  }
};

TEST_F(TextTest, MeasuresWrapsAndFallsBackForMissingGlyphs) {
  Text& text = AddText("Kalan süre – 12", {2000, 200});
  text.wrap = false;
  const Vec2 line = text.PreferredSize();
  EXPECT_GT(line.x, 200);
  EXPECT_LT(line.x, 400);
  EXPECT_NEAR(line.y, 40 * 1.2f, 12);

  // Wrapped into a narrow box it takes more lines, never a wider box.
  text.wrap = true;
  RectOf(text.Object()).SetWidth(150);
  const Vec2 wrapped = text.PreferredSize();
  EXPECT_LE(wrapped.x, 150);
  EXPECT_GT(wrapped.y, 2 * line.y);

  // Chinese and icon glyphs come from the fallback faces, so they have width.
  text.wrap = false;
  text.text = "玩家";
  EXPECT_GT(text.PreferredSize().x, 60);
  text.text = "\ue5c4";
  EXPECT_GT(text.PreferredSize().x, 20);
}

TEST_F(TextTest, BoldCjkCharactersAreBoldLikeTheLatinOnes) {
  // The CJK font has no bold face, so a bold label's CJK characters are thickened, which widens each of them.
  Text& text = AddText("日本語", {2000, 200});
  text.wrap = false;
  const float regular = text.PreferredSize().x;
  text.fontStyle = FontStyle::Bold;
  EXPECT_GE(text.PreferredSize().x, regular + 3);
}

// Japanese breaks between any two characters, but a line never starts with a small kana: "タイムアタック" in a box
// five characters wide breaks as "タイムア" and "タック", not "タイムアタ" and "ック".
TEST_F(TextTest, AJapaneseLineNeverStartsWithASmallKana) {
  Text& text = AddText("タイムアタック", {2000, 400});
  text.wrap = false;
  const float glyph = text.PreferredSize().x / 7;
  text.wrap = true;
  RectOf(text.Object()).SetWidth(5.5f * glyph);
  EXPECT_NEAR(text.PreferredSize().x, 4 * glyph, glyph / 2);
  EXPECT_GT(text.PreferredSize().y, 1.5f * 40) << "it still takes two lines";
}

TEST_F(TextTest, BestFitShrinksLongTextsIntoTheirBox) {
  Text& text = AddText("SHORT", {600, 60});
  text.bestFit = true;
  text.minSize = 12;
  text.maxSize = 40;
  EXPECT_EQ(text.ShownFontSize(), 40);
  text.text = "A MUCH LONGER TRANSLATION THAN THE DESIGN EXPECTED";
  const int shrunk = text.ShownFontSize();
  EXPECT_LT(shrunk, 40);
  EXPECT_GE(shrunk, 12);
  EXPECT_LE(text.TextSize().x, 600.5f);
  EXPECT_LE(text.TextSize().y, 60.5f);
  // It is the largest size that fits: one more would not.
  text.maxSize = shrunk + 1;
  text.minSize = shrunk + 1;
  EXPECT_TRUE(text.TextSize().x > 600 || text.TextSize().y > 60);
}

}  // namespace
}  // namespace zt
