/*
 * Both StartCounter forms run the same coroutine, which recomputes the time left from the UTC
 * clock at each physics step instead of summing steps, and ends on expiry or when stop is set.
 */
#include "game/online/time_counter.h"

#include <cstdio>
#include <cstdlib>

#include "engine/base/clock.h"
#include "engine/scene/routine.h"
#include "engine/widgets/text.h"

namespace zt {

Routine TimeCounter::StartCounter(std::function<void()> onTimesUp) {
  return Run(this, std::move(onTimesUp), {}, false);
}

Routine TimeCounter::StartCounter(std::function<void()> onTimesUp, Ref<Text> txt) {
  return Run(this, std::move(onTimesUp), std::move(txt), true);
}

std::string TimeCounter::Format(TimeSpan left) {
  char text[8];
  // The absolute values keep a slight overrun at expiry from printing a minus sign; 1 h 2 min 5 s
  // reads "02:05".
  std::snprintf(text, sizeof text, "%02d:%02d", std::abs(left.Minutes()), std::abs(left.Seconds()));
  return text;
}

Routine TimeCounter::Run(TimeCounter* self, std::function<void()> onTimesUp, Ref<Text> txt, bool writes) {
  // Clears an earlier StopCounter, so that the same counter can be started again.
  self->stop = false;
  self->startTime = Clock::UtcNow();
  while (!self->stop) {
    const TimeSpan left = self->duration - (Clock::UtcNow() - self->startTime);
    self->currentTime = left.TotalSeconds();
    if (writes && txt) txt->text = Format(left);
    if (self->currentTime <= 0) {
      if (onTimesUp) onTimesUp();
      co_return;
    }
    co_await PhysicsStep();
  }
}

}  // namespace zt
