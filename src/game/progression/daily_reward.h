#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/ref.h"
#include "engine/scene/component.h"
#include "game/backend/leaderboard_records.h"
#include "game/core/singleton.h"
#include "game/progression/hediye.h"

namespace zt {
struct Sprite;
class Button;
class Image;
class Template;
class Text;

/// The login streak: which of the thirty daily gifts is today's, from the list of claimed day numbers.
class DailyReward : public Component {
 public:
  /// The date the day is counted on.
  static inline DateTime now;
  /// The streak evaluation of every enabled `DailyReward`.
  static inline Event<const std::vector<int>&> onUserConnect;
  /// 1 + the run of consecutive claimed days ending at the last one: the number of today's gift.
  static inline int artArdaGirilenGunAdedi = 1;
  int lastOpenedDayTicks = 0;
  /// Raised when a package can be claimed today.
  Event<> AvailableGift;

  /// Whole days from 0001-01-01 to `now`.
  static int TodayNumber();

  void OnCurrentUserDataReceived(const std::vector<int>& claimed);
  /// Developer operation: makes today claimable again while the run keeps its length.
  void AddMeAnotherDayOnTheBack();

  /// Raised with what goes to the backend when a streak of more than three days breaks.
  static inline Event<const DailyRewardResetBackupRequest&> resetBackupSent;
  /// The backup of a broken streak found while the backend could not be reached; it goes once it can.
  static inline std::optional<DailyRewardResetBackupRequest> pendingBackup;

  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  static void SendPendingBackup();
};

enum class DailyRewardButStatus { Openable, Opened, Closed };

class DailyRewardButton;

/// The thirty days of the login rewards, shown as buttons; claims by itself after ten seconds.
class DailyRewardsPanel : public SingletonBehaviour<DailyRewardsPanel> {
 public:
  Ref<SceneObject> grid;
  std::vector<Ref<DailyRewardButton>> dailyButtons;
  int dailyRewardCount = 30;
  Ref<Button> watchAdsButt;
  Ref<Button> claimButt;
  Ref<DailyRewardButton> lastOpenable;
  float CloseTimer = 10;
  /// Shown by the menu while today's gift waits.
  Ref<SceneObject> notification;
  /// Raised whenever the panel hides, whichever way.
  Event<> hidden;
  static inline const std::string day = "DAY ";
  static inline const std::string car = "CAR";
  static inline int indexOfCurrent = -1;

  void CreateUI();
  /// Shows on each built day button the gift that the list in force gives on that day.
  void RelabelButtons();
  void CreateDailyRewarPanels();
  void Claim(bool withAds);
  void ClaimWithAds() { Claim(true); }
  void AdsButton();
  void OnClick();
  void AdsControl();
  /// Whether today's gift is still to be claimed.
  bool TodayOpen() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void ShowClaimedLooks();
};

/// One day of the login rewards.
class DailyRewardButton : public Component {
 public:
  Asset<Sprite> moneySprite, goldSprite;
  Asset<Sprite> carSprite;  ///< For a car without a picture of its own.
  /// How much larger than the badges a car's picture is drawn: the car fills only the middle of its picture.
  float carPictureScale = 1;
  Ref<SceneObject> tickImage;
  Ref<SceneObject> border;
  Ref<Text> giftText;
  Ref<Text> dayText;
  Ref<Image> gifticon;
  Ref<Image> backgroundImage;
  Color closedColor = Color(0.35f, 0.35f, 0.4f, 1);
  Color darkerBgColor = Color(0.75f, 0.75f, 0.8f, 1);
  Color claimedBgColor = Color(0.27f, 0.83f, 0.42f, 0.22f);
  DailyRewardButStatus dailyRewardButStatus = DailyRewardButStatus::Closed;
  Ref<Button> _but;
  std::vector<Ref<Image>> _imagesToClose;
  int index = 0;
  Hediye hediye;
  bool _cashMoney = false;

  static const char* ParticlePicture(GiftTypee type);

  void Initialize(const Hediye& gift, int index);
  void Openable();
  void Opened();
  void Closed();
  void UpdateUI();
  void Init();
  void CheckButton();
  void Claim() { Claim(false); }
  void Claim(bool withAds);
};

}  // namespace zt
