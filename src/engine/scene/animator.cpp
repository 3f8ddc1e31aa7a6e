/*
 * Moves one clip at a time forward and picks the next clip from named parameters. Each update
 * takes at most one transition, advances `time_` by a share of the clip, poses the objects if that
 * share has changed, and last runs the cues the step has crossed. `Play` clears `posed_`, so a new
 * state is shown even when its time stands still.
 */
#include "engine/scene/animator.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/scene/scene_object.h"

namespace zt {

void Animator::Play(std::string_view state, float t) {
  const auto found = std::ranges::find(states, state, &AnimationState::name);
  if (found == states.end()) return;
  state_ = found - states.begin();
  time_ = t;
  posed_ = false;
}

bool Animator::IsIn(std::string_view state) const { return state_ < states.size() && states[state_].name == state; }

void Animator::SetInteger(std::string_view name, int value) { parameters_[std::string(name)] = {value, false}; }
void Animator::SetTrigger(std::string_view name) { parameters_[std::string(name)] = {1, true}; }

int Animator::GetInteger(std::string_view name) const {
  const auto found = parameters_.find(name);
  return found == parameters_.end() ? 0 : found->second.value;
}

void Animator::OnDisable() {
  // Disabling only the component keeps everything; the reset needs the object itself to be
  // inactive.
  if (keepsStateWhenInactive || Object().ActiveInHierarchy()) return;
  parameters_.clear();
  state_ = 0;
  time_ = 0;
  posed_ = false;
}

void Animator::OnUpdate() {
  if (states.empty()) return;
  TakeTransition();
  const AnimationState& state = states[state_];
  const auto shareOfClip = [&](float time) { return state.loops ? Repeat(time, 1) : Clamp01(time); };

  // An ended clip's time runs on past 1, so it is clamped before going backwards: from 3.5 it
  // would otherwise stand at its end for 2.5 clip lengths.
  const float before = speed < 0 && !state.loops ? Clamp01(time_) : time_;
  const float seconds = usesRealTime ? Clock::RealDeltaTime() : Clock::DeltaTime();
  time_ = before + speed * seconds / std::max(state.seconds, 1e-4f);
  if (!state.loops) time_ = std::max(time_, 0.0f);

  const bool begins = !std::exchange(posed_, true);
  if (state.pose && (begins || shareOfClip(time_) != shareOfClip(before))) state.pose(shareOfClip(time_));
  // `RunCues` leaves out the start of its span, so a first step from 0 begins just below it to
  // catch a cue at 0.
  RunCues(begins && before == 0 ? -1e-6f : before, time_);
}

void Animator::TakeTransition() {
  for (const AnimationTransition& transition : transitions) {
    if (transition.from.empty() ? IsIn(transition.to) : !IsIn(transition.from)) continue;
    if (transition.parameter.empty() ? time_ < 1 : GetInteger(transition.parameter) != transition.value) continue;
    const auto used = parameters_.find(transition.parameter);
    if (used != parameters_.end() && used->second.isTrigger) used->second.value = 0;
    Play(transition.to);
    return;
  }
}

void Animator::RunCues(float from, float to) {
  const AnimationState& state = states[state_];
  for (const AnimationState::Cue& cue : state.cues) {
    // Moves the cue to its last pass up to `to`. A cue at 0.25 in a step from 1.9 to 2.3 gives
    // 0.25 + floor(2.05) = 2.25 and runs; a step over several passes runs it once.
    const float time = state.loops ? cue.time + std::floor(to - cue.time) : cue.time;
    if (from < time && time <= to) cue.call();
  }
}

}  // namespace zt
