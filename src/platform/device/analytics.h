#pragma once

#include <string>
#include <string_view>

#include "engine/base/json.h"

namespace zt {

/// Analytics that never leave the machine: one JSON line per event in "analytics.jsonl" of the data folder. When the
/// file passes its limit it moves to "analytics.jsonl.old", replacing the older one, so at most twice the limit is
/// kept.
class Analytics {
 public:
  static void Open(const std::string& folder, size_t limitBytes = 1 << 20);
  static void Close();
  /// Nothing happens before `Open`.
  static void LogEvent(std::string_view name, const Json& parameters = Json::Object{});
};

}  // namespace zt
