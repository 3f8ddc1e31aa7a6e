#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/routine_handle.h"

namespace zt {

class RoutineTask;

/// What a routine can `co_await`. Derive from it, and hide `await_resume`, to make a wait that gives a value.
class Wait {
 public:
  enum class Kind { Frames, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition };

  explicit Wait(Kind kind, double amount = 0);
  explicit Wait(std::function<bool()> condition);

  bool await_ready() const { return kind_ == Kind::Condition && condition_(); }
  void await_suspend(std::coroutine_handle<> waiting);
  void await_resume() const {}

 private:
  Kind kind_;
  double amount_ = 0;
  std::function<bool()> condition_;
};

inline Wait NextFrame() { return Wait(Wait::Kind::Frames, 1); }
inline Wait Frames(int count) { return Wait(Wait::Kind::Frames, count); }
/// After the frame has been drawn.
inline Wait EndOfFrame() { return Wait(Wait::Kind::EndOfFrame); }
/// After the next physics step.
inline Wait PhysicsStep() { return Wait(Wait::Kind::PhysicsStep); }
/// Game time. Timed waits last at least until the next frame.
inline Wait Seconds(double seconds) { return Wait(Wait::Kind::Seconds, seconds); }
inline Wait RealSeconds(double seconds) { return Wait(Wait::Kind::RealSeconds, seconds); }

/// Goes on at once if the condition holds, and else tests it every frame. Write `Until([&] { return ...; })`.
template <class Condition>
Wait Until(Condition condition) {
  static_assert(std::is_trivially_destructible_v<Condition>,
                "capture by reference: g++ 12 destroys a lambda's copies twice inside a co_await expression");
  return Wait(std::function<bool()>(condition));
}

template <class Condition>
Wait While(Condition condition) {
  return Until([condition] { return !condition(); });
}

/// Timed work, written as a coroutine and run by `Component::StartRoutine`, or by `co_await` inside another routine.
/// A routine takes its arguments by value and is never a capturing lambda.
///
/// g++ 12 mishandles lambdas and braced aggregates that own memory when they are written inside a `co_await`
/// expression: put them in a local variable first.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    struct ResumeCaller {
      bool await_ready() const noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> finished) const noexcept;
      void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    ResumeCaller final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::coroutine_handle<> caller;
    std::exception_ptr failure;
  };

  Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine();

  bool await_ready() const { return false; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> caller);
  void await_resume() const;

 private:
  friend class RoutineTask;
  explicit Routine(std::coroutine_handle<promise_type> frame) : frame_(frame) {}

  std::coroutine_handle<promise_type> frame_;
};

}  // namespace zt
