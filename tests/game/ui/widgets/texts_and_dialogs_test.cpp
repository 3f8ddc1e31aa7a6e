/*
 * Checks that labels translate through the shared language table and that the dialog box shows its
 * texts in the chosen language and runs its answers. A label's LangText turns its English text
 * into the language the Database names, either from the first text it saw or from the current one.
 * The dialog test joins the two: a title passed to Show comes out translated.
 */
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/ui/widgets/dialog_box.h"
#include "game/ui/widgets/lang_text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

// The language table is shared by the whole process, so a copy is taken before the test rows are
// loaded, and the destructor puts it back for whichever tests run next.
class TextsTest : public EngineTest {
 protected:
  TextsTest() : saved_(LanguageTable::Shared()) {
    // English @ Turkish @ French.
    LanguageTable::Shared().Load("PLAY@OYNA@JOUER\nSETTINGS@AYARLAR@RÉGLAGES\nYES@EVET@OUI\nNO@HAYIR@NON\n");
    // The number picks a column counted from zero: 1 is Turkish, so PLAY reads OYNA, and 0 gives
    // the English back.
    Database::Instance().SetLang(1);
  }
  ~TextsTest() override { LanguageTable::Shared() = saved_; }

  /// A text with a translation, built dormant so that its first translation sees `text`.
  Text& Translated(const std::string& text, bool cache = true, bool active = true) {
    Text* made = nullptr;
    SceneObject::Create("Label", [&](SceneObject& object) {
      made = &object.Add<Text>();
      made->text = text;
      object.Add<LangText>().checkForCache = cache;
      // Activation comes last, once the text and checkForCache are both in place.
      object.SetActive(active);
    });
    return *made;
  }

 private:
  LanguageTable saved_;
};

TEST_F(TextsTest, TextsShowInThePlayersLanguageAndOnlyExactKeysMatch) {
  struct Case {
    std::string english;
    std::string shown;
  };
  // Only the first key is in the table. A different case, a leading space, blanks and an empty
  // text each come back unchanged.
  for (const Case& c : {Case{"PLAY", "OYNA"}, {"Play", "Play"}, {" PLAY", " PLAY"}, {"   ", "   "}, {"", ""}}) {
    EXPECT_EQ(Translated(c.english).text, c.shown) << '"' << c.english << '"';
  }
  Database::Instance().SetLang(0);
  EXPECT_EQ(Translated("PLAY").text, "PLAY");
}

TEST_F(TextsTest, TheCacheTranslatesTheFirstTextAgainAndWithoutItTheNewOne) {
  Text& cached = Translated("PLAY");
  // Replaces the translated OYNA with a new English key; Test then translates once more, which
  // shows whether the remembered PLAY or the new text is used.
  cached.text = "SETTINGS";
  cached.Require<LangText>().Test();
  EXPECT_EQ(cached.text, "OYNA") << "the first English text wins";

  Text& live = Translated("PLAY", false);
  live.text = "SETTINGS";
  live.Require<LangText>().Test();
  EXPECT_EQ(live.text, "AYARLAR");

  Text& ignored = Translated("PLAY");
  ignored.text = "42";
  // Set only after PLAY has been translated once, so it has to hold for later translations too.
  ignored.Require<LangText>().ignore = true;
  ignored.Require<LangText>().Test();
  EXPECT_EQ(ignored.text, "42");
}

TEST_F(TextsTest, TheDialogShowsGivenTextsInTheLanguageAndEachAnswerRunsOnceThenHides) {
  SceneObject& object = SceneObject::Create("Dialog", [&](SceneObject& root) {
    Orvane::DialogBox& dialog = root.Add<Orvane::DialogBox>();
    dialog.Yes = root.AddChild("Yes").Add<Button>();
    dialog.No = root.AddChild("No").Add<Button>();
    Text& title = root.AddChild("Title").Add<Text>();
    // Without the cache the title is translated from what Show has just written, PLAY, and not
    // from an earlier SETTINGS.
    root.Find("Title")->Add<LangText>().checkForCache = false;
    title.text = "SETTINGS";
    dialog.Title = title;
    root.SetActive(false);
  });
  Orvane::DialogBox& dialog = object.Require<Orvane::DialogBox>();
  int first = 0;
  int second = 0;
  dialog.Show([&] { ++first; }, {}, {}, std::nullopt, std::string("PLAY"));
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_EQ(dialog.Title->text, "OYNA");
  // Called while the dialog is still open, so the answer must run the latest action only, not
  // both.
  dialog.Show([&] { ++second; });
  dialog.Yes->Click();
  EXPECT_EQ(first, 0) << "the second call replaced the first's action";
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(object.ActiveSelf());

  dialog.Show({});
  dialog.No->Click();
  EXPECT_FALSE(object.ActiveSelf()) << "an answer without an action only hides";
}

}  // namespace
}  // namespace zt
