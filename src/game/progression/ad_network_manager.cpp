#include "game/progression/ad_network_manager.h"

#include "game/online/net/relay_client.h"
#include "platform/realtime/realtime_client.h"

#include "engine/base/log.h"
#include "platform/device/rewarded_video.h"

namespace zt {

void AdNetworkManager::OnWake() {
  RewardedVideo::Initialize(kAppKey, kRewardedUnit);
  RewardedVideo::clicked.Add(this, &AdNetworkManager::RewardedVideoAdClickedEvent);
  RewardedVideo::closed.Add(this, &AdNetworkManager::RewardedVideoAdClosedEvent);
  RewardedVideo::availabilityChanged.Add(this, &AdNetworkManager::RewardedVideoAvailabilityChangedEvent);
  RewardedVideo::started.Add(this, &AdNetworkManager::RewardedVideoAdStartedEvent);
  RewardedVideo::ended.Add(this, &AdNetworkManager::RewardedVideoAdEndedEvent);
  RewardedVideo::rewarded.Add(this, &AdNetworkManager::RewardedVideoAdRewardedEvent);
  RewardedVideo::showFailed.Add(this, &AdNetworkManager::RewardedVideoAdShowFailedEvent);
  LoadRewarded();
  // A video loaded before this adapter was made reports no change: start from what the service holds.
  isAdReady = RewardedVideo::IsAvailable();
}

bool AdNetworkManager::Available() {
  Instance();
  return RewardedVideo::IsAvailable();
}

void AdNetworkManager::KeepRoomDuringVideo() {
  // A video takes the game to the background; the room must survive it.
  if (!RelayClient::Exists()) return;
  tempTime = static_cast<float>(RelayClient::Client().DisconnectTimeout());
  RelayClient::Client().SetDisconnectTimeout(60);
}

void AdNetworkManager::LoadRewarded() {
  if (!RewardedVideo::IsAvailable()) RewardedVideo::Load();
}

// A plain show hands its reward to the shared event, even after a delegate show that was closed or failed.
void AdNetworkManager::ShowAd() {
  newReward = false;
  KeepRoomDuringVideo();
  RewardedVideo::Show();
}

void AdNetworkManager::ShowAdWithDelegate(Reward func) {
  KeepRoomDuringVideo();
  myReward = std::move(func);
  newReward = true;
  RewardedVideo::Show();
}

void AdNetworkManager::GiveReward() {
  if (myReward) myReward();
  newReward = true;
}

void AdNetworkManager::RewardedVideoAvailabilityChangedEvent(bool available) {
  isAdReady = available;
  LoadRewarded();
}

void AdNetworkManager::RewardedVideoAdRewardedEvent() {
  if (RelayClient::Exists() && tempTime > 0) RelayClient::Client().SetDisconnectTimeout(tempTime);
  const bool owed = newReward;
  newReward = false;
  if (owed) {
    if (myReward) myReward();
  } else {
    giveVideoReward.Raise();
  }
}

void AdNetworkManager::RewardedVideoAdShowFailedEvent(const std::string& error) {
  Log::Info("REWARD VIDEO FAILED! {}", error);
  Log::Info("REWARD VIDEO FAILED! ERROR CODE --> {}", 0);
}

void AdNetworkManager::OnApplicationPause(bool paused) { RewardedVideo::OnApplicationPause(paused); }

}  // namespace zt
