#pragma once

#include <functional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/ref.h"

namespace zt {

class Routine;
class Text;

/// A countdown on the wall clock, shared by the online screens' search and match timers. Start its routine on a
/// component of the caller: the countdown runs while that component is active, is tested once per physics step and
/// calls back at the first step at or after expiry. It keeps time across frame drops and a paused time scale.
/// The counter must outlive the routine it started.
class TimeCounter {
 public:
  TimeSpan duration;
  DateTime startTime;
  double currentTime = 0;  ///< Seconds left at the last step; zero or less at expiry.
  bool stop = false;       ///< Ends the countdown at its next step, without the callback.

  explicit TimeCounter(TimeSpan length) : duration(length) {}
  /// The name is for the caller's reading only.
  TimeCounter(TimeSpan length, const std::string& /*name*/) : duration(length) {}
  virtual ~TimeCounter() = default;

  virtual Routine StartCounter(std::function<void()> onTimesUp);
  /// The same, writing the time left into `txt` at every step.
  virtual Routine StartCounter(std::function<void()> onTimesUp, Ref<Text> txt);
  virtual void StopCounter() { stop = true; }

  /// A span as "mm:ss": the whole minutes within the hour and the whole seconds, without a sign.
  static std::string Format(TimeSpan left);

 private:
  static Routine Run(TimeCounter* self, std::function<void()> onTimesUp, Ref<Text> txt, bool writes);
};

}  // namespace zt
