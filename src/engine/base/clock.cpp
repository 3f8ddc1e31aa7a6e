/*
 * Holds one process-wide state that BeginFrame advances once per frame and NextFixedStep then
 * consumes in steps of equal length. The frame loop has to call NextFixedStep until it returns
 * false, because that last call also ends the step mode in which game time and delta time are the
 * step's. Real time ignores the scale and the frame limit. It also drives the date once that is
 * simulated.
 */
#include "engine/base/clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "engine/base/date_time.h"
#include "engine/base/math.h"

namespace zt {
namespace {

constexpr double kStepSeconds = 0.02;
/// Keeps a step that is due from slipping into the next frame through rounding.
constexpr double kTolerance = 1e-9;

struct State {
  double time = 0;
  double deltaTime = 0;
  double realTime = 0;
  double realDeltaTime = 0;
  double sceneLoadTime = 0;
  int64_t steps = 0;
  int frames = 0;
  float scale = 1;
  bool inStep = false;
  std::optional<DateTime> simulatedEpoch;  ///< The date at real time 0.

  // Multiplies a count instead of summing steps, so rounding errors do not pile up.
  double StepTime() const { return static_cast<double>(steps) * kStepSeconds; }
} state;

}  // namespace

double Clock::PreciseTime() { return state.inStep ? state.StepTime() : state.time; }
float Clock::Time() { return static_cast<float>(PreciseTime()); }
float Clock::DeltaTime() { return state.inStep ? kFixedDeltaTime : static_cast<float>(state.deltaTime); }
float Clock::TimeSinceSceneLoad() { return static_cast<float>(std::max(0.0, PreciseTime() - state.sceneLoadTime)); }
// With two steps done and game time at 0.05, this is (0.05 - 0.04) / 0.02 = 0.5.
float Clock::StepFraction() { return Clamp01(static_cast<float>((state.time - state.StepTime()) / kStepSeconds)); }
bool Clock::InFixedStep() { return state.inStep; }
double Clock::PreciseRealTime() { return state.realTime; }
float Clock::RealTime() { return static_cast<float>(state.realTime); }
float Clock::RealDeltaTime() { return static_cast<float>(state.realDeltaTime); }
int Clock::FrameCount() { return state.frames; }
float Clock::TimeScale() { return state.scale; }
void Clock::SetTimeScale(float scale) { state.scale = std::max(scale, 0.0f); }

DateTime Clock::UtcNow() {
  if (state.simulatedEpoch) return state.simulatedEpoch->AddSeconds(state.realTime);
  const std::chrono::duration<double> sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixSeconds(sinceEpoch.count());
}

DateTime Clock::LocalNow() {
  // A simulated date has no zone, so local time and UTC are then the same.
  if (IsSimulated()) return UtcNow();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return UtcNow().AddSeconds(static_cast<double>(local.tm_gmtoff));
}

// Takes off the real time already elapsed, so that UtcNow returns `now` at this very moment.
void Clock::Simulate(DateTime now) { state.simulatedEpoch = now.AddSeconds(-state.realTime); }
bool Clock::IsSimulated() { return state.simulatedEpoch.has_value(); }

// UtcNow is read before the state is replaced. Real time restarts at 0, so the current simulated
// date must become the new epoch or the date would jump back.
void Clock::Reset() { state = {.simulatedEpoch = IsSimulated() ? std::optional(UtcNow()) : std::nullopt}; }

void Clock::BeginFrame(double realSeconds) {
  ++state.frames;
  state.realDeltaTime = realSeconds;
  state.realTime += realSeconds;
  // At scale 1 a stall of one second adds a third of a second here, while real time above takes
  // all of it.
  state.deltaTime = std::min<double>(realSeconds, kLongestFrame) * state.scale;
  state.time += state.deltaTime;
}

bool Clock::NextFixedStep() {
  // At game time 0.05 the steps ending at 0.02 and 0.04 are due, but not the one ending at 0.06;
  // the remainder carries over to later frames.
  state.inStep = state.StepTime() + kStepSeconds <= state.time + kTolerance;
  if (state.inStep) ++state.steps;
  return state.inStep;
}

void Clock::MarkSceneLoad() { state.sceneLoadTime = state.time; }

}  // namespace zt
