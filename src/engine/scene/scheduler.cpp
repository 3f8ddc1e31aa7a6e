/*
 * Runs coroutines and delayed calls for components. Start() wraps a routine in a task and runs it
 * to its first wait; each Resume() then steps the tasks whose wait is over at that moment of the
 * frame. Awaiting code finds its task through `runningTask`, which is set only while a step is on
 * the stack. Stopping and cancelling merely mark entries, and FreeFinished() later removes them,
 * so both are possible from inside a running routine or call.
 */
#include "engine/scene/scheduler.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/failure.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace zt {
namespace {

/// Keeps a wait of exactly some frames from slipping into the next one through rounding.
constexpr double kTolerance = 1e-6;

// The task being stepped, or null between steps. A Wait or Routine can therefore be awaited only
// inside Step().
RoutineTask* runningTask = nullptr;
// Numbers the calls of Resume(), so that a wait can tell whether it began in the current one.
uint64_t resumePass = 0;

}  // namespace

/// A started routine, with the routines that it awaits in turn.
class RoutineTask : public Tracked {
 public:
  RoutineTask(Component& owner, Routine routine, std::string_view name)
      : owner(owner), name(name), routine_(std::move(routine)), innermost_(routine_.frame_) {}

  /// Runs up to the next wait.
  void Step() {
    // Steps nest when a routine starts another one, so the outer task is put back afterwards.
    RoutineTask* const outer = std::exchange(runningTask, this);
    innermost_.resume();
    runningTask = outer;
    if (!routine_.frame_.done()) return;
    finished = true;
    // Rethrows what escaped the outermost routine, inside the guard, so that it does not reach the
    // caller of Step().
    Guarded(owner.Get(), "a routine", [&] { routine_.await_resume(); });
  }

  void BeginWait(std::coroutine_handle<> waiting, Wait::Kind kind, double amount, std::function<bool()> condition) {
    // The waiting frame may be several routines deep. The next step resumes it directly, not the
    // outermost one.
    innermost_ = waiting;
    kind_ = kind;
    condition_ = std::move(condition);
    waitFrame_ = Clock::FrameCount();
    waitPass_ = resumePass;
    // A frame number or a time, depending on the kind: 2 frames from frame 10 give 12, and half a
    // second from 3.0 gives 3.5. The other kinds ignore it.
    until_ = amount + (kind == Wait::Kind::Seconds       ? Clock::PreciseTime()
                       : kind == Wait::Kind::RealSeconds ? Clock::PreciseRealTime()
                                                         : waitFrame_);
  }

  bool IsDue(Scheduler::Moment moment) {
    using enum Scheduler::Moment;
    // Tasks started during a pass join the end of the list being walked; without the pass check
    // their first wait could end in that same pass.
    if (finished || waitPass_ == resumePass) return false;
    // Even a wait of 0 frames or 0 seconds lasts until the Update of a later frame.
    const bool inLaterUpdate = moment == Update && Clock::FrameCount() > waitFrame_;
    switch (kind_) {
      case Wait::Kind::PhysicsStep:
        return moment == PhysicsStep;
      case Wait::Kind::EndOfFrame:
        return moment == EndOfFrame;
      case Wait::Kind::Frames:
        return inLaterUpdate && Clock::FrameCount() >= until_;
      case Wait::Kind::Seconds:
        return inLaterUpdate && Clock::PreciseTime() + kTolerance >= until_;
      case Wait::Kind::RealSeconds:
        return inLaterUpdate && Clock::PreciseRealTime() + kTolerance >= until_;
      case Wait::Kind::Condition:
        // Has no later-frame test, so a wait begun earlier in the frame can end in that frame's
        // Update.
        return moment == Update && ConditionHolds();
    }
    return false;
  }

  Ref<Component> owner;
  std::string name;
  bool finished = false;

 private:
  bool ConditionHolds() {
    bool holds = false;
    // A condition that fails ends the routine, or it would fail again at each Update.
    if (!Guarded(owner.Get(), "a routine's condition", [&] { holds = condition_(); })) finished = true;
    // The condition may itself have stopped this routine, hence the second test.
    return holds && !finished;
  }

  // Owns the outermost frame. Must be declared before `innermost_`, which the constructor
  // initializes from it.
  Routine routine_;
  std::coroutine_handle<> innermost_;
  Wait::Kind kind_ = Wait::Kind::Frames;
  std::function<bool()> condition_;
  double until_ = 0;
  int waitFrame_ = 0;
  uint64_t waitPass_ = 0;
};

namespace {

struct DelayedCall {
  Ref<const Component> owner;  ///< Emptied to cancel the call.
  std::string name;
  double due = 0;
  float interval = 0;
  std::function<void()> call;
};

// Both lists grow while they are walked, so their entries stay put on the heap.
std::vector<std::unique_ptr<RoutineTask>> tasks;
std::vector<std::unique_ptr<DelayedCall>> calls;

}  // namespace

Wait::Wait(Kind kind, double amount) : kind_(kind), amount_(amount) {}
Wait::Wait(std::function<bool()> condition) : kind_(Kind::Condition), condition_(std::move(condition)) {}

void Wait::await_suspend(std::coroutine_handle<> waiting) {
  runningTask->BeginWait(waiting, kind_, amount_, condition_);
}

Routine::~Routine() {
  if (frame_) frame_.destroy();
}

// Starts the awaited routine at once and notes whom to go back to. If the task was stopped
// meanwhile, control returns to Step() and the awaited routine never starts.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> caller) {
  if (runningTask->finished) return std::noop_coroutine();
  frame_.promise().caller = caller;
  return frame_;
}

// A failure travels outwards this way, surfacing in each awaiting routine in turn until one
// catches it.
void Routine::await_resume() const {
  if (frame_.promise().failure) std::rethrow_exception(frame_.promise().failure);
}

std::coroutine_handle<> Routine::promise_type::ResumeCaller::await_suspend(
    std::coroutine_handle<promise_type> finished) const noexcept {
  // The outermost routine has no caller, so its end returns control to Step().
  const std::coroutine_handle<> caller = finished.promise().caller;
  return caller && !runningTask->finished ? caller : std::noop_coroutine();
}

bool RoutineHandle::IsRunning() const { return task_ && !task_->finished; }

void RoutineHandle::Stop() const {
  if (task_) task_->finished = true;
}

Wait RoutineHandle::operator co_await() const {
  // The wait outlives this call, so the lambda keeps its own copy of the handle. An empty handle
  // counts as not running.
  return Until([handle = *this] { return !handle.IsRunning(); });
}

RoutineHandle Scheduler::Start(Component& owner, Routine routine, std::string_view name) {
  if (owner.removed_ || !owner.Object().ActiveInHierarchy()) {
    Log::Warning("A routine was not started on the inactive {}", owner.Location());
    return {};
  }
  // Set before the first step, so that a routine which stops its owner's routines in that step is
  // stopped too.
  owner.hasRoutines_ = true;
  RoutineTask& task = *tasks.emplace_back(std::make_unique<RoutineTask>(owner, std::move(routine), name));
  task.Step();
  return RoutineHandle(task);
}

void Scheduler::StopRoutines(Component& owner) {
  // The flag spares owners that never started a routine the walk through all tasks.
  if (!std::exchange(owner.hasRoutines_, false)) return;
  for (const auto& task : tasks) task->finished |= task->owner.Get() == &owner;
}

void Scheduler::StopRoutines(Component& owner, std::string_view name) {
  // Leaves `hasRoutines_` set, since routines of other names may still run.
  for (const auto& task : tasks) task->finished |= task->owner.Get() == &owner && task->name == name;
}

void Scheduler::Resume(Moment moment) {
  // Must precede the walk: it makes waits from earlier passes eligible, while those begun from
  // here on are held back.
  ++resumePass;
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (tasks[i]->IsDue(moment)) tasks[i]->Step();
  }
  FreeFinished();
}

void Scheduler::FreeFinished() {
  // Moved out first, since the destructor of a routine's local may start or stop another routine.
  std::vector<std::unique_ptr<RoutineTask>> finished;
  for (auto& task : tasks) {
    if (task->finished) finished.push_back(std::move(task));
  }
  // The emptied slots must go before `finished` is destroyed at the end of the function, since a
  // destructor that stops routines walks `tasks` and dereferences each entry.
  std::erase(tasks, nullptr);
  std::erase_if(calls, [](const auto& call) { return !call->owner; });
}

void Scheduler::AddCall(Component& owner, std::string_view name, float delay, float interval,
                        std::function<void()> call) {
  calls.push_back(std::make_unique<DelayedCall>(
      DelayedCall{owner, std::string(name), Clock::PreciseTime() + delay, interval, std::move(call)}));
}

void Scheduler::CancelCalls(const Component& owner) {
  for (const auto& call : calls) {
    // Only emptied, not erased, because RunDueCalls() may be walking the list.
    if (call->owner.Get() == &owner) call->owner = nullptr;
  }
}

void Scheduler::CancelCalls(const Component& owner, std::string_view name) {
  for (const auto& call : calls) {
    if (call->owner.Get() == &owner && call->name == name) call->owner = nullptr;
  }
}

bool Scheduler::HasCall(const Component& owner, std::string_view name) {
  return std::ranges::any_of(calls, [&](const auto& call) { return call->owner.Get() == &owner && call->name == name; });
}

void Scheduler::RunDueCalls() {
  const double now = Clock::PreciseTime();
  // The count is taken beforehand, so calls added by a running call wait for the next run.
  for (size_t i = 0, count = calls.size(); i < count; ++i) {
    DelayedCall& call = *calls[i];
    const Component* owner = call.owner.Get();
    if (!owner || call.due > now + kTolerance) continue;
    if (call.interval > 0) {
      // Counts from the previous due time to keep the rhythm: due 1.0, every 0.5, run at 1.1 gives
      // 1.5. Run late at 3.0 it gives 3.0, so missed repeats are dropped rather than made up in a
      // burst.
      call.due = std::max(call.due + call.interval, now);
    } else {
      // Emptied before the call runs, so that HasCall() no longer finds it and the call may
      // schedule itself anew.
      call.owner = nullptr;
    }
    Guarded(owner, "a delayed call", call.call);
  }
}

}  // namespace zt
