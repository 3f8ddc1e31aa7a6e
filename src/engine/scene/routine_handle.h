#pragma once

#include "engine/base/ref.h"

namespace zt {

class RoutineTask;
class Wait;

/// Names a started routine. Awaiting it waits until that routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(Ref<RoutineTask> task) : task_(task) {}

  bool IsRunning() const;
  explicit operator bool() const { return IsRunning(); }
  /// A routine that stops itself runs on to its next wait.
  void Stop() const;
  Wait operator co_await() const;

 private:
  Ref<RoutineTask> task_;
};

}  // namespace zt
