/*
 * Runs the clocks that the player sees during a level. The first pedal press raises `LevelStart`,
 * which sets a flag in the parking countdown; its routine waits for that flag, then starts a
 * repeating call that loses the level at zero. The other two clocks stand apart: one polls the
 * start point for its remaining time, the other is a start countdown followed by a stopwatch.
 */
#include "game/levels/level_timers.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/text.h"
#include "game/core/language_handler.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/start_point_script.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_dashboard_inputs.h"
#include "game/vehicle/kvd_ui_controller.h"

namespace zt {

void OfflineLevelStartController::OnWake() { StartRoutine(WaitStartMove(), "WaitStartMove"); }

Routine OfflineLevelStartController::WaitStartMove() {
  co_await Until([this] {
    for (const Ref<KVD_UIController>& pedal : {GassButton, BrakeButton, GassGradual, BrakeGradual}) {
      if (pedal && pedal->Held()) return true;
    }
    return false;
  });
  StartLevel();
}

void OfflineLevelStartController::StartLevel() {
  LevelStart.Raise();
  // Ends the waiting routine when `StartLevel` is called directly, so that a later pedal press
  // does not raise the event again.
  StopRoutine("WaitStartMove");
}

void OfflineLevelsTimer::OnWake() {
  OfflineLevelStartController::LevelStart.Add(this, &OfflineLevelsTimer::LevelStart);
}

void OfflineLevelsTimer::OnStart() { StartRoutine(Starter(), "Starter"); }

std::string OfflineLevelsTimer::Format(float seconds) {
  // The cast drops the fraction: 89.5 seconds shows as "01:29".
  const int whole = static_cast<int>(seconds);
  return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void OfflineLevelsTimer::Show() {
  if (timerText) timerText->text = Format(levelTime);
}

Routine OfflineLevelsTimer::Starter() {
  co_await Until([] { return static_cast<bool>(StartPointScript::Instance); });
  // The start point's limit replaces the default, and is shown before the player has moved.
  levelTime = StartPointScript::Instance->endingTime;
  Show();
  // The event only sets a flag, so a start raised while the routine still waited for the start
  // point is not lost.
  co_await Until([this] { return isLevelStart; });
  CheckTimer();
}

void OfflineLevelsTimer::CheckTimer() {
  level = OrvanePrefs::GetString("loadingLevel");
  if (level.size() >= 2 && level.compare(0, 2, "pa") == 0) {
    // The interval and the amount that `UpdateTimer` takes off are the same field. They must stay
    // equal for the count to keep real seconds: at 0.5, a limit of 60 takes 120 steps.
    CallEvery("UpdateTimer", 1, timerRepeatRate, [this] { UpdateTimer(); });
  }
}

void OfflineLevelsTimer::UpdateTimer() {
  levelTime -= timerRepeatRate;
  if (levelTime <= 0) {
    // Clamped so that the text ends at "00:00", and the calls are cancelled before the loss so
    // that it is reported once.
    levelTime = 0;
    CancelCalls("UpdateTimer");
    if (StartPointScript::Instance) StartPointScript::Instance->Lose(Reason::collide, "Time's up!");
  }
  Show();
}

void OfflineLevelsTimer::ResumeLevel() {
  // The old count has to end first: otherwise it would go on during the wait, and could lose the
  // level that is being resumed.
  CancelCalls("UpdateTimer");
  StartRoutine(LevelResumer(), "LevelResumer");
}

Routine OfflineLevelsTimer::LevelResumer() {
  co_await Seconds(1);
  co_await Until([] { return static_cast<bool>(StartPointScript::activeScript); });
  levelTime = StartPointScript::activeScript->endingTime;
  CheckTimer();
}

std::string TimeIndicator::Format(float seconds) {
  const int whole = static_cast<int>(seconds);
  return fmt::format("{}:{:02}", whole / 60, whole % 60);
}

void TimeIndicator::OnStart() {
  CallEvery("ShowTime", 0.1f, 1, [this] { ShowTime(); });
}

void TimeIndicator::ShowTime() {
  // Looked up again at each call until a start point is found.
  if (!sp) sp = FindComponent<StartPointScript>();
  if (!sp) return;
  const float remaining = sp->getRemainingTime();
  if (remaining <= 0) {
    Cancel();
    return;
  }
  if (text) text->text = Format(remaining);
}

void TimeIndicator::Retry() {
  // A retry replaces the running count, so that the clock keeps falling one second a second.
  Cancel();
  if (sp) {
    sp->ResetTime();
    const float remaining = sp->getRemainingTime();
    if (text) text->text = Format(remaining);
  }
  // The first call waits a whole second because the full time has just been written above.
  CallEvery("ShowTime", 1, 1, [this] { ShowTime(); });
}

void UITimer::OnStartCO() { StartRoutine(Countdown(), "Countdown"); }

void UITimer::OnStart() {
  if (!inputs) inputs = FindComponent<KVD_DashboardInputs>();
  if (!mText) mText = Object().Get<Text>();
  if (!controllerV3) controllerV3 = FindComponent<KVD_CarControllerV3>();
}

Routine UITimer::Countdown() {
  currCountdownValue = 3;
  while (currCountdownValue > 0) {
    if (mText) mText->text = std::to_string(static_cast<int>(currCountdownValue));
    co_await Seconds(1);
    currCountdownValue -= 1;
  }
  if (mText) mText->text = LanguageHandler::GetString("READY");
  isReady = true;
  // Taken after the countdown, so the three seconds of waiting are not part of the elapsed time.
  startTime = Clock::Time();
}

void UITimer::OnReset() {
  isReady = false;
  currCountdownValue = 0;
}

void UITimer::OnUpdate() {
  elapsedTime = Clock::Time() - startTime;
  // From 100 km/h on the text is left as it was, which keeps the last time below that speed on
  // show.
  if (isReady && inputs && inputs->KMH < 100 && mText) mText->text = fmt::format("{:.2f}", elapsedTime);
}

void UITimer::OnLateUpdate() {
  // Applied each frame from `isReady`, so clearing the flag in `OnReset` holds the car again.
  if (controllerV3 && controllerV3->Rigid) controllerV3->Rigid->SetKinematic(!isReady);
}

}  // namespace zt
