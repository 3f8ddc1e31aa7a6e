#pragma once

#include <functional>
#include <string>

#include "engine/base/event.h"
#include "game/core/persistent_singleton.h"

namespace zt {

/// The game's one adapter to the rewarded-video service: keeps a video loaded and hands a watched video's reward
/// to the caller's callback, or to `giveVideoReward` when none is owed.
class AdNetworkManager : public PersistentSingleton<AdNetworkManager> {
 public:
  using Reward = std::function<void()>;

  bool isAdReady = false;
  Reward myReward;
  float tempTime = 0;      ///< The realtime client's background timeout saved by the last show.
  bool newReward = false;  ///< The next reward is owed to `myReward`.

  /// Raised for a reward that no callback is owed (the lose screen's continue).
  static inline Event<> giveVideoReward;

  static constexpr const char* kAppKey = "5f3a91c2e";
  static constexpr const char* kRewardedUnit = "REWARDED_VIDEO";

  /// Shows a video whose reward is raised as `giveVideoReward`.
  void ShowAd();
  /// Shows a video whose reward runs `func`.
  void ShowAdWithDelegate(Reward func);
  void LoadRewarded();
  void GiveReward();
  /// Whether the service can show a video now.
  static bool Available();

  void RewardedVideoAvailabilityChangedEvent(bool available);
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdShowFailedEvent(const std::string& error);
  // The service's other reports change nothing here.
  void RewardedVideoAdClosedEvent() {}
  void RewardedVideoAdClickedEvent() {}
  void RewardedVideoAdStartedEvent() {}
  void RewardedVideoAdEndedEvent() {}

  void OnWake() override;
  void OnApplicationPause(bool paused) override;

 private:
  /// Saves the relay's background timeout in `tempTime` and raises it to 60 s for the video.
  void KeepRoomDuringVideo();
};

}  // namespace zt
