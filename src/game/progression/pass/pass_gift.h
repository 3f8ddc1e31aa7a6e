#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/audio_clip.h"
#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "game/core/singleton.h"
#include "game/progression/pass/zt_pass_infos.h"

namespace zt {

class AudioSource;
class Button;
class Image;
class Text;

/// One gift cell of the pass panel: locked, claimable or claimed.
class PassGift : public Component {
 public:
  Ref<Text> no;  ///< Two digits at least.
  Ref<Text> title;
  Ref<Image> giftImage;
  Ref<Image> giftBg;  ///< The gold track's background; hidden on the free track.
  Ref<Image> giftClaimedCheck;
  Ref<Image> unclaimed;
  Ref<Text> goldcashCount;
  Ref<Button> claimButton;
  bool isGoldPassGift = false;
  PassGiftBaseInfo giftInfos;

  void SetDatas(const PassGiftBaseInfo& info, bool isGold);
  void RefreshGiftState();
  void ClaimedReachedGift(bool claimed, bool reached);
  void ClaimGift();
  void GoldGiftUI();
  void ResetGift();
  void UnclaimedParent();

  /// The gold track's background for a gift number: 0 for 1, 5, 9..., 1 for 2, 6..., 2 for 3, 7..., else 3.
  static int BackgroundIndex(int number);
  /// The gift is reached: the pass level has come to it, and a gold gift's track is open.
  static bool Reached(int passLevel, int number, bool isGold, bool exclusive);

 private:
  void SetOpacity(float alpha);
  bool claimBound_ = false;
};

/// Grants a claimed pass gift by its kind, records the claim in the season's record and the profile, and tells the
/// backend.
class PassGiftManager : public SingletonBehaviour<PassGiftManager> {
 public:
  std::unordered_map<std::string, Asset<AudioClip>> hornGifts;
  Ref<AudioSource> player;
  /// Raised after a wrap was granted; the workshop's wrap buttons refresh.
  static inline Event<> WrapGiftClaimed;

  /// False when the gift could not be granted and nothing was recorded.
  bool ClaimGift(const PassGiftBaseInfo& giftInfos, bool isGoldPass);
  static void GiveParticleGift(const std::string& particleType);
  void PlayHorn(const std::string& hornName);

  void OnWake() override;

  /// Gives a car its default record, if it has none, and its owned-car bookkeeping.
  static void CarBookkeeping(const std::string& id);
  /// Makes a car current and shows it on the menu's stand.
  static void ShowCurrentCar(const std::string& id);
};

}  // namespace zt
