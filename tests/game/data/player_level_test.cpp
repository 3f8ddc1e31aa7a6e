#include "game/data/player_level.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PlayerLevelTest : public EngineTest {
 protected:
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
  for (const Case& c : std::vector<Case>{{0, 1, 0}, {150, 2, 150}, {200, 3, 0}, {19900, 200, 300}, {99999, 200, 300}}) {
    PlayerLevel& shown = Make(c.xp, 1);
    EXPECT_EQ(shown.level, c.level) << c.xp;
    EXPECT_EQ(shown.CalculateLevel(c.xp), c.level);
    EXPECT_FLOAT_EQ(shown.progressbar->SizeDelta().x, c.bar) << c.xp;
    EXPECT_EQ(shown.playerLevelText->text, std::to_string(c.level));
    shown.Object().DestroyNow();
  }
}

TEST_F(PlayerLevelTest, ThePreviousLevelRisesButAStoredZeroStays) {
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
  EXPECT_EQ(Database::Instance().LocalKayitVersiyon(), saves + 1);
}

TEST(PlayerLevelThresholdsTest, NineteenNineRisingThresholds) {
  const std::vector<int>& list = PlayerLevelThresholds();
  ASSERT_EQ(list.size(), 199u);
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
  EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
  EXPECT_EQ(PlayerLevel::LevelOf(list, list.back()), 200);
  EXPECT_EQ(PlayerLevel::LevelOf(list, list.back() - 1), 199);
}

}  // namespace
}  // namespace zt
