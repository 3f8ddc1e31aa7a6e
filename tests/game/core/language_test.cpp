#include "engine/prefs/prefs.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(LanguageTableTest, RowsKeysAndLineEnds) {
  LanguageTable table;
  table.Load("Play@Oyna@Jouer\r\nPlay@Twice@Deux\nGarage@Garaj@Garage");
  EXPECT_EQ(table.RowCount(), 3u) << "Play, the empty key between \\r and \\n, Garage";
  EXPECT_EQ(table.Translate("Play", Language::Turkish), "Oyna") << "a repeated key keeps its first row";
  EXPECT_EQ(table.Translate("Play", Language::English), "Play");
  EXPECT_EQ(table.Translate("Unknown", Language::French), "Unknown");
  EXPECT_EQ(table.Translate("Garage", Language::German), "Garage") << "a row without that cell";
  EXPECT_EQ(LanguageTable::CheckCellCounts("a@b@c\nd@e\n"), (std::vector<std::pair<int, int>>{{2, 2}, {3, 1}}));
  EXPECT_EQ(LanguageTable::FromDeviceCode("tr"), Language::Turkish);
  EXPECT_EQ(LanguageTable::FromDeviceCode("it"), Language::Italian);
  EXPECT_EQ(LanguageTable::FromDeviceCode("en"), Language::English);
  EXPECT_EQ(LanguageTable::FromDeviceCode(""), Language::English);
}

TEST(LanguageTableTest, TheShippedTableHasEveryLanguageInEveryRow) {
  const std::string_view table = EmbeddedFile("languages.csv");
  for (const auto& [line, cells] : LanguageTable::CheckCellCounts(table)) {
    EXPECT_TRUE(line == static_cast<int>(Split(table, '\n').size()) && cells == 1)
        << "line " << line << " has " << cells << " cells";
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
      made->LanguageDataText = "Play@Oyna@Jouer\nOK@Tamam@D'accord\n7@yedi@sept";
    });
    return *made;
  }
};

TEST_F(LanguageHandlerTest, TheStartRewritesTheTextsThatAreKeys) {
  Database::Instance().SetLang(1);
  Text& play = Label("Play");
  Text& number = Label("7");
  Text& spaced = Label("Play ");
  LanguageHandler& handler = Handler();
  RunFrames();
  EXPECT_EQ(play.text, "Oyna");
  EXPECT_EQ(number.text, "7") << "texts without a letter are left alone";
  EXPECT_EQ(spaced.text, "Play ");
  handler.ChangeLanguage(Language::French);
  EXPECT_EQ(play.text, "Jouer") << "rewritten by its key, not its content";
  EXPECT_EQ(Database::Instance().Lang(), 2);
  EXPECT_EQ(LanguageHandler::GetString("OK"), "D'accord");
}

TEST_F(LanguageHandlerTest, TheDeviceLanguageIsTakenOnlyOnTheFirstStart) {
  setenv("LANG", "tr_TR.UTF-8", 1);
  LanguageDetection* detection = nullptr;
  SceneObject::Create("Detect", [&](SceneObject& o) { detection = &o.Add<LanguageDetection>(); });
  RunFrames();
  EXPECT_EQ(Database::Instance().Lang(), 1);
  Database::Instance().SetLang(3);
  SceneObject::Create("Again", [&](SceneObject& o) { o.Add<LanguageDetection>(); });
  RunFrames();
  EXPECT_EQ(Database::Instance().Lang(), 3);
  unsetenv("LANG");
}

}  // namespace
}  // namespace zt
