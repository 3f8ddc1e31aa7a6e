#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/ref.h"

namespace zt {

/// The reason of a rejection that carries only a text.
class PromiseError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The text of a rejection's reason.
std::string Describe(const std::exception_ptr& error);

template <class T>
class Promise;

namespace promise_detail {

/// Holds a routine that awaits a promise until `settled` gives true, tested once a frame like any condition wait.
void WaitUntil(std::coroutine_handle<> waiting, std::function<bool()> settled);

template <class T>
using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

template <class T>
struct IsPromise : std::false_type {};
template <class T>
struct IsPromise<Promise<T>> : std::true_type {};

template <class T>
struct State {
  enum class Phase { Pending, Resolved, Rejected };
  Phase phase = Phase::Pending;
  std::optional<Stored<T>> value;
  std::exception_ptr error;
  std::vector<std::function<void()>> waiting;

  void Settle() {
    auto list = std::move(waiting);
    waiting.clear();
    for (auto& call : list) call();
  }
};

/// What a callable returns when it is given the value of a `Promise<T>`.
template <class F, class T>
struct ResultOf {
  using type = std::invoke_result_t<F, const T&>;
};
template <class F>
struct ResultOf<F, void> {
  using type = std::invoke_result_t<F>;
};

template <class T>
struct Unwrap {
  using type = T;
};
template <class T>
struct Unwrap<Promise<T>> {
  using type = T;
};

}  // namespace promise_detail

/// A value that arrives later, or a failure. Settles once; later settlements are ignored. Callbacks run on the thread
/// that settles it (the main thread throughout the game), at once when it has settled already.
///
///     api.GetUser().Then(this, [this](const Json& answer) { Show(answer); }).Catch([](auto& error) { ... });
///
/// A promise may never settle; its callbacks then never run. A callback that throws rejects the promise it returned.
/// Callbacks given an owner are skipped, and their promise never settles, once that owner is gone.
template <class T>
class Promise {
  using State = promise_detail::State<T>;
  using Phase = typename State::Phase;

 public:
  using Value = promise_detail::Stored<T>;

  Promise() : state_(std::make_shared<State>()) {}

  static Promise Resolved(Value value = {}) {
    Promise promise;
    promise.Resolve(std::move(value));
    return promise;
  }
  static Promise Rejected(std::exception_ptr error) {
    Promise promise;
    promise.Reject(std::move(error));
    return promise;
  }
  static Promise Rejected(const std::string& message) {
    return Rejected(std::make_exception_ptr(PromiseError(message)));
  }

  void Resolve(Value value = {}) const {
    if (state_->phase != Phase::Pending) return;
    state_->value = std::move(value);
    state_->phase = Phase::Resolved;
    state_->Settle();
  }
  void Reject(std::exception_ptr error) const {
    if (state_->phase != Phase::Pending) return;
    state_->error = std::move(error);
    state_->phase = Phase::Rejected;
    state_->Settle();
  }
  void Reject(const std::string& message) const { Reject(std::make_exception_ptr(PromiseError(message))); }

  bool IsPending() const { return state_->phase == Phase::Pending; }
  bool IsResolved() const { return state_->phase == Phase::Resolved; }
  bool IsRejected() const { return state_->phase == Phase::Rejected; }
  /// Throws `std::logic_error` unless resolved.
  const Value& Get() const {
    if (!IsResolved()) throw std::logic_error("the promise is not resolved");
    return *state_->value;
  }
  const std::exception_ptr& Error() const { return state_->error; }

  /// Runs `onResolved` with the value. Returns the promise of its result; a callable that returns a promise is
  /// followed to that promise's result. A rejection passes through.
  template <class F>
  auto Then(F onResolved) const {
    return Chain(Ref<const Tracked>(), false, std::move(onResolved));
  }
  /// The same, skipped once `owner` is gone.
  template <class F>
  auto Then(Ref<const Tracked> owner, F onResolved) const {
    return Chain(owner, true, std::move(onResolved));
  }

  /// Runs `onRejected` with the reason, as `const std::exception_ptr&` or `const std::exception&`. The returned
  /// promise resolves with the value when this one does, and with what `onRejected` returns, if anything, when it
  /// fails; a handler that returns nothing leaves it pending.
  template <class F>
  Promise<T> Catch(F onRejected) const {
    return Recover(Ref<const Tracked>(), false, std::move(onRejected));
  }
  template <class F>
  Promise<T> Catch(Ref<const Tracked> owner, F onRejected) const {
    return Recover(owner, true, std::move(onRejected));
  }

  /// Runs `onSettled` in either case.
  template <class F>
  void Finally(F onSettled) const {
    OnSettled([onSettled = std::move(onSettled)]() mutable { onSettled(); });
  }

  /// A wait for routines: `co_await promise.Await()` gives the value, or throws the reason. A promise that never
  /// settles keeps the routine waiting until it is stopped.
  class Awaiter {
   public:
    explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
    bool await_ready() const { return state_->phase != Phase::Pending; }
    void await_suspend(std::coroutine_handle<> waiting) const {
      promise_detail::WaitUntil(waiting, [raw = state_.get()] { return raw->phase != Phase::Pending; });
    }
    Value await_resume() const {
      if (state_->phase == Phase::Rejected) std::rethrow_exception(state_->error);
      return *state_->value;
    }

   private:
    std::shared_ptr<State> state_;
  };
  Awaiter Await() const { return Awaiter(state_); }

 private:
  template <class U>
  friend class Promise;

  /// Callbacks are held by the state that calls them, so they hold it only by pointer.
  void OnSettled(std::function<void()> call) const {
    if (IsPending()) {
      state_->waiting.push_back(std::move(call));
    } else {
      call();
    }
  }

  template <class F>
  auto Chain(Ref<const Tracked> owner, bool owned, F onResolved) const {
    using Result = typename promise_detail::ResultOf<F, T>::type;
    using Next = typename promise_detail::Unwrap<Result>::type;
    Promise<Next> next;
    OnSettled([state = state_.get(), next, owner, owned, onResolved = std::move(onResolved)]() mutable {
      if (owned && !owner) return;
      if (state->phase == Phase::Rejected) {
        next.Reject(state->error);
        return;
      }
      try {
        if constexpr (promise_detail::IsPromise<Result>::value) {
          Result inner = Invoke(onResolved, *state);
          // The callback is held by `inner` itself, so it must not own it.
          inner.OnSettled([raw = inner.state_.get(), next] {
            if (raw->phase == promise_detail::State<Next>::Phase::Rejected) {
              next.Reject(raw->error);
            } else {
              next.Resolve(*raw->value);
            }
          });
        } else if constexpr (std::is_void_v<Result>) {
          Invoke(onResolved, *state);
          next.Resolve();
        } else {
          next.Resolve(Invoke(onResolved, *state));
        }
      } catch (...) {
        next.Reject(std::current_exception());
      }
    });
    return next;
  }

  template <class F>
  static decltype(auto) Invoke(F& call, State& state) {
    if constexpr (std::is_void_v<T>) {
      return call();
    } else {
      return call(std::as_const(*state.value));
    }
  }

  template <class F>
  Promise<T> Recover(Ref<const Tracked> owner, bool owned, F onRejected) const {
    Promise<T> next;
    OnSettled([state = state_.get(), next, owner, owned, onRejected = std::move(onRejected)]() mutable {
      if (state->phase == Phase::Resolved) {
        next.Resolve(*state->value);
        return;
      }
      if (owned && !owner) return;
      try {
        if constexpr (std::is_invocable_v<F&, const std::exception_ptr&>) {
          using Result = std::invoke_result_t<F&, const std::exception_ptr&>;
          if constexpr (std::is_void_v<Result>) {
            onRejected(state->error);
          } else {
            next.Resolve(onRejected(state->error));
          }
        } else {
          try {
            std::rethrow_exception(state->error);
          } catch (const std::exception& error) {
            using Result = std::invoke_result_t<F&, const std::exception&>;
            if constexpr (std::is_void_v<Result>) {
              onRejected(error);
            } else {
              next.Resolve(onRejected(error));
            }
          }
        }
      } catch (...) {
        next.Reject(std::current_exception());
      }
    });
    return next;
  }

  std::shared_ptr<State> state_;
};

/// Resolves when all have resolved, with their values in order; rejects with the first rejection.
template <class T>
Promise<std::vector<T>> All(std::vector<Promise<T>> promises) {
  Promise<std::vector<T>> all;
  if (promises.empty()) {
    all.Resolve({});
    return all;
  }
  auto values = std::make_shared<std::vector<std::optional<T>>>(promises.size());
  auto left = std::make_shared<size_t>(promises.size());
  for (size_t i = 0; i < promises.size(); ++i) {
    promises[i]
        .Then([all, values, left, i](const T& value) {
          (*values)[i] = value;
          if (--*left > 0) return;
          std::vector<T> done;
          for (auto& item : *values) done.push_back(std::move(*item));
          all.Resolve(std::move(done));
        })
        .Catch([all](const std::exception_ptr& error) { all.Reject(error); });
  }
  return all;
}

}  // namespace zt
