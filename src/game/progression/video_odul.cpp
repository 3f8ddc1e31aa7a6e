/*
 * Pays cash and gold for opening a video page, once for each video id. Both components open the
 * link, wait 10 seconds and then pay, with a stored marker deciding whether anything is still
 * owed. They share these markers, and after paying they refresh the buttons and report the
 * rewarded share to the achievements.
 */
#include "game/progression/video_odul.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/search.h"
#include "game/data/database.h"
#include "game/data/orvane_prefs.h"
#include "game/progression/achievement_manager.h"

#include "game/progression/cash_gold_slider.h"
#include "platform/device/device.h"

namespace zt {

bool VideoOdul::Rewarded(const std::string& videoId) { return OrvanePrefs::GetInt(MarkerKey(videoId), 0) == 1; }

void VideoOdul::OnWake() {
  ButunOduller.push_back(*this);
  OdulAlindiMi = Rewarded(VideoID);
}

// Leaving the menu (to open a level) pays a pressed button at once.
void VideoOdul::OnDestroy() {
  // Comes before the list is emptied, because OdulVer ends in ReportShare, which does nothing on
  // an empty list.
  if (basildiMi && !Rewarded(VideoID)) OdulVer();
  ButunOduller.clear();
}

void VideoOdul::VideoOdulu() {
  basildiMi = true;
  Device::OpenLink(PlayVideoLink::kPagePrefix + VideoID);
  CallAfter("OdulVer", 10, [this] { OdulVer(); });
}

// Pays only while the marker is unset, so that a second press or a later level start pays nothing.
void VideoOdul::OdulVer() {
  basildiMi = false;
  if (Rewarded(VideoID)) {
    Guncelle();
    return;
  }
  // Set ahead of Guncelle and ReportShare, which both read the marker again and so count this
  // video.
  OrvanePrefs::SetInt(MarkerKey(VideoID), 1);
  CashGoldSlider::isAnim = false;
  Database& db = Database::Instance();
  db.SetCash(db.Cash() + OdulMiktari);
  db.SetGold(db.Gold() + AltinMiktari);
  db.Save(true);
  Guncelle();
  ReportShare();
}

void VideoOdul::Guncelle() {
  OdulAlindiMi = Rewarded(VideoID);
  if (Object().ChildCount() > 0) Object().Child(0).SetActive(!OdulAlindiMi);
}

void VideoOdul::ReportShare() {
  if (ButunOduller.empty()) return;
  int rewarded = 0;
  for (const Ref<VideoOdul>& button : ButunOduller) rewarded += button && Rewarded(button->VideoID) ? 1 : 0;
  // Rounded up to a whole percentage: 1 of 3 buttons gives 34, and 3 of 3 gives 100.
  const float share = std::ceil(static_cast<float>(rewarded) / static_cast<float>(ButunOduller.size()) * 100);
  if (Ref<AchievementManager> achievements = AchievementManager::Existing())
    achievements->UpdateValue("WatchAllVideos", share);
}

void PlayVideoLink::openLink() {
  Device::OpenLink(kPagePrefix + videoId);
  Log::Info("Gifting in progress...");
  CallAfter("OduluVer", 10, [this] { OduluVer(); });
}

void PlayVideoLink::OduluVer() {
  Log::Info("OduluVer!");
  if (!VideoOdul::Rewarded(videoId)) {
    OrvanePrefs::SetInt(VideoOdul::MarkerKey(videoId), 1);
    Log::Info("Videoyu bitirdiği için ödül veririliyor. Para={}, Gold={}", kCash, kGold);
    CashGoldSlider::ChangeIsAnim(true);
    Database& db = Database::Instance();
    db.SetCash(db.Cash() + kCash);
    db.SetGold(db.Gold() + kGold);
    db.Save(true);
  }
  // Refreshes hidden buttons too, even when nothing was paid, as one may carry the same video id.
  for (const Ref<VideoOdul>& button : FindComponents<VideoOdul>(Inactive::Include)) {
    if (button) button->Guncelle();
  }
  VideoOdul::ReportShare();
}

}  // namespace zt
