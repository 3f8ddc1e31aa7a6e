#pragma once

#include <string>

#include "engine/base/event.h"
#include "engine/scene/component.h"

namespace zt {

class KVD_CarControllerV3;
class KVD_DashboardInputs;
class KVD_UIController;
class Routine;
class Text;

/// Notices the first press of a pedal and raises `LevelStart`, once per level.
class OfflineLevelStartController : public Component {
 public:
  Ref<KVD_UIController> GassButton;
  Ref<KVD_UIController> BrakeButton;
  Ref<KVD_UIController> GassGradual;
  Ref<KVD_UIController> BrakeGradual;

  static inline Event<> LevelStart;

  void StartLevel();

 protected:
  void OnWake() override;

 private:
  Routine WaitStartMove();
};

/// The countdown of parking levels: from the level's time limit once the player drives off, in half-second steps,
/// losing the level at zero. Shown as "01:30".
class OfflineLevelsTimer : public Component {
 public:
  Ref<Text> timerText;
  float levelTime = 60;  ///< Seconds left.
  std::string level;
  float timerRepeatRate = 0.5f;
  bool isLevelStart = false;

  void LevelStart() { isLevelStart = true; }
  void CheckTimer();
  void UpdateTimer();
  void LoseFinishTime() { CancelCalls("UpdateTimer"); }
  void WinFinishTimer() { CancelCalls("UpdateTimer"); }
  void ResumeLevel();

  /// "{0:D2}:{1:D2}" of whole minutes and seconds.
  static std::string Format(float seconds);

 protected:
  void OnWake() override;
  void OnStart() override;

 private:
  void Show();
  Routine Starter();
  Routine LevelResumer();
};

/// Shows the start point's remaining time and counts it down, a second at a time: "2:05".
class TimeIndicator : public Component {
 public:
  Ref<Text> text;
  Ref<class StartPointScript> sp;

  void ShowTime();
  void Retry();
  void Cancel() { CancelCalls("ShowTime"); }

  static std::string Format(float seconds);

 protected:
  void OnStart() override;
};

/// 3, 2, 1, "READY", holding the car still until "READY", then a stopwatch until the car reaches 100 km/h.
class UITimer : public Component {
 public:
  Ref<Text> mText;
  float startTime = 0;
  Ref<KVD_DashboardInputs> inputs;
  Ref<KVD_CarControllerV3> controllerV3;
  float currCountdownValue = 0;
  bool isReady = false;
  float elapsedTime = 0;

  void OnStartCO();
  void OnReset();

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void OnLateUpdate() override;
  Routine Countdown();
};

}  // namespace zt
