/*
 * Appends events as JSON lines to a file whose path and size limit sit in one shared sink.
 * Opening, closing and logging all take the sink's mutex, and an empty path means closed.
 */
#include "platform/device/analytics.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/base/clock.h"
#include "engine/base/date_time.h"
#include "engine/base/json.h"

namespace zt {

namespace {

struct Sink {
  std::mutex mutex;
  std::string path;
  size_t limit = 0;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

}  // namespace

void Analytics::Open(const std::string& folder, size_t limitBytes) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  std::filesystem::create_directories(folder);
  sink.path = (std::filesystem::path(folder) / "analytics.jsonl").string();
  sink.limit = limitBytes;
}

void Analytics::Close() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  sink.path.clear();
}

void Analytics::LogEvent(std::string_view name, const Json& parameters) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  if (sink.path.empty()) return;
  const std::string line =
      Json(Json::Object{{"time", Clock::UtcNow().ToString()}, {"event", name}, {"parameters", parameters}}).Dump() +
      "\n";
  std::error_code error;
  // The new line counts towards the limit: with a limit of 100, a file of 90 bytes moves aside
  // before a line of 20. If the move fails, the line still goes to the current file.
  if (std::filesystem::exists(sink.path, error) &&
      std::filesystem::file_size(sink.path, error) + line.size() > sink.limit) {
    std::filesystem::rename(sink.path, sink.path + ".old", error);
  }
  std::ofstream(sink.path, std::ios::app) << line;
}

}  // namespace zt
