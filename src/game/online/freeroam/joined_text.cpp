/*
 * Fades a join notice out frame by frame, one at a time: `isBusy` is set before the routine starts
 * and cleared when it ends.
 */
#include "game/online/freeroam/joined_text.h"

#include "engine/base/clock.h"
#include "engine/base/ref.h"
#include "engine/scene/routine.h"
#include "engine/widgets/text.h"

namespace zt {

void JoinedText::OnWake() {
  if (!text) text = Get<Text>();
}

void JoinedText::FadeToZero(const std::string& username) {
  if (isBusy || !text) return;
  isBusy = true;
  StartRoutine(FadeTextToZeroAlpha(this, 1, text, username), "FadeTextToZeroAlpha");
}

Routine JoinedText::FadeTextToZeroAlpha(Ref<JoinedText> self, float seconds, Ref<Text> label, std::string user) {
  label->color.a = 1;
  // A player's name is shown as it is written, never read as markup.
  label->richText = false;
  label->text = user + " has joined the game";
  while (label->color.a > 0) {
    // With `seconds` at 1 and frames of 0.02 s, each frame takes off 0.02, so the notice lasts
    // about 50 frames.
    label->color.a -= Clock::DeltaTime() / seconds;
    co_await NextFrame();
  }
  self->isBusy = false;
}

}  // namespace zt
