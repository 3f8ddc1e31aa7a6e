/*
 * Turns the exception in flight into one line of text, counts it, keeps a few such lines until
 * `Take` hands them over, and logs every one. `Guarded` calls in from its catch block.
 */
#include "engine/base/failure.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/base/ref.h"

namespace zt {
namespace {

constexpr size_t kMostKept = 10;

int count = 0;
std::vector<std::string> kept;

std::string DescribeCurrentException() {
  try {
    // Rethrows to learn the type, so this must run while an exception is being handled; a bare
    // `throw` elsewhere ends the program.
    throw;
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "an unknown exception";
  }
}

}  // namespace

void Failures::ReportCurrent(const Tracked* owner, const char* during) {
  const auto* place = dynamic_cast<const Locatable*>(owner);
  const std::string report =
      fmt::format("{} in {}{}", DescribeCurrentException(), during, place ? " of " + place->Location() : "");
  ++count;
  // Reports A, A, B, A keep A, B, A, while the count reaches 4.
  if (kept.size() < kMostKept && (kept.empty() || kept.back() != report)) kept.push_back(report);
  Log::Write(LogLevel::Failure, report);
}

int Failures::Count() { return count; }

std::vector<std::string> Failures::Take() {
  count = 0;
  return std::exchange(kept, {});
}

}  // namespace zt
