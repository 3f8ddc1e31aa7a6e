/*
 * Passes each message to the listeners, the log file and the terminal, in one process-wide `Sinks`
 * guarded by one mutex. `Write` first blanks out the concealed texts, so every output gets the
 * same cleaned message, then formats a line with the time and level if the file or the terminal
 * wants it.
 */
#include "engine/base/log.h"
#include "engine/base/date_time.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>

#include "engine/base/clock.h"
#include "engine/base/log_concealment.h"

namespace zt {
namespace {

// 2 MiB, in bytes.
constexpr size_t kLargestFile = 2 << 20;
// Cuts the message in the file and on the terminal; listeners get it whole.
constexpr size_t kLongestLine = 4000;
// Indexed by `LogLevel`, so the order must match the enumeration.
constexpr const char* kLevelNames[] = {"info", "warning", "error", "FAILURE"};
constexpr std::string_view kConcealed = "[concealed]";

struct Sinks {
  // Listeners run with this held, and a recursive mutex lets their thread lock it again.
  std::recursive_mutex mutex;
  std::map<int, Log::Listener> listeners;
  int lastId = 0;
  std::string path;
  std::ofstream file;
  size_t fileSize = 0;
  bool verbose = false;
  std::set<std::string, std::less<>> concealed;

  std::string WithoutSecrets(std::string_view message) const {
    std::string text(message);
    for (const std::string& secret : concealed) {
      // The search resumes after the replacement. Otherwise a secret such as "concealed" would be
      // found inside "[concealed]" again and the loop would not end.
      for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + kConcealed.size())) {
        text.replace(at, secret.size(), kConcealed);
      }
    }
    return text;
  }

  /// Begins a new file, and keeps the last one.
  void Rotate() {
    file.close();
    fileSize = 0;
    if (path.empty()) return;
    std::error_code ignored;
    // Failure is ignored because there may be no earlier file to move. An older ".old" file is
    // replaced.
    std::filesystem::rename(path, path + ".old", ignored);
    file.open(path);
    ::chmod(path.c_str(), 0600);
  }
};

/// Never destroyed, so that static destructors may still log.
Sinks& TheSinks() {
  static Sinks& sinks = *new Sinks;
  return sinks;
}

}  // namespace

void Log::Format(LogLevel level, fmt::string_view format, fmt::format_args args) {
  Write(level, fmt::vformat(format, args));
}

void Log::Write(LogLevel level, std::string_view message) {
  Sinks& sinks = TheSinks();
  const std::lock_guard lock(sinks.mutex);
  std::string clean;
  // `message` now views `clean`, which must therefore live until the end of the function.
  if (!sinks.concealed.empty()) message = clean = sinks.WithoutSecrets(message);
  for (const auto& [id, listener] : sinks.listeners) listener(level, message);
  if (!sinks.verbose && !sinks.file.is_open()) return;

  const std::string line = fmt::format("{} {}: {}\n", Clock::UtcNow().Format("HH:mm:ss.fff"),
                                       kLevelNames[static_cast<int>(level)], message.substr(0, kLongestLine));
  if (sinks.verbose) std::fputs(line.c_str(), stderr);
  // Checked before writing, so a line goes whole into the new file.
  if (sinks.fileSize + line.size() > kLargestFile) sinks.Rotate();
  // Flushed at once, so that the lines before a crash reach the file.
  sinks.file << line << std::flush;
  sinks.fileSize += line.size();
}

int Log::AddListener(Listener listener) {
  Sinks& sinks = TheSinks();
  const std::lock_guard lock(sinks.mutex);
  // Ids start at 1, so 0 can stand for no listener.
  sinks.listeners[++sinks.lastId] = std::move(listener);
  return sinks.lastId;
}

void Log::RemoveListener(int id) {
  const std::lock_guard lock(TheSinks().mutex);
  TheSinks().listeners.erase(id);
}

void Log::SetFile(const std::string& path) {
  const std::lock_guard lock(TheSinks().mutex);
  TheSinks().path = path;
  // Also moves a file already at `path` to ".old", so each call starts an empty log.
  TheSinks().Rotate();
}

void ConcealInLog(std::string_view secret) {
  if (secret.size() < 8) return;
  const std::lock_guard lock(TheSinks().mutex);
  TheSinks().concealed.emplace(secret);
}

void Log::SetVerbose(bool verbose) {
  const std::lock_guard lock(TheSinks().mutex);
  TheSinks().verbose = verbose;
}

}  // namespace zt
