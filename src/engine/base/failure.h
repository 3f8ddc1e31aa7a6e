#pragma once

#include <string>
#include <vector>

#include "engine/base/locatable.h"
#include "engine/base/ref.h"

namespace zt {

/// The exceptions that the engine's safety net has caught. Tests fail on any.
class Failures {
 public:
  /// Logs the exception being handled.
  static void ReportCurrent(const Tracked* owner, const char* during);
  static int Count();
  /// The first few reports since the last call; resets the count.
  static std::vector<std::string> Take();
};

/// Runs `call`; an exception ends only that call and is reported with the place of `owner`, which may be null.
template <class Call>
bool Guarded(const Tracked* owner, const char* during, Call&& call) {
  const Ref<const Tracked> culprit = owner;
  try {
    call();
    return true;
  } catch (...) {
    Failures::ReportCurrent(culprit.Get(), during);
    return false;
  }
}

}  // namespace zt
