/*
 * Times the race's countdown and the intro's camera flight, both started by enabling their object
 * and both telling listeners through events. The countdown is a routine that writes a number each
 * second and raises its event with "GO"; the flight waits out its clip length, then switches on
 * the fade and raises its end event.
 */
#include "game/online/parking/park_race_intro.h"

#include "engine/base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/core/scene_components.h"

namespace zt {

// ---- Countdown

void ParkRaceCounterDown::OnEnable() { ShowAnimate(); }

void ParkRaceCounterDown::ShowAnimate() {
  // Enabling again during a count replaces the running routine, so two never write the label by
  // turns.
  StopRoutine("Animate");
  StartRoutine(Animate(this), "Animate");
}

Routine ParkRaceCounterDown::Animate(Ref<ParkRaceCounterDown> self) {
  if (self->CountdownPanel) self->CountdownPanel->SetActive(true);
  for (int i = 0; i < self->waitSecond; ++i) {
    const int shown = self->waitSecond - i;
    Log::Info("[Test] animate true {}", shown);
    if (self->CounterText) self->CounterText->text = std::to_string(shown);
    co_await Seconds(1);
    // The component may be destroyed during the wait, so the reference is tested before its next
    // use.
    if (!self) co_return;
    Log::Info("[Test] go");
  }
  // "GO" stands a moment, as the race begins under it.
  if (self->CounterText) self->CounterText->text = "GO";
  self->Finished.Raise();
  if (self->waitSecond > 0) co_await Seconds(kGoSeconds);
  if (self && self->CountdownPanel) self->CountdownPanel->SetActive(false);
}

// ---- Intro camera

void ParkRaceCameraAnim::OnEnable() { AnimStart(); }

void ParkRaceCameraAnim::OnStart() { Log::Info("Klip Length : {}", klipLength); }

void ParkRaceCameraAnim::AnimStart() {
  AnimationStarted.Raise();
  // A restart drops the pending end, so the flight finishes once, counted from the latest start.
  CancelCalls("AnimFinish");
  CallAfter("AnimFinish", klipLength, [this] { AnimFinish(); });
}

void ParkRaceCameraAnim::AnimFinish() {
  Log::Info("BuyFadeOut ");
  if (buyFadeOut) {
    Log::Info("BuyFadeOut Not Null");
    buyFadeOut->SetActive(true);
    Log::Info("BuyFadeOut True");
    if (Ref<BuyFadeOut> fade = buyFadeOut->Get<BuyFadeOut>()) fade->isBuy = true;
  } else {
    Log::Info("BuyFadeOut Null");
  }
  AnimationFinished.Raise();
}

}  // namespace zt
