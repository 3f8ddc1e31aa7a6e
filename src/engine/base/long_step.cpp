/*
 * Keeps one process-wide list of callbacks and runs it at intervals while a long step is open.
 * Each run restarts the interval when it ends, so the time the services take does not count.
 */
#include "engine/base/long_step.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace zt {

namespace {

using Steady = std::chrono::steady_clock;

struct State {
  std::vector<void (*)()> services;
  Steady::time_point last;
  bool serving = false;
};

State& Shared() {
  static State instance;
  return instance;
}

}  // namespace

LongStep::LongStep() {
  // Only the outermost step restarts the interval; nested ones cannot keep putting the services
  // off.
  if (open_++ == 0) Shared().last = Steady::now();
}

LongStep::~LongStep() { --open_; }

void LongStep::AddService(void (*service)()) {
  State& s = Shared();
  if (std::find(s.services.begin(), s.services.end(), service) == s.services.end()) s.services.push_back(service);
}

void LongStep::Serve() {
  State& s = Shared();
  if (s.serving || Steady::now() - s.last < std::chrono::duration<double>(kServiceSeconds)) return;
  // A service that itself calls `Tick` returns at once instead of recursing.
  s.serving = true;
  for (void (*service)() : s.services) service();
  s.serving = false;
  s.last = Steady::now();
}

}  // namespace zt
