#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/base/ref.h"

namespace zt {

/// The listener list behind every `Event`.
class EventBase {
 public:
  /// Removes the listeners added at run time and spares the bound ones.
  void Clear();
  /// Removes every run-time listener of one owner.
  void RemoveAll(Ref<const Tracked> owner);
  int ListenerCount() const;

 protected:
  using MethodKey = std::array<char, 2 * sizeof(void*)>;
  using Call = std::function<void(void* arguments)>;

  struct Listener {
    Ref<const Tracked> owner;
    bool owned = false;
    bool bound = false;
    MethodKey method{};
    Call call;
  };

  template <class Method>
  static MethodKey KeyOf(const Method& method) {
    MethodKey key{};
    if constexpr (std::is_member_function_pointer_v<Method>) std::memcpy(key.data(), &method, sizeof method);
    return key;
  }

  /// An owner is given as a pointer, a reference or a `Ref`.
  template <class Owner>
  static auto* Address(Owner&& owner) {
    if constexpr (std::is_base_of_v<Tracked, std::remove_cvref_t<Owner>>) {
      return &owner;
    } else {
      return &*owner;
    }
  }

  void Insert(const Tracked* owner, bool bound, MethodKey method, Call call);
  void Erase(const Tracked* owner, MethodKey method);
  bool Holds(const Tracked* owner, MethodKey method) const;
  void Dispatch(void* arguments) const;

 private:
  template <class Predicate>
  void KeepUnless(Predicate doomed);

  /// Replaced whole on every change, so that a raise in progress keeps the list it began with.
  std::shared_ptr<const std::vector<std::shared_ptr<const Listener>>> listeners_;
};

/// A synchronous, re-entrant notification. A listener goes when its owner does, and a failing one ends only itself.
///
/// A listener is a method of its owner or any callable. It takes the event's arguments or none; values given after a
/// method are passed to it instead:
///
///     Database::CashChanged.Add(this, &TopBar::ShowCash);
///     button.onClick.Bind(menu, &Menu::OpenTab, 2);
template <class... Args>
class Event : public EventBase {
 public:
  /// Adds a run-time listener. Adding one twice calls it twice.
  template <class Owner, class Callable, class... Fixed>
  void Add(Owner&& owner, Callable callable, Fixed... fixed) {
    Attach(Address(owner), false, std::move(callable), std::move(fixed)...);
  }

  /// Adds a builder's listener, which runs before the run-time ones and survives `Clear`.
  template <class Owner, class Callable, class... Fixed>
  void Bind(Owner&& owner, Callable callable, Fixed... fixed) {
    Attach(Address(owner), true, std::move(callable), std::move(fixed)...);
  }

  /// Binds a callable that lives as long as the event.
  template <class Callable>
  void Bind(Callable callable) {
    Attach(static_cast<const Tracked*>(nullptr), true, std::move(callable));
  }

  /// Removes the latest run-time listener with this owner and method.
  template <class Owner, class Method>
  void Remove(Owner&& owner, Method method) {
    Erase(Address(owner), KeyOf(method));
  }

  template <class Owner, class Method>
  bool Has(Owner&& owner, Method method) const {
    return Holds(Address(owner), KeyOf(method));
  }

  void Raise(Args... args) const {
    Pack pack{args...};
    Dispatch(&pack);
  }

 private:
  using Pack = std::tuple<Args&...>;

  template <class Owner, class Callable, class... Fixed>
  void Attach(Owner* owner, bool bound, Callable callable, Fixed... fixed) {
    const MethodKey key = KeyOf(callable);
    Insert(owner, bound, key, [=]([[maybe_unused]] void* pack) mutable {
      if constexpr (!std::is_member_function_pointer_v<Callable>) {
        if constexpr (std::is_invocable_v<Callable&, Args&...>) {
          std::apply(callable, *static_cast<Pack*>(pack));
        } else {
          callable(fixed...);
        }
      } else if constexpr (sizeof...(Fixed) == 0 && std::is_invocable_v<Callable, Owner*, Args&...>) {
        std::apply([&](Args&... args) { (owner->*callable)(args...); }, *static_cast<Pack*>(pack));
      } else {
        (owner->*callable)(fixed...);
      }
    });
  }
};

}  // namespace zt
