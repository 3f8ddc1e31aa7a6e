#include "game/progression/daily_reward.h"

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/login_system.h"
#include "game/core/json_utils.h"
#include "game/core/scene_loader.h"
#include "game/data/database.h"
#include "game/data/external_database.h"
#include "game/progression/ad_network_manager.h"
#include "platform/device/rewarded_video.h"
#include "tests/support/engine_test.h"
#include "tests/support/game_test.h"

namespace zt {
namespace {

/// A streak, a gift list, a panel with the game's day buttons, on a fixed day.
class DailyRewardTest : public ContentTest {
 protected:
  DailyRewardTest() {
    ExternalDatabase::Instance().SetInfosFromServer({});
    SceneObject& root = SceneObject::Create("Menu");
    gifts = root.AddChild("Gifts").Add<HediyeVerici>();
    SceneObject& panelObject = root.AddChild("Panel");
    panelObject.SetActive(false);
    panel = panelObject.Add<DailyRewardsPanel>();
    panel->grid = panelObject.AddChild("Grid");
    streak = root.AddChild("Streak").Add<DailyReward>();
    streak->AvailableGift.Add(this, [this] { ++offered; });
    RunFrames(1);  // the streak starts on the game's date; these tests pick their own
    Database::Instance().SetDailyRewardCounter({});
    DailyReward::now = DateTime::FromDate(2026, 12, 28, 15);
    today = DailyReward::TodayNumber();
    DailyReward::resetBackupSent.Add(this, [this](const DailyRewardResetBackupRequest& r) { backups.push_back(r); });
  }

  void Evaluate(const std::vector<int>& claimed) {
    offered = 0;
    DailyReward::onUserConnect.Raise(claimed);
  }

  std::vector<DailyRewardButStatus> Looks(int count) const {
    std::vector<DailyRewardButStatus> looks;
    for (int i = 0; i < count; ++i) looks.push_back(panel->dailyButtons.at(i)->dailyRewardButStatus);
    return looks;
  }

  Ref<HediyeVerici> gifts;
  Ref<DailyRewardsPanel> panel;
  Ref<DailyReward> streak;
  int today = 0;
  int offered = 0;
  std::vector<DailyRewardResetBackupRequest> backups;
};

using S = DailyRewardButStatus;

TEST_F(DailyRewardTest, TheStreakPicksTodaysDay) {
  struct Case {
    std::vector<int> claimedBack;  ///< Days before today.
    int day;                       ///< 1-based number offered.
  };
  for (const Case& c : {Case{{}, 1}, Case{{2, 1}, 3}, Case{{5, 3, 2, 1}, 4}, Case{{3, 2}, 1}}) {
    std::vector<int> claimed;
    for (int back : c.claimedBack) claimed.push_back(today - back);
    Database::Instance().SetDailyRewardCounter(claimed);
    Evaluate(claimed);
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(DailyReward::artArdaGirilenGunAdedi, c.day);
    std::vector<S> expected(5, S::Closed);
    for (int i = 0; i < c.day - 1; ++i) expected[i] = S::Opened;
    expected[c.day - 1] = S::Openable;
    EXPECT_EQ(Looks(5), expected) << "day " << c.day;
  }
  EXPECT_TRUE(backups.empty()) << "a broken streak of two days sends no backup";

  // Today already claimed: nothing is offered.
  Evaluate({today - 1, today});
  EXPECT_EQ(offered, 0);
}

TEST_F(DailyRewardTest, ABrokenLongStreakIsBackedUpAndCleared) {
  const std::vector<int> old = {today - 6, today - 5, today - 4, today - 3};
  Database::Instance().SetDailyRewardCounter(old);
  Evaluate(old);
  // No backend here: the backup waits for one rather than being lost.
  EXPECT_TRUE(backups.empty());
  ASSERT_TRUE(DailyReward::pendingBackup.has_value());
  EXPECT_EQ(DailyReward::pendingBackup->claimedDays, old);
  EXPECT_EQ(DailyReward::pendingBackup->todayNumber, today);
  DailyReward::pendingBackup.reset();
  EXPECT_TRUE(Database::Instance().DailyRewardCounter().empty());
  EXPECT_EQ(DailyReward::artArdaGirilenGunAdedi, 1);

  // Thirty days in a row: the next day offers nothing.
  std::vector<int> full;
  for (int back = 30; back >= 1; --back) full.push_back(today - back);
  Evaluate(full);
  EXPECT_EQ(DailyReward::artArdaGirilenGunAdedi, 31);
  EXPECT_EQ(offered, 0);
}

TEST_F(DailyRewardTest, ADayPaysOnceAndAVideoDoublesItOnce) {
  const int cash = Database::Instance().Cash();
  panel->Object().SetActive(true);  // evaluates with the local list: day 1, 1000 cash
  ASSERT_TRUE(panel->lastOpenable);
  Ref<DailyRewardButton> day1 = panel->lastOpenable;
  panel->Claim(false);
  EXPECT_EQ(Database::Instance().Cash(), cash + 1000);
  EXPECT_FALSE(panel->Object().ActiveSelf());

  // The button claimed again, the panel shown again and its timer run out: no second payment or duplicate day.
  day1->Claim(false);
  panel->Object().SetActive(true);
  RunSeconds(11);
  EXPECT_EQ(Database::Instance().Cash(), cash + 1000);
  EXPECT_EQ(Database::Instance().DailyRewardCounter(), std::vector<int>{today});

  // A video that finishes after the claim adds its one bonus, and only one.
  day1->Claim(true);
  day1->Claim(true);
  EXPECT_EQ(Database::Instance().Cash(), cash + 2000);
  EXPECT_EQ(Database::Instance().DailyRewardCounter(), std::vector<int>{today});
}

TEST_F(DailyRewardTest, TheOpenPanelClaimsByItselfWithoutTheBonus) {
  const int cash = Database::Instance().Cash();
  panel->Object().SetActive(true);
  RunSeconds(9);
  EXPECT_EQ(Database::Instance().Cash(), cash);
  RunSeconds(2);
  EXPECT_EQ(Database::Instance().Cash(), cash + 1000);
  EXPECT_FALSE(panel->Object().ActiveSelf());
}

TEST_F(DailyRewardTest, AWatchedVideoClaimsDoubleAndAClosedOneNothing) {
  const int cash = Database::Instance().Cash();
  std::function<void(RewardedVideo::Outcome)> finish;
  RewardedVideo::SetPresenter([&](auto done) { finish = std::move(done); });
  panel->Object().SetActive(true);
  RunFrames(2);
  panel->AdsButton();
  ASSERT_TRUE(finish);
  std::exchange(finish, nullptr)(RewardedVideo::Outcome::Closed);
  EXPECT_EQ(Database::Instance().Cash(), cash);
  RunFrames(2);
  panel->AdsButton();
  ASSERT_TRUE(finish);
  std::exchange(finish, nullptr)(RewardedVideo::Outcome::Finished);
  EXPECT_EQ(Database::Instance().Cash(), cash + 2000);
}

TEST_F(DailyRewardTest, ADayShowsWhatItPaysWhenTheBackendsListArrivesLater) {
  panel->Object().SetActive(true);  // built with the list in force before the login data: day 1 shows 1,000
  ASSERT_TRUE(panel->lastOpenable);
  ASSERT_TRUE(panel->lastOpenable->giftText);
  EXPECT_EQ(panel->lastOpenable->giftText->text, "1,000");
  panel->Object().SetActive(false);

  // The login data bring the backend's list, whose first day pays 250.
  std::vector<std::optional<Hediye>> backendList(30, Hediye{.type = GiftTypee::gold, .Gold = 3});
  backendList[0] = Hediye{.type = GiftTypee::money, .Money = 250};
  ExternalDatabase::Instance().SetInfosFromServer({{"daily_rewards_with_nitro", Utils::ToJson(backendList)}});
  const int cash = Database::Instance().Cash();
  Evaluate(Database::Instance().DailyRewardCounter());
  ASSERT_TRUE(panel->lastOpenable);
  EXPECT_EQ(panel->lastOpenable->giftText->text, "250");
  panel->Object().SetActive(true);
  panel->Claim(false);
  EXPECT_EQ(Database::Instance().Cash(), cash + 250);
}

// The streak is first looked at before the backend is reached; the backup of a broken one still arrives there once
// the player is signed in.
class DailyRewardBackupTest : public GameTest {};

TEST_F(DailyRewardBackupTest, ABrokenStreakFoundBeforeTheConnectionReachesTheBackend) {
  const int today = static_cast<int>(Clock::UtcNow().ticks / (TimeSpan::kTicksPerSecond * 86400LL));
  const std::vector<int> old = {today - 9, today - 8, today - 7, today - 6};
  Database::Instance().SetDailyRewardCounter(old);
  bool stored = false;
  std::string lost;
  const int listener = Log::AddListener([&](LogLevel, std::string_view line) {
    if (line.find("Emit Callback DAILY_REWARDS_RESET") != std::string_view::npos &&
        line.find("\"status\":1") != std::string_view::npos) {
      stored = true;
    }
    if (line.find("Socket is not Available") != std::string_view::npos) lost += std::string(line) + "\n";
  });
  struct Unlisten {
    int id;
    ~Unlisten() { Log::RemoveListener(id); }
  } unlisten{listener};
  SceneLoaderUtils::LoadThroughLoadingScreen("0-ASIL MENU");
  ASSERT_TRUE(RunUntil([] { return Scenes::Active().Name() == "0-ASIL MENU" && LoginSystem::Instance(); }, 60));
  Ref<LoginSystem> login = LoginSystem::Instance();
  ASSERT_TRUE(RunUntil([&] { return login->loginPanel && login->loginPanel->ActiveSelf(); }, 20));
  EXPECT_TRUE(DailyReward::pendingBackup.has_value()) << "the menu found the broken streak before signing in";
  login->GuestLogin();
  EXPECT_TRUE(RunUntil([&] { return stored; }, 120));
  EXPECT_EQ(lost, "") << "an emit found no connection";
  EXPECT_FALSE(DailyReward::pendingBackup.has_value());
}

}  // namespace
}  // namespace zt
