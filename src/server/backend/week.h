#pragma once

#include <cmath>
#include <cstdint>

#include "engine/base/date_time.h"

namespace zt::server {

/// Monday 00:00 UTC of the week of `now`, in days since 1970 (a Thursday): the weekly boards start their weeks there.
inline int64_t WeekStart(const DateTime& now) {
  const int64_t day = static_cast<int64_t>(std::floor(now.UnixSeconds() / 86'400));
  const int64_t sinceMonday = ((day + 3) % 7 + 7) % 7;
  return day - sinceMonday;
}

}  // namespace zt::server
