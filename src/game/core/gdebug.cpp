/*
 * Keeps the list of class names whose lines may show, and gives each message its style before it
 * reaches the engine log.
 */
#include "game/core/gdebug.h"
#include "engine/base/log.h"

#include <algorithm>
#include <mutex>

namespace zt {

namespace {

// Built on first use, so a class can be added even while other globals are still being
// initialised.
std::vector<std::string>& Objects() {
  static std::vector<std::string> objects;
  return objects;
}

}  // namespace

void GDebug::Allow(const std::string& type, bool allowed) {
  auto& objects = Objects();
  const auto found = std::find(objects.begin(), objects.end(), type);
  if (allowed && found == objects.end()) objects.push_back(type);
  if (!allowed && found != objects.end()) objects.erase(found);
}

bool GDebug::Allowed(const std::string& type) {
  const auto& objects = Objects();
  return std::find(objects.begin(), objects.end(), type) != objects.end();
}

std::string GDebug::ApplyStyle(std::string_view message) {
  std::string styled =
      FontSize != DEFAULT_SIZE ? fmt::format("<size={}>{}</size>", FontSize, message) : std::string(message);
  styled += '\n';
  return styled;
}

void GDebug::Write(LogLevel level, std::string_view message) {
  // Log:: names the engine's log here, because lookup before :: skips functions, GDebug's own Log
  // among them.
  if (IsEnabled) Log::Write(level, ApplyStyle(message));
}

}  // namespace zt
