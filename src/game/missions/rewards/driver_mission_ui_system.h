#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"
#include "game/missions/rewards/driver_mission_rewards.h"
#include "game/missions/scheduler/driver_mission_type.h"

namespace zt {

class Button;
class DriverMission;
class Image;
class KVD_CarControllerV3;
class Routine;
class SceneObject;
class Text;
class UiTween;

/// The look of one mission kind on the confirmation panel.
struct MissionInfoReference {
  Ref<Text> titleText, descriptionText, speedText;
  Color bgColor = colors::kWhite;
  Ref<Image> missionSprite;  ///< Its sprite is the kind's picture.
  Color fontColor = colors::kWhite;
  Color buttonColor = colors::kWhite;
  Ref<Image> buttonSprite;  ///< Its sprite is the accept button's.
};

/// A snapshot of the balances, kept for diagnosis.
struct DriverMissionRewardTest {
  int currentGold = 0, currentCash = 0, currentExp = 0;
  OrderedMap<std::string, int> newInfo;
};

/// The city's mission panels: the confirmation of a chosen mission, the information panel of the running one with
/// its step text and clock, the cancel popup, the failure panel and the reward panel; and the reward itself, paid
/// from the tables, doubled after a rewarded video.
class DriverMissionUISystem : public Component {
 public:
  Ref<SceneObject> parentPanel, confirmPanel, rewardPanel, missionInfoPanel, missionDeclinePopup, missionFailedPanel;
  Ref<SceneObject> missionRewardBonusPanel, missionRewardDistanceBonusPanel, missionRewardReputationPanel;
  Ref<Text> currentMissionInfoText, currentMissionSpeedText;
  Ref<DriverMission> currentMission;  ///< The accepted mission, copied from the scheduler.
  Ref<Text> showMissionInfoText, showMissionTitleText;
  Ref<Image> showMissionImage;
  Ref<Text> showMissionPrizeText, showMissionPrizeExpText;
  std::vector<Ref<Image>> showMissionBG;
  Ref<Text> showSpeedMisisonText;
  Ref<Text> rewardMissionInfoText, rewardPriceText, rewardExpText, rewardPassExpText, rewardReputationPointText,
      rewardBonusText, rewardDistanceBonusText;
  Ref<Text> timeText;
  Ref<SceneObject> rewardGoldIcon, rewardCashIcon;
  Color goldColor = colors::kWhite, cashColor = colors::kWhite;
  Ref<Button> adsButton, proceedButton;
  Ref<SceneObject> normalClaimButton, claimRewardWatchAdButton;
  Ref<SceneObject> pursuitSlider, rescueFriendClosedPanel;
  Ref<UiTween> selectMissionTween;
  float timer = 0;  ///< Seconds since the running mission was accepted.
  bool missionActive = false;  ///< The clock runs.
  float finishSpeed = 0;       ///< km/h at the speed trap, written by the speed mission.
  OrderedMap<int, DriverMissionRewardTest> rewardTest;
  int rewardTimePrice = 0, rewardDistancePrice = 0;
  std::vector<int> rewardSpeedPrice, rewardDistancePriceList;
  /// Per mission id, its step texts: hidden text widgets, used as a string table.
  OrderedMap<int, std::vector<Ref<Text>>> missionStepInfo;
  OrderedMap<DriverMissionType, MissionInfoReference> missionInfoColor;
  /// Per mission id, texts of the confirmation panel; entry 2 labels the target speed.
  OrderedMap<int, std::vector<Ref<Text>>> missionInfoRewardText;
  DriverMissionRewardInfo* rewardInfo = nullptr;  ///< Points into `driverMissionRewardInfo`.
  zt::DriverMissionSpeedRewardInfo* speedRewardInfo = nullptr;
  float eps = 2;  ///< Seconds the car takes to stop after a speed trap.
  Ref<SceneObject> car;
  Ref<KVD_CarControllerV3> kvdCar;

  OrderedMap<int, DriverMissionRewardInfo> driverMissionRewardInfo;
  OrderedMap<int, zt::DriverMissionSpeedRewardInfo> DriverMissionSpeedRewardInfo;  ///< The speed rows, by mission id.
  OrderedMap<int, std::vector<int>> DriverMissionTaxiDistanceRewardInfo;
  std::vector<int> DriverMissionAllSpeed;
  OrderedMap<int, int> DriverMissionSpeedID;  ///< Mission id -> drawn target speed, km/h.

  DriverMissionUISystem();

  void MissionConfirmPanel();
  void MissionAccept();
  void MissionConfirmDecline();
  void MissionDeclineUI();
  /// The car left the speed mission's start zone: closes the confirmation panel after its tween.
  void MissionConfirmPanelClose();
  void ClosePanel();
  void MissionInfo();
  /// Shows step text `newValue` of the running mission.
  void ChangeMissionInfo(int newValue);
  void MissionDeclineShowPopup();
  void MissionDecline();
  void ChangeCarControl(bool state);
  void MissionFailed();
  void MissionCompleted();
  void ClaimReward();
  void WatchAds();
  void RewardWatchAd();
  void ClaimRewardAd();
  void SetExp();
  void SetPassExp(int addPassPoint);
  /// Brings the car to rest over `eps` seconds.
  void CarStop(Ref<SceneObject> _car, Ref<KVD_CarControllerV3> _kvdCar);
  void RescueFriendClosedMission();

  void RewardControl();
  std::vector<int> FindSpeedBonus(float speed);
  int FindTimeBonus(float time);

  /// The string tables hold English; the panels show the player's language.
  static std::string InLanguage(const std::string& english);
  /// The clock's text: minutes and seconds, two digits at least.
  static std::string ClockText(float seconds);

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void AddSnapshot(OrderedMap<std::string, int> details = {});
  /// Adds `amount` to gold or cash, as the open reward's row says.
  void Pay(int amount);
  std::string StepText(int missionId, int step) const;
  static Routine FailedDelayed(Ref<DriverMissionUISystem> self);
  static Routine CarStopDelayed(Ref<DriverMissionUISystem> self);
};

}  // namespace zt
