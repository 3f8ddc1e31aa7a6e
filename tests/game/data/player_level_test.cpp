/*
 * Drives PlayerLevel from values stored in Database and reads the outcome from its widgets. One
 * fixture covers level, progress bar and placement counter; the other covers the ranked line with
 * a league table and translations. Values go into Database before the component is created or
 * ReflectUI is called, because that is when it reads them. The last test checks the shipped
 * threshold list without a scene.
 */
#include "game/data/player_level.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/core/language_table.h"
#include "game/data/database.h"
#include "game/social/rank_leauge_infos.h"
#include "game/ui/widgets/lang_text.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PlayerLevelTest : public EngineTest {
 protected:
  // Stores the values first, then builds the component, so the level it works out on creation
  // already reflects them. The widgets and thresholds are assigned inside the Create callback,
  // since tests read the results straight after Make with no further call. The returned reference
  // lives only as long as its scene object.
  PlayerLevel& Make(int xp, int prevLevel) {
    Database::Instance().SetXp(xp);
    Database::Instance().SetPrevLevel(prevLevel);
    PlayerLevel* made = nullptr;
    SceneObject::Create("Level", [&](SceneObject& o) {
      made = &o.Add<PlayerLevel>();
      made->expList = thresholds;
      made->playerLevelText = o.AddChild("Level").Add<Text>();
      made->playerNextLevel = o.AddChild("Xp").Add<Text>();
      made->progressbar = o.AddChild("Bar").Add<RectTransform>();
      made->unrankedPanel = o.AddChild("Unranked");
      made->matchCount = made->unrankedPanel->Add<Text>();
    });
    return *made;
  }

  // Thresholds 100, 200 and so on up to 19900: 199 of them separate 200 levels.
  std::vector<int> thresholds = [] {
    std::vector<int> list;
    for (int k = 0; k < 199; ++k) list.push_back(100 * (k + 1));
    return list;
  }();
};

TEST_F(PlayerLevelTest, ExperienceToLevelAndTheBar) {
  struct Case {
    int xp;
    int level;
    float bar;
  };
  // The level is one more than the number of thresholds reached, and reaching one exactly counts.
  // With 150, only 100 is passed, so level 2, and half of the way from 100 to 200 fills 150 of the
  // bar's 300. With 200 the level is 3 and the bar starts again at 0. From 19900 on, the level
  // stays 200 with a full bar.
  for (const Case& c : std::vector<Case>{{0, 1, 0}, {150, 2, 150}, {200, 3, 0}, {19900, 200, 300}, {99999, 200, 300}}) {
    PlayerLevel& shown = Make(c.xp, 1);
    EXPECT_EQ(shown.level, c.level) << c.xp;
    EXPECT_EQ(shown.CalculateLevel(c.xp), c.level);
    EXPECT_FLOAT_EQ(shown.progressbar->SizeDelta().x, c.bar) << c.xp;
    EXPECT_EQ(shown.playerLevelText->text, std::to_string(c.level));
    // Removes the object at once, so that one case's component is gone before the next is made.
    shown.Object().DestroyNow();
  }
}

TEST_F(PlayerLevelTest, ThePreviousLevelRisesButAStoredZeroStays) {
  // 650 experience passes six thresholds, so the level is 7. A stored 0 is left alone, 5 rises to
  // 7, and in the last case level 5 does not pull a stored 7 down.
  Make(650, 0);
  EXPECT_EQ(Database::Instance().PrevLevel(), 0);
  Make(650, 5);
  EXPECT_EQ(Database::Instance().PrevLevel(), 7);
  Make(450, 7);
  EXPECT_EQ(Database::Instance().PrevLevel(), 7);
}

TEST_F(PlayerLevelTest, PlacementProgressAndGivenExperience) {
  Database::Instance().SetPlayerRankedMatches(2);
  PlayerLevel& shown = Make(0, 1);
  EXPECT_EQ(shown.matchCount->text, "2/3");
  const int saves = Database::Instance().LocalKayitVersiyon();
  shown.GiveXP();
  EXPECT_EQ(Database::Instance().Xp(), 500);
  // GiveXP saves exactly once, seen as a rise of one in the number.
  EXPECT_EQ(Database::Instance().LocalKayitVersiyon(), saves + 1);
}

// The ranked line: the league of the stored points with the league table's label, colour and icon, the label in
// the player's language even when the league changes under it.
class RankLineTest : public EngineTest {
 protected:
  // The language table is shared by the whole process, so a copy is taken before Load changes it
  // and put back in the destructor.
  RankLineTest() : saved_(LanguageTable::Shared()) {
    LanguageTable::Shared().Load("SILVER LEAGUE@GUMUS LIG\nGOLD LEAGUE@ALTIN LIG\nDIAMOND LEAGUE@ELMAS LIG\n");
    SceneObject::Create("Leagues", [&](SceneObject& o) {
      RankLeaugeInfos& infos = o.Add<RankLeaugeInfos>();
      infos.leauges = DefaultLeaugeTable();
      // A scene's own table wins over the common records.
      infos.leauges[Leauge::Diamond].color = Color::Hex(0x123456);
    });
    SceneObject::Create("Level", [&](SceneObject& o) {
      level_ = &o.Add<PlayerLevel>();
      level_->expList = thresholds_;
      level_->playerLevelText = o.AddChild("Level").Add<Text>();
      level_->playerNextLevel = o.AddChild("Xp").Add<Text>();
      level_->rankedPanel = o.AddChild("Ranked");
      level_->rankScore = level_->rankedPanel->AddChild("Score").Add<Text>();
      SceneObject& label = level_->rankedPanel->AddChild("League");
      level_->rankLabel = label.Add<Text>();
      label.Add<LangText>().checkForCache = false;
      level_->leaugeIcon = level_->rankedPanel->AddChild("Icon").Add<Image>();
      level_->unrankedPanel = o.AddChild("Unranked");
      level_->matchCount = level_->unrankedPanel->Add<Text>();
    });
  }
  ~RankLineTest() override { LanguageTable::Shared() = saved_; }

  PlayerLevel* level_ = nullptr;
  // Equal thresholds will do, since these tests never look at the level.
  std::vector<int> thresholds_ = std::vector<int>(199, 1000);

 private:
  LanguageTable saved_;
};

TEST_F(RankLineTest, ThePlacedPlayerSeesHisLeaguesLabelColourAndIconInHisLanguage) {
  Database& db = Database::Instance();
  // Language 1 selects the text after the @ in the loaded lines.
  db.SetLang(1);
  db.SetPlayerPlacementDone(1);
  const LeaugeTypeData common = DefaultLeaugeTable();
  struct Case {
    int points;
    Leauge league;
    const char* shown;
  };
  // One player climbing: each league's label replaces the last one's, translated anew.
  for (const Case& c : {Case{1999, Leauge::Silver, "GUMUS LIG"}, {2000, Leauge::Gold, "ALTIN LIG"},
                        {3400, Leauge::Diamond, "ELMAS LIG"}}) {
    db.SetRankPoint(c.points);
    level_->ReflectUI();
    EXPECT_TRUE(level_->rankedPanel->ActiveSelf());
    EXPECT_FALSE(level_->unrankedPanel->ActiveSelf());
    EXPECT_EQ(level_->rankScore->text, std::to_string(c.points));
    EXPECT_EQ(level_->rankLabel->text, c.shown) << c.points;
    EXPECT_EQ(level_->leaugeIcon->sprite, common.at(c.league).icon) << c.points;
    EXPECT_EQ(level_->rankLabel->color,
              c.league == Leauge::Diamond ? Color::Hex(0x123456) : common.at(c.league).color) << c.points;
  }
  // Withdrawing the placement swaps the panels back, although the rank points are still stored.
  db.SetPlayerPlacementDone(0);
  db.SetPlayerRankedMatches(1);
  level_->ReflectUI();
  EXPECT_FALSE(level_->rankedPanel->ActiveSelf());
  EXPECT_TRUE(level_->unrankedPanel->ActiveSelf());
  EXPECT_EQ(level_->matchCount->text, "1/3");
}

TEST(PlayerLevelThresholdsTest, NineteenNineRisingThresholds) {
  const std::vector<int>& list = PlayerLevelThresholds();
  ASSERT_EQ(list.size(), 199u);
  // is_sorted lets equal neighbours through; the adjacent_find check rules them out, so the list
  // rises strictly.
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
  EXPECT_EQ(PlayerLevel::LevelOf(list, list.back()), 200);
  EXPECT_EQ(PlayerLevel::LevelOf(list, list.back() - 1), 199);
}

}  // namespace
}  // namespace zt
