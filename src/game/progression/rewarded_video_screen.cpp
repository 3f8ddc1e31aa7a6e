/*
 * Runs the screen of a rewarded video: the countdown opens the collect button, and collecting,
 * closing or losing the screen ends in one report through the callback `done`.
 */
#include "game/progression/rewarded_video_screen.h"

#include <cmath>

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"

namespace zt {

void RewardedVideoScreen::OnStart() {
  if (collectButton) collectButton->SetActive(false);
}

void RewardedVideoScreen::OnUpdate() {
  if (seconds <= 0) return;
  seconds -= Clock::RealDeltaTime();
  if (countdown) countdown->text = seconds > 0 ? std::to_string(static_cast<int>(std::ceil(seconds))) : "";
  if (seconds <= 0 && collectButton) collectButton->SetActive(true);
}

void RewardedVideoScreen::Collect() {
  if (seconds > 0) return;
  Finish(RewardedVideo::Outcome::Finished);
}

void RewardedVideoScreen::CloseEarly() {
  Finish(seconds > 0 ? RewardedVideo::Outcome::Closed : RewardedVideo::Outcome::Finished);
}

void RewardedVideoScreen::OnDestroy() {
  if (done) Finish(RewardedVideo::Outcome::Closed);
}

void RewardedVideoScreen::Finish(RewardedVideo::Outcome outcome) {
  // Taken out and cleared before the call, so that the OnDestroy which follows the root's
  // destruction finds it empty and reports no second outcome.
  auto call = std::move(done);
  done = nullptr;
  if (call) call(outcome);
  Object().Root().Destroy();
}

}  // namespace zt
