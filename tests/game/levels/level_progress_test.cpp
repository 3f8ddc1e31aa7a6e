/*
 * Checks the rules that turn a won level into progress: completion percentages and their text, the
 * lookup of families by header, the reward tables and the opening of the next level. Progress is a
 * list of five strings, one for each family, holding the highest open level, so 3 means that two
 * levels are won. The unlock tests put that list and the level just played into the database and
 * the preferences, run the unlock once and read the result back from the same stores.
 */
#include "game/core/language_handler.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_catalogue.h"
#include "game/levels/level_unlock.h"
#include "game/levels/offline_levels_reward_infos.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(LevelCatalogue, CompletionCountsTheWonLevelsRoundsHalvesToEvenAndStopsAtAHundred) {
  struct Case {
    int value, total, percent;
  };
  // A new player's entries hold 1 in every family: nothing is won yet.
  const Case cases[] = {{1, 10, 0},   {1, 7, 0},     {1, 25, 0},    {1, 30, 0}, {0, 10, 0}, {2, 7, 14},
                        {10, 10, 90}, {11, 10, 100}, {12, 10, 100}, {2, 8, 12}, {4, 8, 38}};
  // The share is (value - 1) / total, held between 0 and 100. 2 of 8 is 12.5 and gives 12, 4 of 8
  // is 37.5 and gives 38, and 12 of 10 would be 110 but stops at 100.
  for (const Case& c : cases) EXPECT_EQ(CompletionPercentage(c.value, c.total), c.percent) << c.value << "/" << c.total;
  const std::pair<Language, const char*> written[] = {
      {Language::English, "10%"}, {Language::Turkish, "%10"}, {Language::French, "10 %"}, {Language::Japanese, "10%"}};
  for (const auto& [language, text] : written) {
    LanguageHandler::SetCurrentLanguage(language);
    EXPECT_EQ(CompletionText(2, 10), text);
  }
  // The language is shared by the whole process, so it is set back for the tests that follow.
  LanguageHandler::SetCurrentLanguage(Language::English);
}

TEST(LevelCatalogue, HeadersFindTheirFamilies) {
  EXPECT_EQ(FamilyOfHeader("cid"), FamilyOfHeader("rl"));
  EXPECT_EQ(FamilyOfHeader("cn")->entry, 4);
  EXPECT_EQ(FamilyOfHeader("ERROR"), nullptr);
  // Text that is no number and an index past the end both read as 0.
  EXPECT_EQ(ProgressValue({"1", "x"}, 1), 0);
  EXPECT_EQ(ProgressValue({"1"}, 3), 0);
}

TEST(LevelRewards, TablesPayWhatEachLevelIsWorth) {
  const std::pair<const char*, int> cash[] = {
      {"pa1", 1500},  {"pa10", 8000}, {"pa11", 4000}, {"ta17", 3500}, {"ta18", 3600},  {"ta32", 5000}, {"ta33", 5050},
      {"ta50", 8000}, {"cd16", 4800}, {"cn25", 5850}, {"cn30", 5850}, {"rl10", 10000}, {"td1", 3000},  {"td10", 4200}};
  for (const auto& [id, price] : cash) EXPECT_EQ(OfflineLevelsRewardInfos::CashReward(id), price) << id;
  EXPECT_EQ(OfflineLevelsRewardInfos::OfflrdsineLevelRewards().size(), 145u);
  // Ids must match exactly: pa1 has a reward, PA1 has none.
  EXPECT_FALSE(OfflineLevelsRewardInfos::CashReward("cnst1"));
  EXPECT_FALSE(OfflineLevelsRewardInfos::CashReward("PA1"));
  EXPECT_FALSE(OfflineLevelsRewardInfos::CashReward("td11"));
  EXPECT_EQ(OfflineLevelsRewardInfos::ParkingExperience("pa1"), 80);
  EXPECT_EQ(OfflineLevelsRewardInfos::ParkingExperience("pa22"), 290);
  // Experience does not keep growing with the level number: after 290 for pa22 it is back at the
  // 80 of pa1.
  EXPECT_EQ(OfflineLevelsRewardInfos::ParkingExperience("pa23"), 80);
  EXPECT_EQ(OfflineLevelsRewardInfos::ParkingExperience("pa31"), 80);
}

class LevelUnlockTest : public EngineTest {
 protected:
  // The unlock reads its input from these stores, so they are filled before Run.
  LevelUnlock Win(std::vector<std::string> progress, std::string header, int level) {
    Database::Instance().SetOpenLevels(progress);
    OrvanePrefs::SetString("levelHeader", header);
    OrvanePrefs::SetString("levelCount", std::to_string(level));
    LevelUnlock unlock;
    unlock.Run();
    return unlock;
  }
};

TEST_F(LevelUnlockTest, WinningTheHighestLevelOpensTheNextAndFinishedFamiliesOpenTheirSuccessor) {
  struct Case {
    std::vector<std::string> before;
    const char* header;
    int level;
    std::vector<std::string> after;
    const char* next;
    const char* scene;
  };
  const Case cases[] = {
      {{"3", "1", "1", "1", "1"}, "pa", 3, {"4", "1", "1", "1", "1"}, "pa4", "BigCityMeshCombine"},
      {{"5", "1", "1", "1", "1"}, "pa", 3, {"5", "1", "1", "1", "1"}, "pa4", "BigCityMeshCombine"},
      {{"10", "0", "1", "1", "1"}, "pa", 10, {"11", "1", "1", "1", "1"}, "pa11", "0-ASIL MENU"},
      {{"10", "4", "1", "1", "1"}, "pa", 10, {"11", "4", "1", "1", "1"}, "pa11", "0-ASIL MENU"},
      {{"9", "1", "1", "1", "1"}, "pa", 9, {"10", "1", "1", "1", "1"}, "pa10", "BigCityMeshCombine"},
      {{"1", "1", "0", "25", "1"}, "cd", 25, {"1", "1", "1", "26", "1"}, "cd26", "0-ASIL MENU"},
      {{"1", "1", "7", "1", "1"}, "rl", 7, {"1", "1", "8", "1", "1"}, "rl8", "0-ASIL MENU"},
  };
  for (const Case& c : cases) {
    const LevelUnlock unlock = Win(c.before, c.header, c.level);
    EXPECT_EQ(Database::Instance().OpenLevels(), c.after) << c.header << c.level;
    EXPECT_EQ(OrvanePrefs::GetString("loadingLevel"), c.next);
    // The level count moves on even when an old level is replayed: winning 3 with 5 open stores 4
    // and leaves the progress at 5.
    EXPECT_EQ(OrvanePrefs::GetString("levelCount"), std::to_string(c.level + 1));
    EXPECT_EQ(unlock.NextScene(), c.scene) << c.header << c.level;
  }
}

}  // namespace
}  // namespace zt
