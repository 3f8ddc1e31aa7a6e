/*
 * Turns what the player's car does on the tutorial road into a pass or a failure of the current
 * step. Trigger handlers react to the rule detector alone, and those that pass or fail a step on
 * entry first compare TutorialManager's tutorialLevel, so another step's zone has no effect. The
 * turn and light steps split the work: a component updated each frame records a state
 * (turnTutorial, or the lit lamp), and a trigger at the end of the stretch reads it to decide. The
 * wrong-way zone instead times the car's stay and works whatever the step.
 */
#include "game/traffic/tutorial/tutorial_checks.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "game/traffic/light_rules.h"
#include "game/traffic/rule_system.h"
#include "game/traffic/tutorial/tutorial_manager.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "game/vehicle/kvd_scene_manager.h"

namespace zt {

namespace {

/// The tutorial, when `other` is the rule detector on its car.
Ref<TutorialManager> TutorialFor(const Collider& other) {
  // Empty for any other collider, so callers test the result before they read tutorialLevel.
  if (!IsRuleDetector(other)) return {};
  return TutorialManager::Instance();
}

}  // namespace

// This only arms the check: TutorialManager::OnUpdate compares the speed each frame while
// isSpeedControl is set and clears it on a failure, so the retry arms it again by driving back in.
void SpeedLimitRuleTutorial::OnTriggerEnter(Collider& other) {
  if (Ref<TutorialManager> tutorial = TutorialFor(other); tutorial && tutorial->tutorialLevel == 1) {
    tutorial->isSpeedControl = true;
  }
}

void EndLimitTutorial::OnTriggerEnter(Collider& other) {
  Ref<TutorialManager> tutorial = TutorialFor(other);
  if (!tutorial || !tutorial->carControl || tutorial->tutorialLevel != 1) return;
  // The comparison is strict: with a limit of 50, a car at 49.9 passes and one at 50 does not. A
  // faster car is not failed here, as the manager's frame check does that.
  if (tutorial->carControl->speed < tutorial->speedLimit) tutorial->Tutorial_SpeedLimitComplete();
}

void TutorialDoubleLaneTrigger::OnTriggerEnter(Collider& other) {
  if (Ref<TutorialManager> tutorial = TutorialFor(other); tutorial && tutorial->tutorialLevel == 2) {
    tutorial->DoubleLaneAnimControl();
  }
}

void DoubleLaneTutorialControl::OnTriggerEnter(Collider& other) {
  Ref<TutorialManager> tutorial = TutorialFor(other);
  if (!tutorial || tutorial->tutorialLevel != 2) return;
  // Cleared before the failure so that the retry starts with neither lane change counted; a left
  // change kept from this run would let a lone right change pass.
  tutorial->leftDoubleRule = tutorial->rightDoubleRule = false;
  tutorial->TutorialFailed();
}

// ---- Turn ----

void TutorialTurnRule::OnStart() {
  continueCoroutine = true;
  StartRoutine(Sampler(), "Sampler");
}

// SavedAngle trails the heading by up to about a second, and that gap is the window over which
// Judge measures a turn. The loop ends when a pass finds continueCoroutine false.
Routine TutorialTurnRule::Sampler() {
  while (continueCoroutine) {
    SavedAngle = STAngleRound;
    co_await Seconds(1);
  }
}

void TutorialTurnRule::OnLateUpdate() {
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  if (isTutorial) {
    if (Ref<TutorialManager> tutorial = TutorialManager::Instance(); tutorial && tutorial->carControl) {
      car = tutorial->carControl;
    }
  }
  if (!car) return;
  STAngle = car->Object();
  Judge(car->Object().EulerAngles().y);
}

// A turn is the whole-degree difference from the last sample: with 90 saved, a heading of 125
// gives 35, a right turn, and 55 gives -35, a left turn. Differences of 30 degrees or less, or of
// 100 or more, count as neither.
void TutorialTurnRule::Judge(float heading) {
  STAngleRound = std::nearbyint(heading);
  float change = STAngleRound - SavedAngle;
  Ref<KVD_SceneManager> registry = KVD_SceneManager::Instance();
  Ref<KVD_CarControllerV3> car = registry ? registry->activePlayerVehicle : Ref<KVD_CarControllerV3>();
  using Indicators = KVD_CarControllerV3::IndicatorsOn;
  Indicators shown = car ? car->indicatorsOn : Indicators::Off;
  Ref<TutorialManager> tutorial = TutorialManager::Instance();
  if (change > 30 && change < 100 && TurnDetection) {
    bool correct = shown == Indicators::Right;
    (correct ? CorrectTurn : FalseTurn) += 1;
    Log::Info("{}", correct ? "Correct Turn!" : "False Turn!");
    if (tutorial) tutorial->turnTutorial = correct;
    // One bend keeps changing the heading over many frames; without this it would be counted again
    // on the next one.
    TurnDetection = false;
    TurnCount += 1;
  } else if (change < -30 && change > -100 && TurnDetection) {
    bool correct = shown == Indicators::Left;
    (correct ? CorrectTurn : FalseTurn) += 1;
    Log::Info("{}", correct ? "Correct Turn!" : "False Turn!");
    TurnDetection = false;
    // Withdraws an earlier correct right turn even when the left indicator was shown, since the
    // trigger at the end reads only the latest verdict.
    if (tutorial) tutorial->turnTutorial = false;
    TurnCount += 1;
  }
  // Detection also starts out false, so the first turn can be judged only after more than three
  // seconds of updates, the same wait as after each counted turn.
  if (!TurnDetection) {
    WaitTime += Clock::DeltaTime();
    if (WaitTime > 3) {
      WaitTime = 0;
      TurnDetection = true;
    }
  }
}

int TutorialTurnRule::TurnExpCalculator() {
  return RuleSystem::TurnReward(TurnCount, CorrectTurn, FalseTurn, RewardBase, RewardPercentage);
}

void TutorialTurnRule::CollisionCheck() { Log::Info("Player collided,penalty"); }

void TutorialTurnControl::OnTriggerEnter(Collider& other) {
  Ref<TutorialManager> tutorial = TutorialFor(other);
  if (!tutorial || tutorial->tutorialLevel != 3) return;
  if (tutorial->turnTutorial) {
    Log::Info("Turn Rule Complete");
    tutorial->Tutorial_TurnRuleComplete();
  } else {
    tutorial->TutorialFailed();
  }
}

// ---- Light ----

void TutorialLightControl::OnStart() {
  // A time left out of lightTimers becomes one second. The three copies are kept because OnUpdate
  // counts lightTimers down in place and Restore needs the full values.
  auto timerAt = [this](size_t k) { return k < lightTimers.size() ? lightTimers[k] : 1.0f; };
  fTimer = timerAt(0);
  sTimer = timerAt(1);
  tTimer = timerAt(2);
  lightTimers = {fTimer, sTimer, tTimer};
  stateLights.assign(lights.size(), false);
}

void TutorialLightControl::Restore() { lightTimers = {fTimer, sTimer, tTimer}; }

void TutorialLightControl::Show(int lamp) {
  stateLights.assign(lights.size(), false);
  for (int k = 0; k < static_cast<int>(lights.size()); ++k) {
    if (lights[k]) lights[k]->SetActive(k == lamp);
    stateLights[k] = k == lamp;
  }
}

void TutorialLightControl::OnUpdate() {
  // Set by the last expiry or by a reset. The times are refilled before the new lamp counts down,
  // because its previous turn used its time up.
  if (lightState) {
    Restore();
    Show(index);
    lightState = false;
  }
  if (index < 0 || index >= static_cast<int>(lightTimers.size())) return;
  lightTimers[index] -= Clock::DeltaTime();
  if (lightTimers[index] > 0) return;
  int last = static_cast<int>(lightTimers.size()) - 1;
  // The end lamps set the direction and the middle one keeps it: lamp 0 sets count to 1, so the
  // index goes to 1 and then 2; lamp 2 sets it to -1, so it goes back to 1 and then 0.
  if (index == last) {
    count = -1;
    Log::Info("Index : {}", index);
  } else if (index == 0) {
    count = 1;
    Log::Info("Index : {}", index);
  }
  lightState = true;
  index += count;
}

void TutorialLightControl::ResetLightControl() {
  Restore();
  index = 0;
  // Shown at once rather than on the next update, so that LampOn already answers for lamp 0 when
  // this returns.
  Show(0);
  lightState = true;
  count = 1;
}

void TutorialTrafficlLightEnter::OnTriggerEnter(Collider& other) {
  if (!IsRuleDetector(other)) return;
  Log::Info("Player Traffic Trigger Enter");
  if (Ref<SceneObject> parent = Object().Parent()) {
    if (Ref<TutorialLightControl> light = parent->Get<TutorialLightControl>()) light->ResetLightControl();
  }
}

void TutorialTrafficlLightExit::OnTriggerEnter(Collider& other) {
  Ref<TutorialManager> tutorial = TutorialFor(other);
  if (!tutorial || tutorial->tutorialLevel != 4) return;
  Ref<SceneObject> parent = Object().Parent();
  Ref<TutorialLightControl> light = parent ? parent->Get<TutorialLightControl>() : Ref<TutorialLightControl>();
  if (light && light->LampOn(2)) {
    Log::Info("Light Rule Complete");
    tutorial->Tutorial_LightRuleComplete();
  } else {
    Log::Info("Light Rule Failed");
    tutorial->TutorialFailed();
  }
}

// ---- Wrong way ----

void TutorialWrongWayControl::OnTriggerEnter(Collider& other) {
  if (IsRuleDetector(other)) wrongWay = true;
}

void TutorialWrongWayControl::OnTriggerExit(Collider& other) {
  if (!IsRuleDetector(other)) return;
  // Separate visits do not add up: with a limit of 1 second, two stays of 0.6 seconds do not fail
  // the step.
  timer = 0;
  wrongWay = false;
}

void TutorialWrongWayControl::OnUpdate() {
  if (!wrongWay) return;
  timer += Clock::DeltaTime();
  if (timer < limitTimer) return;
  Log::Info("Wrong Way Failed");
  if (Ref<TutorialManager> tutorial = TutorialManager::Instance()) {
    tutorial->TutorialFailed();
    tutorial->WrongWayCrashRuleFailed("WrongWay");
  }
  // The car is back at the step's start, out of the zone; a trigger exit may not come for a moved body.
  wrongWay = false;
  timer = 0;
}

}  // namespace zt
