/*
 * Drives AdNetworkManager with a presenter that only stores the video's completion callback, so a
 * test decides when and how a video ends. A finished video should run the callback given to
 * ShowAdWithDelegate or, after a plain ShowAd, the shared giveVideoReward event, whose raises are
 * counted in `events`.
 */
#include "game/progression/ad_network_manager.h"

#include "platform/device/rewarded_video.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class AdNetworkManagerTest : public EngineTest {
 protected:
  AdNetworkManagerTest() {
    RewardedVideo::SetPresenter([this](auto done) { finish = std::move(done); });
    AdNetworkManager::giveVideoReward.Add(this, [this] { ++events; });
  }
  /// Shows, then ends the video as `outcome`.
  void End(RewardedVideo::Outcome outcome) {
    ASSERT_TRUE(finish);
    // The member is emptied before the call, so a later show must supply a new callback or the
    // assertion above fails; otherwise a stale one could be run again.
    std::exchange(finish, nullptr)(outcome);
    AdNetworkManager::Instance().LoadRewarded();
  }
  std::function<void(RewardedVideo::Outcome)> finish;
  int events = 0;
};

TEST_F(AdNetworkManagerTest, RewardsGoToTheirCallbackOrToTheSharedEvent) {
  AdNetworkManager& ads = AdNetworkManager::Instance();
  EXPECT_TRUE(AdNetworkManager::Available()) << "a video is loaded at start";
  EXPECT_EQ(ads.tempTime, 0);
  int first = 0, second = 0;
  ads.ShowAdWithDelegate([&] { ++first; });
  End(RewardedVideo::Outcome::Finished);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(events, 0);

  ads.ShowAd();
  End(RewardedVideo::Outcome::Finished);
  EXPECT_EQ(first, 1) << "the stored callback does not run again";
  EXPECT_EQ(events, 1);

  // A closed video pays nothing; a plain show after it still goes to the shared event.
  ads.ShowAdWithDelegate([&] { ++second; });
  End(RewardedVideo::Outcome::Closed);
  EXPECT_EQ(second, 0);
  ads.ShowAd();
  End(RewardedVideo::Outcome::Finished);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(events, 2);
}

TEST_F(AdNetworkManagerTest, AFailedShowPaysNothing) {
  AdNetworkManager& ads = AdNetworkManager::Instance();
  int paid = 0;
  // With no presenter the show fails, and then neither the callback nor the shared event may run.
  RewardedVideo::SetPresenter(nullptr);
  ads.ShowAdWithDelegate([&] { ++paid; });
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(events, 0);
}

}  // namespace
}  // namespace zt
