/*
 * Checks what the win and lose screens do with a rewarded video that finishes or is closed early.
 * The fixture's presenter shows nothing and keeps the callback, so a video stays open until the
 * test calls End with an outcome.
 */
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/lose_screen.h"
#include "game/levels/win_screen.h"
#include "game/progression/ad_network_manager.h"
#include "platform/device/rewarded_video.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// The level screens' videos, on a stand-in video that the test ends.
class VideoRewardsTest : public EngineTest {
 protected:
  VideoRewardsTest() {
    RewardedVideo::SetPresenter([this](auto done) { finish = std::move(done); });
    AdNetworkManager::Instance();
  }
  void End(RewardedVideo::Outcome outcome) {
    ASSERT_TRUE(finish);
    // The callback is taken out before it runs, so one video ends once, and a new video started
    // from inside the callback keeps its own.
    std::exchange(finish, nullptr)(outcome);
  }
  std::function<void(RewardedVideo::Outcome)> finish;
};

TEST_F(VideoRewardsTest, TheWinScreenOffersAVideoThatPaysTheLevelAgainOnce) {
  SceneObject& root = SceneObject::Create("Win");
  // The object stays inactive until its fields are set, so the screen first becomes active with
  // its reward, box and texts in place.
  root.SetActive(false);
  WinScreen& win = root.Add<WinScreen>();
  win.currentLevelReward = 1200;
  win.adBox = root.AddChild("AdBox");
  win.adBox->SetActive(false);
  win.adBoxReward = root.AddChild("Offer").Add<Text>();
  win.totalGain = root.AddChild("Total").Add<Text>();
  root.SetActive(true);
  // The offer names the total after the video, twice 1200, while the video itself pays just the
  // second 1200.
  EXPECT_EQ(win.adBoxReward->text, "2,400") << "amounts read as prices do";
  RunSeconds(1.2f);
  ASSERT_TRUE(win.adBox->ActiveSelf()) << "offered once a video is ready";
  const int cash = Database::Instance().Cash();
  win.WatchAd();
  End(RewardedVideo::Outcome::Finished);
  RunSeconds(1.5f);
  EXPECT_EQ(Database::Instance().Cash(), cash + 1200);
  EXPECT_EQ(win.totalGain->text, "2,400");
  EXPECT_FALSE(win.adBox) << "the offer is gone";
}

TEST_F(VideoRewardsTest, TheLoseScreenContinuesOnlyAfterAWatchedVideo) {
  OrvanePrefs::SetString("levelHeader", "pa");
  SceneObject& root = SceneObject::Create("Lose");
  root.SetActive(false);
  LoseScreen& lose = root.Add<LoseScreen>();
  SceneObject& buttonObject = root.AddChild("Video");
  lose.adButton = buttonObject.Add<Button>();
  // The button starts disabled, so finding it enabled later shows that the screen did it once a
  // video was ready.
  lose.adButton->interactable = false;
  root.SetActive(true);
  RunSeconds(1.6f);
  EXPECT_TRUE(AdNetworkManager::Instance().isAdReady);
  EXPECT_TRUE(lose.adButton->interactable);

  // A closed video after a closed delegate show: neither continues, nor pays the stale callback.
  int stale = 0;
  AdNetworkManager::Instance().ShowAdWithDelegate([&] { ++stale; });
  End(RewardedVideo::Outcome::Closed);
  RunFrames(1);
  lose.WatchAd();
  End(RewardedVideo::Outcome::Closed);
  EXPECT_TRUE(root.ActiveSelf());
  lose.WatchAd();
  End(RewardedVideo::Outcome::Finished);
  EXPECT_FALSE(root.ActiveSelf()) << "the level goes on";
  // The finished video belonged to the lose screen, so the callback of the earlier closed show
  // must not run with it.
  EXPECT_EQ(stale, 0);
}

}  // namespace
}  // namespace zt
