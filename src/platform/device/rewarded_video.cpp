/*
 * Runs a small state machine for placeholder videos: loading makes one available, showing uses it
 * up and passes control to the presenter, and the presenter's answer ends the show and raises the
 * closing events. One shared state holds the flags and the presenter, which must be set before a
 * show can start.
 */
#include "platform/device/rewarded_video.h"

#include "engine/base/log.h"

namespace zt {

namespace {

struct State {
  bool initialized = false;
  bool loaded = false;
  bool showing = false;
  RewardedVideo::Presenter presenter;
};

State& TheState() {
  static State state;
  return state;
}

}  // namespace

void RewardedVideo::Initialize(const std::string& appKey, const std::string& adUnit) {
  TheState().initialized = true;
  Log::Info("Rewarded videos ready ({} / {}); they are local placeholders", appKey, adUnit);
}

void RewardedVideo::SetPresenter(Presenter presenter) { TheState().presenter = std::move(presenter); }
bool RewardedVideo::IsAvailable() { return TheState().loaded && !TheState().showing; }
bool RewardedVideo::IsShowing() { return TheState().showing; }
void RewardedVideo::OnApplicationPause(bool) {}

void RewardedVideo::Load() {
  State& state = TheState();
  // A second load raises nothing. During a show this flag is already false, so the next video can
  // be loaded then; it becomes available once the show ends.
  if (state.loaded) return;
  state.loaded = true;
  availabilityChanged.Raise(true);
}

void RewardedVideo::Show() {
  State& state = TheState();
  if (!state.loaded || state.showing) {
    showFailed.Raise("no video is loaded");
    return;
  }
  if (!state.presenter) {
    showFailed.Raise("no placeholder screen");
    return;
  }
  // Both flags change before the events, so handlers already see the video as used and showing.
  state.loaded = false;
  state.showing = true;
  availabilityChanged.Raise(false);
  started.Raise();
  // Shared by all copies of the callback, so only the first answer counts and a reward cannot be
  // raised twice.
  auto answered = std::make_shared<bool>(false);
  state.presenter([answered](Outcome outcome) {
    if (*answered) return;
    *answered = true;
    // Cleared first, so that a handler of the events below can start the next video.
    TheState().showing = false;
    ended.Raise();
    if (outcome == Outcome::Finished) rewarded.Raise();
    closed.Raise();
  });
}

void RewardedVideo::Reset() {
  TheState() = State{};
  availabilityChanged.Clear();
  started.Clear();
  rewarded.Clear();
  closed.Clear();
  showFailed.Clear();
  clicked.Clear();
  ended.Clear();
}

}  // namespace zt
