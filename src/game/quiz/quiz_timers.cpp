/*
 * Runs the quiz's answer timer and fills the ticket progress bar, both as routines that advance
 * once per physics step. Starting the timer replaces a running one, and each step writes the
 * elapsed time to the shared game info, from which stopping adds it to the player's total. The
 * ticket bar fills its sections one after another and remembers when it has finished.
 */
#include "game/quiz/quiz_timers.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/quiz/current_game_info.h"
#include "platform/tween/ui_tween.h"

namespace zt {

// ---- Countdown

void Countdown::SetUp() {
  // Both `OnStart` and the countdown routine call this, and whichever comes first does the work.
  if (setUp_) return;
  setUp_ = true;
  if (timerText) timerText->text.clear();
  if (Object().ChildCount() > 0) timerBar = Object().Child(0).Get<Image>();
  anim = Object().GetInParents<UiTween>();
}

void Countdown::OnStart() {
  SetUp();
  if (info) info->myTotalTime = 0;
}

std::string Countdown::Format(float seconds) {
  // The small addition absorbs float error from repeated subtraction: 12.99995 shows as 00:13, not
  // 00:12. Negative times show as 00:00.
  const int whole = std::max(0, static_cast<int>(std::floor(seconds + 1e-4f)));
  return fmt::format("{:02}:{:02}", (whole / 60) % 60, whole % 60);
}

void Countdown::StartCountdown() {
  StopRoutine(countdownRout);
  countdownRout = StartRoutine(CountdownRoutine());
}

void Countdown::StopCountdown() {
  if (timerText) timerText->text.clear();
  if (timerBar) timerBar->color = startColor;
  StopRoutine(countdownRout);
  countdownRout = {};
  if (anim && anim->IsOpen()) {
    // `countdownVal` holds elapsed seconds, not remaining ones. The linear timer stays out of the
    // total.
    if (info && !dynamic_cast<DeafultLinearTimer*>(this)) info->myTotalTime += info->countdownVal;
    anim->Close();
    Log::Warning("arttim");
  }
  if (info) info->StopSound(AudioSourceInfo("OVSoundhurry-up", 1));
}

void Countdown::CheckForSound(float elapsed) {
  // The rounding up matches once more than 6 seconds have passed, so with 20 seconds the sound
  // starts with about 14 left.
  if (soundChecker || static_cast<int>(std::ceil(elapsed)) != 7) return;
  if (info) info->PlaySound(AudioSourceInfo("OVSoundhurry-up", 0.7f, true));
  soundChecker = true;
}

void Countdown::TimesUp() {
  if (info) info->onTimesUp.Raise();
}

Routine Countdown::CountdownRoutine() {
  SetUp();
  timeLeft = defaultStartCountdownVal;
  if (timerBar) timerBar->fillAmount = 1;
  soundChecker = false;
  if (anim) {
    if (!anim->IsOpen()) anim->Open();
    // The time starts to run only after the panel's opening has played.
    co_await Seconds(anim->duration);
  }
  while (timeLeft > 0) {
    const float old = timeLeft;
    timeLeft = old - Clock::kFixedDeltaTime;
    const float elapsed = defaultStartCountdownVal - timeLeft;
    if (info) info->countdownVal = elapsed;
    // Uses the time before this step, so the first step still draws a full bar: 20 / 20 = 1.
    const float fraction = old / defaultStartCountdownVal;
    currentColor = Lerp(endColor, startColor, fraction);
    if (timerBar) {
      timerBar->fillAmount = fraction;
      timerBar->color = currentColor;
    }
    CheckForSound(elapsed);
    if (timerText) timerText->text = Format(defaultStartCountdownVal - elapsed);
    co_await PhysicsStep();
  }
  Log::Info("TimesUp");
  TimesUp();
  if (timerBar) timerBar->color = startColor;
}

void DeafultLinearTimer::OnStart() { SetUp(); }

// ---- TicketCounter

void TicketCounter::OnEnable() { rout = StartRoutine(FillTheLines()); }

void TicketCounter::OnDestroy() { StopRoutine(rout); }

Routine TicketCounter::FillTheLines() {
  // Set only at the end, so a run cut short is repeated at the next enabling.
  if (isPlayed) co_return;
  // Seven right answers give 2 lit sections, and ten give 0.
  const int n = Database::Instance().QuizCorrectCount() % 5;
  if (n == 0 && currentTicketCount) currentTicketCount->text = "0";
  for (int i = 0; i < n && i < static_cast<int>(sections.size()); ++i) {
    co_await FillALine(sections[i]);
    if (currentTicketCount) currentTicketCount->text = std::to_string(i + 1);
  }
  if (end && n == static_cast<int>(sections.size())) co_await FillALine(end);
  isPlayed = true;
}

Routine TicketCounter::FillALine(Ref<Image> image) {
  // An empty line is full after about 25 steps of 0.04; the limit of 40 ends the loop in any case.
  for (int step = 0; step < 40 && image; ++step) {
    image->fillAmount = std::min(1.f, image->fillAmount + 0.04f);
    if (std::abs(image->fillAmount - 1) < std::numeric_limits<float>::epsilon() * 4) {
      image->fillAmount = 1;
      co_return;
    }
    co_await PhysicsStep();
  }
}

}  // namespace zt
