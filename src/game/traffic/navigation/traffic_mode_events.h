#pragma once

#include <cstdint>
#include <string>

#include "engine/base/date_time.h"
#include "engine/scene/component.h"
#include "game/traffic/traffic_rule.h"

namespace zt {

class Button;
class ExternalDatabase;
class SceneObject;
class Text;

/// The kind of a traffic-mode task: the rule kind's value plus one, so that 0 means no task.
enum class TrafficModeTaskRuleType : int32_t {
  Task_None = 0,
  Task_LightRule = 1,
  Task_PedestrianCrossingRule = 2,
  Task_WrongWayRule = 3,
  Task_SpeedLimitRule = 4,
  Task_TurnRule = 5,
  Task_SeatBeltRule = 6,
  Task_OvertakingRule = 7,
  Task_StopRule = 8,
  Task_DoubleLaneRule = 9,
  Task_NightLightRule = 10,
  Task_CrashRule = 11,
  Task_ParkedSuccessRule = 12,
  Task_CheckpointPassedRule = 13,
};

constexpr TrafficModeTaskRuleType TaskTypeOf(RuleType type) {
  return static_cast<TrafficModeTaskRuleType>(static_cast<int32_t>(type) + 1);
}

/// The counts of one rule kind in a traffic-mode drive.
struct TrafficModeRules {
  RuleType ruleType = RuleType::LightRule;
  int successCount = 0;
  int failedCount = 0;
  bool succes = true;  ///< Some pass was counted.
  bool failed = false;
};

/// One task of a traffic-mode drive: pass a rule kind a number of times for a reward.
struct TrafficModeTask {
  TrafficModeTaskRuleType taskRuleType = TrafficModeTaskRuleType::Task_None;
  RuleType ruleType = RuleType::LightRule;
  int taskCount = 0;
  bool taskComplete = false;
  bool taskFailed = false;
  int taskSuccessCashAmount = 0;
  int taskSuccessGoldAmount = 0;
};

/// The main menu's panel of the time-limited traffic-mode event that the backend runs: "event_status" "1" in the
/// server information switches it on and "event_time" is its end. The main button is usable while the event runs,
/// the countdown shows the time left within the day, and the announcement shows once per event.
class TrafficModeEventController : public Component {
 public:
  static constexpr const char* updateTimer = "UpdateTimer";
  static constexpr const char* zero = "0";

  Ref<SceneObject> onlineComponents;   ///< Shown to a signed-in player.
  Ref<SceneObject> offlineComponents;  ///< Shown otherwise.
  Ref<SceneObject> modeNotification;   ///< The announcement; may be empty.
  Ref<SceneObject> closeMode;          ///< Shown while no event runs.
  Ref<Text> StartLabel;                ///< Shown while no event runs.
  Ref<Text> EndLAbel;                  ///< Shown while an event runs.
  Ref<Text> HH, MM, SS;                ///< Hours within the day, minutes and seconds left.
  Ref<Button> mainButton;

  DateTime finishDate;  ///< UTC.
  bool isActive = false;

  TrafficModeEventController();

  /// Hides the announcement for the rest of this event.
  void CloseModeNotification();
  /// The event's end as the server information gives it; a day from now when it is missing or unreadable.
  DateTime EndDate() const;
  void OnlineDisplay();
  void UpdateTimer();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// What showing the panel does; a sign-in or sign-out while it shows does it again.
  void Show();
  void FetchInfos();
  static void Write(const Ref<Text>& text, int value);
  ExternalDatabase& exDb;
};

}  // namespace zt
