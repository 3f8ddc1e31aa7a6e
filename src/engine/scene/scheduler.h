#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"

namespace zt {

/// Runs the routines and delayed calls of all components. Internal to the engine.
class Scheduler {
 public:
  enum class Moment { PhysicsStep, Update, EndOfFrame };

  static RoutineHandle Start(Component& owner, Routine routine, std::string_view name);
  static void StopRoutines(Component& owner);
  static void StopRoutines(Component& owner, std::string_view name);
  static void Resume(Moment moment);
  static void FreeFinished();

  /// An interval of 0 calls once.
  static void AddCall(Component& owner, std::string_view name, float delay, float interval, std::function<void()> call);
  static void CancelCalls(const Component& owner);
  static void CancelCalls(const Component& owner, std::string_view name);
  static bool HasCall(const Component& owner, std::string_view name);
  static void RunDueCalls();
};

}  // namespace zt
