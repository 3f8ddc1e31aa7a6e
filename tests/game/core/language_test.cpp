/*
 * Tests translation in its newer and older form. A table of rows split by "@" maps an English key
 * to its text in each language; a handler loads such a table at its start and rewrites the labels
 * that show a key, and a component on a label keeps that label translated. The older form replaces
 * phrases inside longer texts and scales the font. The chosen language is a number in the
 * database, and the newer form shares one table, so tests set the language and clear old notes
 * before they compare.
 */
#include <set>

#include "engine/base/text.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/dil.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/ui/widgets/lang_text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(LanguageTableTest, RowsKeysAndLineEnds) {
  LanguageTable table;
  // Carriage return and line feed each end a row, so the pair leaves an empty row between them.
  // Its empty key counts, while the second "Play" row does not, which makes three.
  table.Load("Play@Oyna@Jouer\r\nPlay@Twice@Deux\nGarage@Garaj@Garage");
  EXPECT_EQ(table.RowCount(), 3u) << "Play, the empty key between \\r and \\n, Garage";
  EXPECT_EQ(table.Translate("Play", Language::Turkish), "Oyna") << "a repeated key keeps its first row";
  EXPECT_EQ(table.Translate("Play", Language::English), "Play");
  EXPECT_EQ(table.Translate("Unknown", Language::French), "Unknown");
  EXPECT_EQ(table.Translate("Garage", Language::German), "Garage") << "a row without that cell";
  EXPECT_EQ(LanguageTable::CheckCellCounts("a@b@c\nd@e\n"), (std::vector<std::pair<int, int>>{{2, 2}, {3, 1}}));
  EXPECT_EQ(LanguageTable::FromDeviceCode("tr"), Language::Turkish);
  EXPECT_EQ(LanguageTable::FromDeviceCode("it"), Language::Italian);
  // English is also the answer to an empty code.
  EXPECT_EQ(LanguageTable::FromDeviceCode("en"), Language::English);
  EXPECT_EQ(LanguageTable::FromDeviceCode(""), Language::English);
}

TEST(LanguageTableTest, TheShippedTableHasEveryLanguageInEveryRowAndEachKeyOnce) {
  const std::string_view table = EmbeddedFile("languages.csv");
  for (const auto& [line, cells] : LanguageTable::CheckCellCounts(table)) {
    // The one finding allowed is the empty piece after the last line feed, whose number equals the
    // count of pieces.
    EXPECT_TRUE(line == static_cast<int>(Split(table, '\n').size()) && cells == 1)
        << "line " << line << " has " << cells << " cells";
  }
  // Rows are appended by many hands and merged by union, so a key can come twice; the second row would never be read.
  std::set<std::string> keys;
  int number = 0;
  for (const std::string& line : Split(table, '\n')) {
    // Empty lines are counted before they are skipped, so the number in a failure matches the line
    // in the table.
    ++number;
    if (line.empty()) continue;
    const std::string key = Split(line, '@').front();
    EXPECT_TRUE(keys.insert(key).second) << "line " << number << " repeats the key \"" << key << "\"";
  }
  // A text that is already a text of the player's language is shown as it is, so no key may be the translation of
  // another row into a language in which it reads differently itself.
  LanguageTable shipped;
  shipped.Load(table);
  for (const std::string& key : keys) {
    // Column 0 is English, which is the key itself, so the comparison starts at the first
    // translation.
    for (size_t language = 1; language < kLanguageNames.size(); ++language) {
      const auto into = static_cast<Language>(language);
      // Take rows "A@B" and "B@C": a label with the key B would pass for a finished translation of
      // A and never turn into C. A key that reads the same in that language does no harm.
      EXPECT_FALSE(shipped.IsCellOf(key, into) && shipped.Find(key)->at(language) != key)
          << "\"" << key << "\" is another row's " << kLanguageNames[language];
    }
  }
}

class LanguageHandlerTest : public EngineTest {
 protected:
  Text& Label(std::string words) {
    Text* made = nullptr;
    SceneObject::Create("Label", [&](SceneObject& o) {
      made = &o.Add<Text>();
      made->text = std::move(words);
    });
    return *made;
  }
  LanguageHandler& Handler() {
    LanguageHandler* made = nullptr;
    SceneObject::Create("Languages", [&](SceneObject& o) {
      made = &o.Add<LanguageHandler>();
      // The table is given in the creation callback and loaded when the handler starts, so callers
      // run a frame before they rely on it.
      made->LanguageDataText = "Play@Oyna@Jouer\nOK@Tamam@D'accord\n7@yedi@sept";
    });
    return *made;
  }
};

TEST_F(LanguageHandlerTest, TheStartRewritesTheTextsThatAreKeys) {
  // The language has to be stored before the frame in which the handler starts, because that start
  // already rewrites the labels.
  Database::Instance().SetLang(1);
  Text& play = Label("Play");
  Text& number = Label("7");
  // The trailing space makes this a different text from the key, and keys must match in full.
  Text& spaced = Label("Play ");
  LanguageHandler& handler = Handler();
  RunFrames();
  EXPECT_EQ(play.text, "Oyna");
  EXPECT_EQ(number.text, "7") << "texts without a letter are left alone";
  EXPECT_EQ(spaced.text, "Play ");
  // The label reads "Oyna" by now, which is no key, so the handler must remember the key it found
  // at the start. The change is also stored in the database as 2.
  handler.ChangeLanguage(Language::French);
  EXPECT_EQ(play.text, "Jouer") << "rewritten by its key, not its content";
  EXPECT_EQ(Database::Instance().Lang(), 2);
  EXPECT_EQ(LanguageHandler::GetString("OK"), "D'accord");
}

// A level was glued to the English "lvl" in every language.
TEST_F(LanguageHandlerTest, ALevelIsWrittenAsThePlayersLanguageWritesIt) {
  // The real table is used here. The number stands before the word in English, after it in German,
  // and without a space in Japanese, so each language needs its own pattern.
  LanguageTable::Shared().Load(EmbeddedFile("languages.csv"));
  for (const auto& [language, shown] : {std::pair{Language::English, "7 lvl"},
                                        {Language::German, "Stufe 7"},
                                        {Language::Japanese, "レベル7"},
                                        {Language::Turkish, "Sv. 7"}}) {
    LanguageHandler::SetCurrentLanguage(language);
    EXPECT_EQ(LanguageHandler::LevelText(7), shown);
  }
}

TEST_F(LanguageHandlerTest, TheDeviceLanguageIsTakenOnlyOnTheFirstStart) {
  // The environment variable plays the device language; its leading "tr" gives language 1.
  setenv("LANG", "tr_TR.UTF-8", 1);
  LanguageDetection* detection = nullptr;
  SceneObject::Create("Detect", [&](SceneObject& o) { detection = &o.Add<LanguageDetection>(); });
  RunFrames();
  EXPECT_EQ(Database::Instance().Lang(), 1);
  Database::Instance().SetLang(3);
  // A second component stands for a later start. It must leave the player's stored choice of 3
  // alone, though the device still says Turkish.
  SceneObject::Create("Again", [&](SceneObject& o) { o.Add<LanguageDetection>(); });
  RunFrames();
  EXPECT_EQ(Database::Instance().Lang(), 3);
  // The environment belongs to the whole process, so the variable is removed for the tests that
  // follow.
  unsetenv("LANG");
}

TEST_F(LanguageHandlerTest, ATranslatedTextWithoutARowIsNotedOnce) {
  Handler();
  RunFrames();
  // The shared table may already hold notes from before, so they are cleared just ahead of the
  // lookups to be counted.
  LanguageTable::Shared().ClearMissing();
  for (const char* words : {"Play", "Drive Home", "Drive Home", "42", "x"}) {
    SceneObject::Create("Shown", [&](SceneObject& o) {
      o.Add<Text>().text = words;
      o.Add<LangText>();
    });
  }
  // A direct lookup notes a missing key in the same list as a label does.
  LanguageHandler::GetString("Park Here");
  EXPECT_EQ(LanguageTable::Shared().Missing(), (std::vector<std::string>{"Drive Home", "Park Here"}))
      << "a key, a number and a single letter are not missing";
}

TEST_F(LanguageHandlerTest, APanelGivesEveryTextUnderItItsOwnTranslation) {
  Handler();
  RunFrames();
  Database::Instance().SetLang(1);
  Text* shown = nullptr;
  Text* hidden = nullptr;
  ForceCleanToMemory* panel = nullptr;
  SceneObject::Create("Panel", [&](SceneObject& o) {
    shown = &o.AddChild("Shown").Add<Text>();
    shown->text = "Play";
    SceneObject& later = o.AddChild("Later");
    hidden = &later.Add<Text>();
    hidden->text = "OK";
    later.SetActive(false);
    panel = &o.Add<ForceCleanToMemory>();
  });
  EXPECT_EQ(shown->text, "Oyna");
  EXPECT_EQ(panel->texts.size(), 2u) << "hidden texts too";
  // The test put no such component on the label; the panel added it, even though the label is
  // inactive.
  EXPECT_TRUE(hidden->Object().Get<LangText>());
  EXPECT_EQ(hidden->text, "OK") << "a hidden text translates when it is shown";
  Database::Instance().SetLang(2);
  // An explicit update reaches the hidden label as well, which until now still showed its key.
  panel->UpdateAllTexts();
  EXPECT_EQ(shown->text, "Jouer");
  EXPECT_EQ(hidden->text, "D'accord");
}

TEST_F(LanguageHandlerTest, TheScreenCheckFindsEnglishPutUpAfterTheTranslation) {
  Handler();
  RunFrames();
  Database::Instance().SetLang(1);
  Text& translated = Label("Play");
  translated.Object().Add<LangText>().checkForCache = false;
  Text& filledLater = Label("OK");
  filledLater.Object().Add<LangText>();
  Label("Play");  // Shows a key, but without a translation component.
  Text& name = Label("Player306250");
  // Clearing comes after the labels are made, so the list holds what the check itself finds.
  LanguageTable::Shared().ClearMissing();
  filledLater.text = "Drive Home";  // Code wrote English into a translated label.
  LangText::CheckShownTexts();
  EXPECT_EQ(translated.text, "Oyna");
  // The check sorts by cause. A label with the component but a text without a row is missing; a
  // label without the component that shows a key is untranslated. The player name is neither.
  EXPECT_EQ(LanguageTable::Shared().Missing(), std::vector<std::string>{"Drive Home"});
  EXPECT_EQ(LanguageTable::Shared().Untranslated(), std::vector<std::string>{"Play"})
      << "a label without a translation that shows a key";
  EXPECT_EQ(name.text, "Player306250");
}

class DilTest : public LanguageHandlerTest {
 protected:
  Dil& Older(std::string table) {
    Dil* made = nullptr;
    SceneObject::Create("Dil", [&](SceneObject& o) {
      made = &o.Add<Dil>();
      made->csvFile = std::move(table);
    });
    return *made;
  }
};

TEST_F(DilTest, ThePhraseIsReplacedBeforeTheWordInsideItAndTheFontScalesBothWays) {
  Database::Instance().SetLang(1);
  Text& phrase = Label("Press Start Game now");
  Text& word = Label("Game over");
  Text& other = Label("Nothing here");
  // Going to Turkish, 25 times 0.9 is 22.5 and becomes 22. Going back, 22 divided by 0.9 is 24.4
  // and becomes 24, so a round trip does not restore the size.
  phrase.fontSize = 25;
  // The short "Game" row comes first on purpose. Taken in table order it would give "Press Start
  // Oyun now", and the longer phrase would no longer be found. The mixed line ends and the empty
  // line must be tolerated too.
  Dil& dil = Older("font_size@90\r\nGame@Oyun\n\nStart Game@Oyunu Baslat\n");
  RunFrames();
  EXPECT_EQ(phrase.text, "Press Oyunu Baslat now") << "one row a text, the longest first";
  EXPECT_EQ(word.text, "Oyun over");
  EXPECT_EQ(other.text, "Nothing here");
  EXPECT_EQ(phrase.fontSize, 22) << "25 at 90 percent, truncated";
  EXPECT_TRUE(dil.translated);
  dil.SetLang(0);
  EXPECT_EQ(phrase.text, "Press Start Game now");
  EXPECT_EQ(phrase.fontSize, 24) << "22 back at 90 percent, truncated again";
  EXPECT_FALSE(dil.translated) << "English rewrites nothing";
  EXPECT_EQ(Database::Instance().Lang(), 0);
  ASSERT_TRUE(dil.FindTranslations("Game"));
  EXPECT_EQ(dil.FindTranslations("Game")->at(1), "Oyun");
  // The lookup heeds case.
  EXPECT_FALSE(dil.FindTranslations("game"));
}

TEST_F(DilTest, ARowOfAnotherWidthStopsTheTable) {
  Dil& dil = Older("Game@Oyun\nStart@Basla@Extra\n");
  EXPECT_THROW(dil.ProcessCSV(), std::runtime_error);
  // The first row is sound, yet nothing of it is kept once a later row has three cells instead of
  // two.
  EXPECT_TRUE(dil.diction.empty());
}

}  // namespace
}  // namespace zt
