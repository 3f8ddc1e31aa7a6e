#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace zt {

/// A promo video's reward button: pressing it opens the video and pays its cash and gold 10 seconds later, or when
/// the player leaves the menu first. A marker per video ("video_odul_id" + id) makes it pay once.
class VideoOdul : public Component {
 public:
  /// The live promo buttons.
  static inline std::vector<Ref<VideoOdul>> ButunOduller;

  std::string VideoID;
  bool OdulAlindiMi = false;  ///< The marker was set when last read.
  bool basildiMi = false;     ///< Pressed, and its reward on its way.
  int OdulMiktari = 0;        ///< Cash.
  int AltinMiktari = 0;       ///< Gold.

  static std::string MarkerKey(const std::string& videoId) { return "video_odul_id" + videoId; }
  static bool Rewarded(const std::string& videoId);

  /// The button's press.
  void VideoOdulu();
  /// Pays the reward, once per video.
  void OdulVer();
  /// Re-reads the marker; the first child shows until the video is rewarded.
  void Guncelle();
  void OdulBelirle(int miktar) { OdulMiktari = miktar; }
  void AltinlBelirle(int miktar) { AltinMiktari = miktar; }
  void VideoProp() {}
  /// The share of rewarded promo videos goes to the achievements.
  static void ReportShare();

  void OnWake() override;
  void OnEnable() override { Guncelle(); }
  void OnDestroy() override;
};

/// Opens the game's trailer and pays 2,500 cash and 20 gold once for it, 10 seconds later.
class PlayVideoLink : public Component {
 public:
  static constexpr const char* kPagePrefix = "https://zentaro.game/videos/";  ///< The promo video page, by id.
  static constexpr int kCash = 2500;
  static constexpr int kGold = 20;
  std::string videoId = "trailer";

  void openLink();
  void OduluVer();
};

}  // namespace zt
