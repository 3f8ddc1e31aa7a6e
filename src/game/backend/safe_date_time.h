#pragma once

#include <cstdint>
#include <string>

#include "engine/base/date_time.h"
#include "game/backend/records.h"

namespace zt {

/// A clock the device cannot set: the backend's time, as of its last answer. Timers that pay out read it.
class SafeDateTime {
 public:
  /// The trusted time; it does not run on between answers. A read more than three seconds after the last refresh
  /// request, or while untrusted, asks the backend again (the answer lands in a later frame).
  static DateTime UtcNow();
  /// Asks the backend for its time.
  static void UpdateTime();
  /// The answer to "GET_SERVER_TIME": its time, or on a failure a query of the time server on a worker.
  static void OnServerAnswer(const GetServerTimeResponse& answer);
  /// Takes a time the backend gave (UTC text).
  static void Trust(const std::string& time);

  static bool Success() { return success_; }
  static void SetSuccess(bool success) { success_ = success; }
  static DateTime ServerTime();
  static DateTime LastUpdate() { return lastUpdate_; }
  /// Back to the state of a new run.
  static void Reset();

  /// The public time server asked when the backend answers with a failure; a setting.
  static inline std::string ntpServer = "pool.ntp.org";
  static inline uint16_t ntpPort = 123;
  /// One query of the time server (blocking): milliseconds since 1900-01-01 UTC, or the device's clock and false.
  static bool NtpTime(double& milliSeconds);
  /// The device's UTC time as milliseconds since 1900-01-01.
  static double LocalTime();
  /// The low 32 bits of `x` with their byte order reversed.
  static uint32_t SwapEndianness(uint64_t x);
  /// 1900-01-01 00:00:00 UTC, the time servers' epoch.
  static DateTime timeOffset() { return DateTime::FromDate(1900, 1, 1); }
  /// True while a time-server query runs on its worker.
  static bool NtpPending();

 private:
  static inline bool success_ = false;
  static inline bool started_ = false;
  static inline DateTime serverTime_;
  static inline DateTime lastUpdate_{};
  /// Takes the worker's answer once it has come, on the main thread.
  static void CollectNtp();
  static void StartNtp();
};

}  // namespace zt
