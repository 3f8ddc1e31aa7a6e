/*
 * Keeps the listeners in a list that is never edited in place: a change builds a new list and
 * swaps it in. A raise in progress goes on with the list it started from, so listeners may add or
 * remove others meanwhile, and the change shows from the next raise. Bound listeners come before
 * run-time ones, each group in the order of adding. Listeners whose owners have gone are skipped
 * at once and dropped when the list is next rebuilt.
 */
#include "engine/base/event.h"

#include <algorithm>

#include "engine/base/failure.h"

namespace zt {

/// Also drops the listeners whose owners have gone.
template <class Predicate>
void EventBase::KeepUnless(Predicate doomed) {
  if (!listeners_) return;
  // Copies pointers, not listeners, so each listener keeps its address, by which Erase picks out a
  // single one.
  auto kept = *listeners_;
  // `owned` tells a listener whose owner has gone from one that never had any; the reference is
  // null in both.
  std::erase_if(kept, [&](const auto& listener) { return (listener->owned && !listener->owner) || doomed(*listener); });
  listeners_ = std::make_shared<decltype(kept)>(std::move(kept));
}

void EventBase::Clear() {
  KeepUnless([](const Listener& listener) { return !listener.bound; });
}

void EventBase::RemoveAll(Ref<const Tracked> owner) {
  KeepUnless([&](const Listener& listener) { return !listener.bound && listener.owner == owner; });
}

int EventBase::ListenerCount() const {
  if (!listeners_) return 0;
  return std::ranges::count_if(*listeners_, [](const auto& listener) { return !listener->owned || listener->owner; });
}

void EventBase::Insert(const Tracked* owner, bool bound, MethodKey method, Call call) {
  std::vector<std::shared_ptr<const Listener>> next;
  if (listeners_) {
    std::ranges::copy_if(*listeners_, std::back_inserter(next),
                         [](const auto& listener) { return !listener->owned || listener->owner; });
  }
  // A bound listener goes in front of the first run-time one: adding bound D to bound A, B and
  // run-time C gives A, B, D, C.
  const auto place = bound ? std::ranges::find(next, false, &Listener::bound) : next.end();
  next.insert(place, std::make_shared<Listener>(Listener{owner, owner != nullptr, bound, method, std::move(call)}));
  listeners_ = std::make_shared<decltype(next)>(std::move(next));
}

void EventBase::Erase(const Tracked* owner, MethodKey method) {
  if (!listeners_) return;
  const Listener* latest = nullptr;
  for (const auto& listener : *listeners_) {
    // The search runs on after a match, so the last one added wins.
    if (!listener->bound && listener->owner.Get() == owner && listener->method == method) latest = listener.get();
  }
  if (latest) KeepUnless([&](const Listener& listener) { return &listener == latest; });
}

bool EventBase::Holds(const Tracked* owner, MethodKey method) const {
  return listeners_ && std::ranges::any_of(*listeners_, [&](const auto& listener) {
           return listener->owner.Get() == owner && listener->method == method;
         });
}

// `arguments` points to references to the raise's own values, so a listener that takes one by
// reference can change what later listeners get.
void EventBase::Dispatch(void* arguments) const {
  // This copy keeps the list alive when a listener causes it to be replaced.
  const auto listeners = listeners_;
  if (!listeners) return;
  for (const auto& listener : *listeners) {
    // Checked right before each call, because an earlier listener may have destroyed this owner.
    if (listener->owned && !listener->owner) continue;
    Guarded(listener->owner.Get(), "a listener", [&] { listener->call(arguments); });
  }
}

}  // namespace zt
