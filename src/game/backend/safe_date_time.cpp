/*
 * Keeps a snapshot of the backend's time that stands still between answers. A read collects a
 * finished time-server query, returns the stored value and, when the last refresh is old or the
 * value untrusted, sends a request whose answer a later read shows. A good answer becomes the
 * snapshot; a failure answer starts one query on a worker, which hands back a plain number so that
 * the snapshot itself is written outside the worker.
 */
#include "game/backend/safe_date_time.h"

#include <chrono>
#include <cstdlib>
#include <future>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/backend/api.h"
#include "platform/net/ntp.h"

namespace zt {

DateTime SafeDateTime::ServerTime() {
  // Until an answer arrives, the device's clock is read once and frozen: after a first call at
  // 12:00:00, a call at 12:00:05 returns 12:00:00 too.
  if (!started_) {
    started_ = true;
    serverTime_ = Clock::UtcNow();
  }
  return serverTime_;
}

DateTime SafeDateTime::UtcNow() {
  CollectNtp();
  const DateTime now = Clock::UtcNow();
  const DateTime trusted = ServerTime();
  // The absolute gap also catches a device clock set back: from 12:00:10 to 12:00:00 is ten
  // seconds, over the limit of three.
  if (std::llabs((now - lastUpdate_).ticks) > 3 * TimeSpan::kTicksPerSecond || !success_) UpdateTime();
  return trusted;
}

void SafeDateTime::UpdateTime() {
  CollectNtp();
  lastUpdate_ = Clock::UtcNow();
  if (!API::IsOpen()) return;
  API::EmitGetServerTime()
      .Then([](const GetServerTimeResponse& answer) { OnServerAnswer(answer); })
      .Catch([](const std::exception&) {});
}

void SafeDateTime::OnServerAnswer(const GetServerTimeResponse& answer) {
  if (answer.Success() && answer.time) {
    Trust(*answer.time);
  } else {
    StartNtp();
  }
}

void SafeDateTime::Trust(const std::string& time) {
  const std::optional<DateTime> parsed = DateTime::Parse(time);
  if (!parsed) {
    Log::Error("The server's time does not read: {}", time);
    return;
  }
  started_ = true;
  serverTime_ = *parsed;
  success_ = true;
  lastUpdate_ = Clock::UtcNow();
}

namespace {

/// The time-server query runs here, so that a silent server never holds up a frame.
std::future<std::optional<double>>& NtpWork() {
  static std::future<std::optional<double>> work;
  return work;
}

}  // namespace

double SafeDateTime::LocalTime() { return static_cast<double>((Clock::UtcNow() - timeOffset()).ticks) / 10'000.0; }

uint32_t SafeDateTime::SwapEndianness(uint64_t x) {
  // 0x11223344 becomes 0x44332211; the upper 32 bits are dropped first.
  const auto low = static_cast<uint32_t>(x);
  return ((low & 0xFF) << 24) | ((low & 0xFF00) << 8) | ((low >> 8) & 0xFF00) | (low >> 24);
}

bool SafeDateTime::NtpTime(double& milliSeconds) {
  const std::optional<DateTime> answer = net::QueryNtp(ntpServer, ntpPort, 3000);
  if (!answer) {
    Log::Error("Could not get NTP time from {}", ntpServer);
    milliSeconds = LocalTime();
    return false;
  }
  milliSeconds = static_cast<double>((*answer - timeOffset()).ticks) / 10'000.0;
  return true;
}

bool SafeDateTime::NtpPending() { return NtpWork().valid(); }

void SafeDateTime::StartNtp() {
  if (NtpWork().valid()) return;  // One query at a time.
  // The future is kept in a static because one from std::async waits for its task when destroyed;
  // dropping it would block here.
  NtpWork() = std::async(std::launch::async, []() -> std::optional<double> {
    double milliSeconds = 0;
    if (!NtpTime(milliSeconds)) return std::nullopt;
    return milliSeconds;
  });
}

void SafeDateTime::CollectNtp() {
  std::future<std::optional<double>>& work = NtpWork();
  if (!work.valid() || work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // get() empties the future, which lets StartNtp launch the next query.
  const std::optional<double> milliSeconds = work.get();
  if (!milliSeconds) {
    success_ = false;  // The last value stays.
    return;
  }
  started_ = true;
  serverTime_ = timeOffset() + TimeSpan{static_cast<int64_t>(*milliSeconds * 10'000.0)};
  success_ = true;
}

void SafeDateTime::Reset() {
  // serverTime_ may stay, since ServerTime overwrites it while started_ is false.
  success_ = started_ = false;
  lastUpdate_ = {};
}

}  // namespace zt
