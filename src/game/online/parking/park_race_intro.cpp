#include "game/online/parking/park_race_intro.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"

namespace zt {

// ---- Countdown

void ParkRaceCounterDown::OnEnable() { ShowAnimate(); }

void ParkRaceCounterDown::ShowAnimate() {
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

void ParkRaceCameraAnim::AnimStart() {
  AnimationStarted.Raise();
  CancelCalls("AnimFinish");
  CallAfter("AnimFinish", klipLength, [this] { AnimFinish(); });
}

void ParkRaceCameraAnim::AnimFinish() { AnimationFinished.Raise(); }

// ---- Parked cars

void CarColor::OnWake() {
  _carRenderer = Object().GetInChildren<Renderer>(Inactive::Include);
  _index = carColors.empty() ? 0 : Rng().Range(0, static_cast<int>(carColors.size()));
}

void CarColor::OnEnable() { StartRoutine(Apply(this), "Apply"); }

void CarColor::ChangeColor() {
  if (Object().ActiveInHierarchy()) StartRoutine(Apply(this), "Apply");
}

Routine CarColor::Apply(Ref<CarColor> self) {
  co_await RealSeconds(0.1);
  if (!self || !self->_carRenderer || self->carColors.empty()) co_return;
  if (Asset<Material> material = self->_carRenderer->OwnMaterial()) {
    material->SetColor(self->carColors.at(self->_index));
  }
}

}  // namespace zt
