#include "game/backend/safe_date_time.h"

#include <cstdlib>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "game/backend/api.h"

namespace zt {

DateTime SafeDateTime::ServerTime() {
  if (!started_) {
    started_ = true;
    serverTime_ = Clock::UtcNow();
  }
  return serverTime_;
}

DateTime SafeDateTime::UtcNow() {
  const DateTime now = Clock::UtcNow();
  const DateTime trusted = ServerTime();
  if (std::llabs((now - lastUpdate_).ticks) > 3 * TimeSpan::kTicksPerSecond || !success_) UpdateTime();
  return trusted;
}

void SafeDateTime::UpdateTime() {
  lastUpdate_ = Clock::UtcNow();
  if (!API::IsOpen()) return;
  API::EmitGetServerTime()
      .Then([](const GetServerTimeResponse& answer) {
        if (answer.Success() && answer.time) {
          Trust(*answer.time);
        } else {
          // TODO(online): fall back to a time server off the main thread.
          success_ = false;
        }
      })
      .Catch([](const std::exception&) {});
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

void SafeDateTime::Reset() {
  success_ = started_ = false;
  lastUpdate_ = {};
}

}  // namespace zt
