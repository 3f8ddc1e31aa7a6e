#pragma once

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/component.h"

namespace zt {

class Animator;
class CarDriftMission;
class CarDriftPointReference;
class KVD_CarControllerV3;
class KVD_WheelCollider;
class Routine;
class SceneObject;
class Text;
class driftsystem;

/// One drift course: its id, its time limit and target, and its objects.
struct DriverDriftMissionInfo {
  int missionID = 0;
  float missionCompleteTime = 0;  ///< Seconds.
  int missionDriftPoint = 0;      ///< Points to reach before the finish.
  Ref<SceneObject> missionLevelObject;
  Ref<SceneObject> endObject;
};

/// One scene's drift start point and the parent of its courses.
struct DriverDriftMissionLevel {
  std::string sceneName;
  Ref<SceneObject> missionStartObject;
  Ref<SceneObject> missionLevelParentObject;
};

/// What a drift mission pays.
struct DriverDriftMissionPriceInfo {
  int missionID = 0;
  bool isGold = false;
  int missionPrice = 0;
  OrderedMap<int, int> timeBonus;  ///< Time limit in seconds -> bonus; no step of the flow pays it.
  int missionTimePrice = 0;        ///< Added at the claim; nothing sets it.
  int missionExp = 0;
};

/// The drift missions of the city: a start point offers a timed course, drifting scores points into a running combo
/// that is banked when the drift ends or the car crashes, and the finish pays when the sum reaches the target.
class DriverDriftMissionSystem : public Component {
 public:
  static Ref<DriverDriftMissionSystem> Instance() { return instance_; }

  // --- Scoring ---
  Ref<CarDriftMission> carDriftMision;  ///< The crash sensor on the local car while a mission runs.
  Ref<KVD_CarControllerV3> kvdCar;
  Ref<KVD_WheelCollider> kvdWheel;  ///< The local car's first wheel, whose drift value is scored.
  bool isMissionActive = false;
  bool isDriftPause = false;  ///< For one real second after a crash.
  float driftValue = 0;
  float driftSum = 0;                ///< Points banked in this mission.
  int driftCurrentValue = 0;         ///< The combo: points of the drift in progress.
  int driftCurrentTempValue = 0;     ///< The last combo, for the pop-up.
  float driftTimer = 0;              ///< Seconds of the drift in progress.
  float driftValueFlag = 1;          ///< Least drift value of a drift.
  float velocityMagnitudeFlag = 15;  ///< Least body speed of a drift, metres a second.
  float carSpeedFlag = 20;           ///< Least car speed of a drift, km/h.
  float driftTimeFlag = 0.2f;        ///< Seconds of drifting before points count.
  float driftValueMultiple = 0.001f;
  float driftTimerMultiple = 0.001f;
  float driftPercentMultiple = 100;
  float countTimer = 0;  ///< Seconds left.
  Ref<Text> sumText;
  Ref<Text> currentText;
  Ref<Text> currentTempText;
  Ref<Text> countText;
  DriverDriftMissionInfo currentdriverDriftMissionList;  ///< The mission being played.
  Ref<Animator> sumTextAnim;
  Ref<Animator> currentTextAnim;
  bool isCurrentAnimTrigger = false;

  // --- Flow ---
  Ref<driftsystem> driftSystem;
  std::vector<DriverDriftMissionLevel> levelInfo;
  Ref<Text> missionInfoTimeText, missionInfoScoreText, missionInfoPrizeText, missionInfoPrizeExpText;
  Ref<SceneObject> driftUIPanel;
  Ref<SceneObject> driftMissionConfirmPanel, driftMissionDeclinePanel, driftMissionScorePanel, driftMissionFailedPanel,
      driftMissionRewardPanel;
  std::vector<DriverDriftMissionInfo> driverDriftMissionList;
  Ref<Text> driftMissionRewardPriceText, driftMissionRewardExpText;
  Color driftMissionGoldColor, driftMissionCashColor;
  Ref<SceneObject> driftMissionRewardGoldIcon, driftMissionRewardCashIcon;
  std::vector<float> missionTime = {5, 10, 15, 20};  ///< Seconds before a start point shows.
  /// Raised when the start points are shown again; their triggers re-arm.
  Event<> driftMissionReset;
  std::vector<std::string> autoOpenSceneList;   ///< Scenes where drift missions offer themselves.
  std::vector<std::string> autoCloseSceneList;  ///< Scenes where they take turns with the city missions.
  Ref<CarDriftPointReference> carDriftPointReference;
  int passPoint = 10;
  std::vector<DriverDriftMissionInfo> sceneMissionList;
  OrderedMap<int, DriverDriftMissionPriceInfo> driftPriceInfo;
  /// For the city missions' scheduler, which closes its own missions while a drift mission runs in the scenes of
  /// `autoCloseSceneList` and runs them again after it.
  static inline Event<> missionStarted;
  static inline Event<> missionStopped;

  DriverDriftMissionSystem();

  /// The drifting test: fast enough and sideways enough.
  bool CarControl() const;
  /// The counting test: forwards, and drifting long enough.
  bool DriftControl() const;
  void CarCrash();
  void TextAnimationStart();
  void CurrentTextAnimation(float tempValue);
  void DriverMissionTimeOut();
  void DriverMissionFinish();

  void RandomTime();
  void StartNPC();
  void DriftMissionConfirmPanel(int missionID);
  void CloseMissionPanel();
  void ClosePanel();
  void DriftMissionConfirmYes();
  void DriftMissionConfirmNo();
  void StartMission();
  void StopMission();
  /// Hides the mission's objects for the city missions' scheduler, which may call it with no car in the room.
  void StopMissionForOldSystem();
  void MissionCompleted();
  void MissionFailed();
  void TestFinish() { MissionCompleted(); }
  void ClaimReward();
  void ClaimRewardWithAds();
  void SetExp();
  void SetPassExp(int addPassPoint);
  int FindTimeBonus(float time) const;

  /// "01:05" for 65 seconds.
  static std::string MinutesSeconds(float seconds);
  /// The scoring of one physics step of `step` seconds.
  void ScoreStep(float step);

 protected:
  void OnWake() override;
  void OnDestroy() override;

 private:
  void OnFixedUpdate() override;
  void OnUpdate() override;
  /// Shows or hides an object that the scene may leave out.
  static void Show(const Ref<SceneObject>& object, bool active);
  static void Write(const Ref<Text>& label, std::string text);
  void WriteSum();
  /// The first three steps of a stop: the courses hidden and the car's wheel and sensor let go.
  void HideMissionObjects();
  void BankCombo();
  /// A course under the course parent of another scene's entry: one room carries the courses of every city.
  bool InOtherScene(const DriverDriftMissionInfo& mission) const;
  void PayReward(int amount);
  static Routine DriftPause(Ref<DriverDriftMissionSystem> self);
  static Routine DriverDriftPanelClose(Ref<DriverDriftMissionSystem> self);

  static inline Ref<DriverDriftMissionSystem> instance_;
};

/// On the pop-up label: the end of its animation clears the last combo.
class DriverDriftCurrentPointAnim : public Component {
 public:
  void AnimEnd();
};

}  // namespace zt
