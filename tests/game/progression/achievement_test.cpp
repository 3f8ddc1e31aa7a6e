/*
 * Exercises rank thresholds, the top bar's number format and counting animation, the career
 * percentage, achievements and promo videos. The fixtures build scene objects by hand and step
 * time with RunFrames or RunSeconds. The achievement tests go through one manager, which is fed by
 * direct updates, by balance changes in Database and by level start, fail and complete calls, and
 * which passes values on to the Achievements service. Database, the link opener and the signed-in
 * flag are shared state, so the order of steps within a test matters.
 */
#include "engine/audio/audio_clip.h"
#include "game/progression/achievement_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/servis_kontrol.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/cash_gold_slider.h"
#include "game/progression/reputation.h"
#include "game/progression/video_odul.h"
#include "platform/device/achievements.h"
#include "platform/device/device.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

TEST(ReputationRanks, AreChosenByTheirMinimaStrictly) {
  // A rank's minimum has to be exceeded, not just reached: 1000 points are still Rookie and 1001
  // make a Driver, 2500 stay Driver and 2501 make a MasterDriver. Points below zero fall to the
  // lowest rank.
  const std::vector<std::pair<int, ZTReputationType>> cases = {
      {-5, ZTReputationType::Rookie},         {999, ZTReputationType::Rookie},
      {1000, ZTReputationType::Rookie},       {1001, ZTReputationType::Driver},
      {2500, ZTReputationType::Driver},       {2501, ZTReputationType::MasterDriver},
      {5001, ZTReputationType::DriftCreator}, {10000, ZTReputationType::DriftCreator},
      {10001, ZTReputationType::Boss},        {250000, ZTReputationType::Boss}};
  for (const auto& [points, rank] : cases)
    EXPECT_EQ(ZTReputationInfo::GetReputationInfo(points).reputationType, rank) << points;
}

TEST(TopBarNumbers, AreGroupedInThreesWithAtLeastTwoDigits) {
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "00"}, {5, "05"}, {42, "42"}, {1234, "1,234"}, {1000000, "1,000,000"}, {152000.4, "152,000"}};
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(TopBarNumber(value), text);
    EXPECT_EQ(ReadTopBarNumber(text), std::round(value));
  }
}

class TopBarTest : public EngineTest {};

TEST_F(TopBarTest, CountersRunToTheBalanceOnlyWhileTheSwitchIsOn) {
  SceneObject& bar = SceneObject::Create("TopBar");
  CashGoldSlider& slider = bar.Add<CashGoldSlider>();
  Ref<Text> text = bar.AddChild("Cash").Add<Text>();
  SliderTextCounter& cash = text->Object().Add<SliderTextCounter>();
  cash.numberText = text;
  slider.cash = cash;
  AudioSource& sound = text->Object().AddChild("Sound").Add<AudioSource>();
  sound.SetClip(MakeAsset<AudioClip>("ticks", 0.5f, [](std::span<float>) {}));
  // The clip is only half a second long, so without looping it would end by itself before the
  // check at 0.7 s, and the test could not tell a running count from a finished one.
  sound.loop = true;
  cash.CashIncreaseSound = sound;
  Database::Instance().SetCash(2000);
  text->text = "2,000";

  CashGoldSlider::ChangeIsAnim(false);
  Database::Instance().SetCash(152000);
  slider.UpdateCashGold();
  RunSeconds(2);
  EXPECT_EQ(text->text, "2,000") << "the switch off keeps what shows";

  EXPECT_FALSE(sound.IsPlaying());

  CashGoldSlider::ChangeIsAnim(true);
  // A count of about 1.43 s is near its middle after 0.7 s, so the text must lie strictly between
  // both balances; one more second takes it past the end.
  RunSeconds(0.7f);
  const double halfway = ReadTopBarNumber(text->text);
  EXPECT_GT(halfway, 2000);
  EXPECT_LT(halfway, 152000);
  EXPECT_TRUE(sound.IsPlaying()) << "the count is heard";
  RunSeconds(1);
  EXPECT_EQ(text->text, "152,000") << "a count lasts about 1.43 s whatever the amount";
  EXPECT_FALSE(sound.IsPlaying()) << "and falls silent when it ends";
}

TEST_F(TopBarTest, TheCareerBarIsAShareOf140) {
  CareerSlider& career = SceneObject::Create("Career").Add<CareerSlider>();
  // The entries add up to 4, and 4 of 140 is 2.86 percent, which comes out as 3. The second set
  // adds up to 156, more than the whole, and is held at 100.
  Database::Instance().SetOpenLevels({"1", "1", "0", "1", "1"});
  EXPECT_EQ(career.CalculatePercentage(), 3);
  Database::Instance().SetOpenLevels({"11", "11", "8", "26", "100"});
  EXPECT_EQ(career.CalculatePercentage(), 100);
}

/// A manager with a few achievements, the service knowing them and signed in.
class AchievementTest : public EngineTest {
 protected:
  AchievementTest() {
    ServisKontrol::IsAuthenticated = true;
    std::vector<AchievementDescription> described;
    AchievementManager& made = SceneObject::Create("AchievementManager").Add<AchievementManager>();
    for (const char* name : {"Welcome", "CompleteNormalMaps", "Own5Car", "Cash200k", "WatchAllVideos",
                             "FinishWithoutCrash", "UnlockAllAchievements"}) {
      Achievement achievement;
      achievement.Name = name;
      achievement.GooglePlayId = std::string("id_") + name;
      made.Achievements.push_back(achievement);
      described.push_back({achievement.GooglePlayId, name, ""});
    }
    Achievements::Define(described);
    manager = made;
    RunFrames(1);
  }
  // The signed-in flag is static and would otherwise stay set for tests that run later in the same
  // process.
  ~AchievementTest() override { ServisKontrol::IsAuthenticated = false; }
  static float Reported(const std::string& name) {
    for (const AchievementState& state : Achievements::LoadStates()) {
      if (state.id == "id_" + name) return state.percent;
    }
    // -1 marks an id with no stored state, which keeps it apart from a reported 0 percent.
    return -1;
  }

  Ref<AchievementManager> manager;
};

TEST_F(AchievementTest, ValuesAreWholeClampedAndFrozenOnceComplete) {
  EXPECT_EQ(Reported("Welcome"), 100) << "the first start";
  manager->UpdateValue("Own5Car", 60);
  manager->UpdateValue("Own5Car", 40.7f);
  EXPECT_EQ(manager->Find("Own5Car")->CurrentValue, 40) << "a lower value is taken, as a whole number";
  manager->UpdateValue("Own5Car", 250);
  EXPECT_TRUE(manager->Find("Own5Car")->IsCompleted());
  manager->UpdateValue("Own5Car", 10);
  EXPECT_EQ(manager->Find("Own5Car")->CurrentValue, 100);

  Database& db = Database::Instance();
  // Setting the balance is enough to update the achievement; the test makes no manager call for
  // it. 199999 / 200000 in whole numbers is 0, so the value stays at 0 until the mark is reached
  // and then jumps to 100.
  db.SetCash(199999);
  EXPECT_EQ(manager->Find("Cash200k")->CurrentValue, 0) << "whole-number share below the mark";
  db.SetCash(200000);
  EXPECT_TRUE(manager->Find("Cash200k")->IsCompleted());

  std::vector<std::string> levels;
  for (int i = 1; i <= 18; ++i) levels.push_back("st" + std::to_string(i));
  db.SetLevels(levels);
  manager->OnLevelCompleted();
  EXPECT_EQ(manager->Find("CompleteNormalMaps")->CurrentValue, 0);
  levels.push_back("st19");
  db.SetLevels(levels);
  manager->OnLevelCompleted();
  EXPECT_TRUE(manager->Find("CompleteNormalMaps")->IsCompleted());
}

TEST_F(AchievementTest, TheLastButOneCompletesTheLegend) {
  // Welcome is already complete from the fixture's set-up, so these four leave FinishWithoutCrash
  // as the only other one open. Completing it makes the manager complete UnlockAllAchievements
  // within the same call.
  for (const char* name : {"CompleteNormalMaps", "Own5Car", "Cash200k", "WatchAllVideos"})
    manager->UpdateValue(name, 100);
  EXPECT_FALSE(manager->Find("UnlockAllAchievements")->IsCompleted());
  manager->UpdateValue("FinishWithoutCrash", 100);
  EXPECT_TRUE(manager->Find("UnlockAllAchievements")->IsCompleted());
  EXPECT_EQ(Reported("UnlockAllAchievements"), 100);
}

TEST_F(AchievementTest, ALevelTrackerCreditsACleanWinAndFailsOnACrash) {
  SceneObject& level = SceneObject::Create("Level");
  level.SetActive(false);  // placed as a level's builder places it, then woken
  AchTracker_CarpmadanBitir& clean = level.Add<AchTracker_CarpmadanBitir>();
  clean.AchevementName = "FinishWithoutCrash";
  clean.IncreaseProgressWhenPassed = 20;
  clean.SetEnabled(false);
  level.SetActive(true);
  RunFrames(1);

  manager->OnLevelStarted();
  manager->OnLevelCompleted();
  EXPECT_EQ(manager->Find("FinishWithoutCrash")->CurrentValue, 20);

  manager->OnLevelStarted();
  AchTracker_CarpmadanBitir::Instance()->Failed();
  manager->OnLevelCompleted();
  EXPECT_EQ(manager->Find("FinishWithoutCrash")->CurrentValue, 20) << "a crash fails the level's credit";

  manager->OnLevelStarted();
  EXPECT_TRUE(clean.Enabled()) << "the next level starts clean";
  // A failure holds until the next OnLevelStarted, so the completion that follows it adds nothing
  // and the value stays at the 20 from the first win.
  manager->OnLevelFailed();
  manager->OnLevelCompleted();
  EXPECT_EQ(manager->Find("FinishWithoutCrash")->CurrentValue, 20);
}

TEST_F(AchievementTest, APromoVideoPaysOnceAndReportsTheShareWatched) {
  std::vector<std::string> opened;
  Device::SetLinkOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  SceneObject& menu = SceneObject::Create("Promos");
  auto button = [&](const char* id) {
    SceneObject& row = menu.AddChild(id);
    row.AddChild("Reward");
    VideoOdul& promo = row.Add<VideoOdul>();
    promo.VideoID = id;
    promo.OdulBelirle(1500);
    promo.AltinlBelirle(10);
    return Ref<VideoOdul>(&promo);
  };
  Ref<VideoOdul> first = button("first");
  // Never pressed: it only makes the promo count two, so that watching the first gives 1 / 2, or
  // 50 percent.
  Ref<VideoOdul> second = button("second");
  RunFrames(1);
  Database& db = Database::Instance();
  const int cash = db.Cash(), gold = db.Gold();

  first->VideoOdulu();
  RunSeconds(11);
  EXPECT_EQ(db.Cash(), cash + 1500);
  EXPECT_EQ(db.Gold(), gold + 10);
  EXPECT_FALSE(first->Object().Child(0).ActiveSelf()) << "the reward shows no longer";
  EXPECT_EQ(manager->Find("WatchAllVideos")->CurrentValue, 50);

  first->VideoOdulu();
  first->OdulVer();  // as a level opening would
  RunSeconds(11);
  EXPECT_EQ(db.Cash(), cash + 1500) << "a rewarded video pays nothing more";

  PlayVideoLink& trailer = menu.Add<PlayVideoLink>();
  trailer.openLink();
  RunSeconds(11);
  trailer.openLink();
  RunSeconds(11);
  EXPECT_EQ(db.Cash(), cash + 1500 + 2500);
  EXPECT_EQ(db.Gold(), gold + 10 + 20);
  // Both presses of the first promo and both of the trailer open their link, though the promo's
  // second press pays nothing.
  EXPECT_EQ(opened.size(), 4u);
  // The opener captures the local vector by reference, so it has to be removed before the test
  // returns.
  Device::SetLinkOpener({});
  (void)second;
}

}  // namespace
}  // namespace zt
