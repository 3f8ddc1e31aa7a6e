/*
 * Scores the drift mission and decides how it ends. Each physics step ScoreStep() reads the first
 * wheel's drift value and grows the combo in driftCurrentValue, or moves it into driftSum once the
 * drift is over; CarCrash() banks it early and pauses scoring. OnUpdate() runs the clock
 * separately, frame by frame, and fails the mission at zero, while DriverMissionFinish() compares
 * the sum with the target. Both work only while isMissionActive is set, and both endings clear it
 * and bank the open combo before they go on.
 */
#include "game/missions/drift/driver_drift_mission_system.h"

#include <algorithm>
#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/animator.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/backend/api.h"
#include "game/data/database.h"
#include "game/online/net/local_car.h"
#include "game/progression/dq_manager.h"
#include "game/progression/game_mission_manager.h"
#include "game/vehicle/car_drift_mission.h"
#include "game/vehicle/car_points.h"
#include "game/vehicle/drift_system.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_ui_controller.h"
#include "game/vehicle/kvd_wheel_collider.h"

namespace zt {

void DriverDriftMissionSystem::Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void DriverDriftMissionSystem::Write(const Ref<Text>& label, std::string text) {
  if (label) label->text = std::move(text);
}

DriverDriftMissionSystem::DriverDriftMissionSystem() {
  for (int id = 10; id <= 13; ++id) {
    // The four ids share the same terms: 5500 cash, 850 experience and time bonuses for 60, 62 and
    // 68 seconds.
    driftPriceInfo[id] = DriverDriftMissionPriceInfo{id, false, 5500, {{60, 1500}, {62, 1000}, {68, 500}}, 0, 850};
  }
}

void DriverDriftMissionSystem::OnWake() {
  if (instance_ && instance_.Get() != this) {
    // A second system removes its own object and returns before RandomTime(), so it never
    // schedules offers of its own.
    Object().Destroy();
    return;
  }
  instance_ = this;
  RandomTime();
}

void DriverDriftMissionSystem::OnDestroy() {
  // The test keeps a duplicate that is being destroyed from clearing the reference to the system
  // in use.
  if (instance_.Get() == this) instance_ = nullptr;
}

std::string DriverDriftMissionSystem::MinutesSeconds(float seconds) {
  const int minutes = static_cast<int>(std::floor(seconds / 60));
  const int rest = static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
  return fmt::format("{:02}:{:02}", minutes, rest);
}

// --- Scoring -----------------------------------------------------------------------------------------------------

bool DriverDriftMissionSystem::CarControl() const {
  // All limits are strict, so a value equal to its limit is not a drift. The default body speed of
  // 15 metres a second is 54 km/h.
  if (driftValue <= driftValueFlag || !kvdCar || kvdCar->speed <= carSpeedFlag) return false;
  return kvdCar->Rigid && Length(kvdCar->Rigid->Velocity()) > velocityMagnitudeFlag;
}

bool DriverDriftMissionSystem::DriftControl() const {
  return kvdCar && kvdCar->direction == 1 && driftTimer >= driftTimeFlag;
}

void DriverDriftMissionSystem::OnFixedUpdate() { ScoreStep(Clock::kFixedDeltaTime); }

void DriverDriftMissionSystem::ScoreStep(float step) {
  // Outside a mission an open combo is thrown away here, which is why both endings call
  // BankCombo() at once instead of leaving it to the next step.
  if (!kvdWheel || !isMissionActive) {
    driftCurrentValue = 0;
    driftValue = 0;
    Write(currentText, "0");
    return;
  }
  driftValue = kvdWheel->driftValue;
  if (isDriftPause) return;
  if (CarControl()) {
    driftTimer += step;
    if (DriftControl()) {
      // With the default factors this is 0.1 per second of drifting plus a thousandth of the drift
      // value. At 4 seconds and a drift value of 20 it is 0.42, which rounds to 0; at 5 seconds it
      // is 0.52, which adds 1 point in that step.
      const float increment = driftTimer * driftTimerMultiple * driftPercentMultiple + driftValue * driftValueMultiple;
      // Halves go to the even neighbour.
      driftCurrentValue += static_cast<int>(std::nearbyint(increment));
      // Kept apart because the combo is already zero when CurrentTextAnimation() shows it.
      if (driftCurrentValue != 0) driftCurrentTempValue = driftCurrentValue;
      isCurrentAnimTrigger = true;
    } else {
      // Too early in the drift, or backwards: the combo is dropped, not banked.
      driftCurrentValue = 0;
    }
  } else {
    // Runs on every step without a drift, but adds something only on the first, as the combo is
    // zeroed right after. Resetting the timer makes the next drift wait out driftTimeFlag again.
    driftSum += static_cast<float>(driftCurrentValue);
    if (driftCurrentValue > 0) TextAnimationStart();
    driftCurrentValue = 0;
    driftTimer = 0;
  }
  WriteSum();
  if (driftCurrentValue < 1) {
    Show(currentText ? Ref<SceneObject>(&currentText->Object()) : Ref<SceneObject>(), false);
    CurrentTextAnimation(static_cast<float>(driftCurrentTempValue));
  } else if (currentText) {
    currentText->text = fmt::format("+{}", driftCurrentValue);
    if (!currentText->Object().ActiveSelf()) currentText->Object().SetActive(true);
  }
}

void DriverDriftMissionSystem::WriteSum() {
  Write(sumText, fmt::format("{}/{}", FormatFloat(driftSum), currentdriverDriftMissionList.missionDriftPoint));
}

void DriverDriftMissionSystem::BankCombo() {
  if (driftCurrentValue <= 0) return;
  driftSum += static_cast<float>(driftCurrentValue);
  driftCurrentValue = 0;
}

void DriverDriftMissionSystem::TextAnimationStart() {
  if (!sumTextAnim) return;
  if (!sumTextAnim->Enabled()) sumTextAnim->SetEnabled(true);
  sumTextAnim->Play("DriftPointAnim", 0);
}

void DriverDriftMissionSystem::CurrentTextAnimation(float tempValue) {
  // ScoreStep() calls this on each step without a combo; the trigger lets the pop-up play once and
  // is then cleared until points are counted again.
  if (!isCurrentAnimTrigger) return;
  if (currentTempText) {
    const std::string text = fmt::format("+{}", FormatFloat(tempValue));
    currentTempText->text = text == "+0" ? "" : text;
    currentTempText->Object().SetActive(true);
  }
  if (currentTextAnim) {
    if (!currentTextAnim->Enabled()) currentTextAnim->SetEnabled(true);
    currentTextAnim->Play("DriftCurrentPointAnim", 0);
  }
  isCurrentAnimTrigger = false;
}

// Updates the labels itself, because ScoreStep() returns early during the pause and would not show
// the banked sum until it ends.
void DriverDriftMissionSystem::CarCrash() {
  isDriftPause = true;
  // A crash banks the combo; it does not lose it.
  driftSum += static_cast<float>(driftCurrentValue);
  if (driftCurrentValue > 0) {
    driftCurrentTempValue = driftCurrentValue;
    isCurrentAnimTrigger = true;
    TextAnimationStart();
  }
  driftCurrentValue = 0;
  driftTimer = 0;
  WriteSum();
  if (currentText) currentText->Object().SetActive(false);
  CurrentTextAnimation(static_cast<float>(driftCurrentTempValue));
  StartRoutine(DriftPause(this));
}

Routine DriverDriftMissionSystem::DriftPause(Ref<DriverDriftMissionSystem> self) {
  co_await RealSeconds(1);
  self->isDriftPause = false;
  // The mission may have stopped during the second, and HideMissionObjects() then has dropped the
  // sensor.
  if (self->carDriftMision) self->carDriftMision->isPause = false;
}

void DriverDriftMissionSystem::OnUpdate() {
  if (!isMissionActive) return;
  countTimer -= Clock::DeltaTime();
  if (countTimer <= 0) {
    Log::Info("Görev süresi bitti. Görev kontrol ediliyor...");
    // Cleared before the timeout is handled, so the next frame cannot run it a second time.
    isMissionActive = false;
    countTimer = 0;
    DriverMissionTimeOut();
    return;
  }
  Write(countText, MinutesSeconds(countTimer));
}

// Running out of time fails the mission whatever the sum is; the target is checked only at the
// finish.
void DriverDriftMissionSystem::DriverMissionTimeOut() {
  isMissionActive = false;
  BankCombo();
  Log::Info("Zaman bittiği için görev başarısız!");
  MissionFailed();
}

void DriverDriftMissionSystem::DriverMissionFinish() {
  isMissionActive = false;
  // Banking first lets a drift that crosses the finish count: a sum of 900 with a combo of 150
  // makes 1050 and passes a target of 1000. Reaching the target exactly is enough.
  BankCombo();
  if (driftSum >= static_cast<float>(currentdriverDriftMissionList.missionDriftPoint)) {
    Log::Info("Görev tamamlandı. Ödül verilecek.");
    MissionCompleted();
  } else {
    Log::Info("Görev tamamlanamadı. Ödül verilmeyecek.");
    MissionFailed();
  }
}

void DriverDriftCurrentPointAnim::AnimEnd() {
  if (const Ref<DriverDriftMissionSystem> drift = DriverDriftMissionSystem::Instance()) {
    drift->isCurrentAnimTrigger = false;
    drift->driftCurrentTempValue = 0;
  }
}

}  // namespace zt
