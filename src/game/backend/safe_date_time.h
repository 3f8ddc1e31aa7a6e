#pragma once

#include <string>

#include "engine/base/date_time.h"

namespace zt {

/// A clock the device cannot set: the backend's time, as of its last answer. Timers that pay out read it.
class SafeDateTime {
 public:
  /// The trusted time; it does not run on between answers. A read more than three seconds after the last refresh
  /// request, or while untrusted, asks the backend again (the answer lands in a later frame).
  static DateTime UtcNow();
  /// Asks the backend for its time.
  static void UpdateTime();
  /// Takes a time the backend gave (UTC text).
  static void Trust(const std::string& time);

  static bool Success() { return success_; }
  static void SetSuccess(bool success) { success_ = success; }
  static DateTime ServerTime();
  static DateTime LastUpdate() { return lastUpdate_; }
  /// Back to the state of a new run.
  static void Reset();

 private:
  static inline bool success_ = false;
  static inline bool started_ = false;
  static inline DateTime serverTime_;
  static inline DateTime lastUpdate_{};
};

}  // namespace zt
