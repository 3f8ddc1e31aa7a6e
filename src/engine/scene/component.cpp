/*
 * Hands a component's requests on to `LifeCycle`, which enables and destroys, and to `Scheduler`,
 * which keeps routines and delayed calls. The default contact and per-frame callbacks are not
 * empty: running one marks the component's whole type as having no use for that call. An override
 * must therefore not call its base version, or the calls stop for all instances of the class.
 */
#include "engine/scene/component.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>

#include "engine/scene/life_cycle.h"
#include "engine/scene/routine.h"
#include "engine/scene/scheduler.h"

namespace zt {

void Component::SetEnabled(bool enabled) {
  // Before the component is attached only the flag is stored. Setting the same value again
  // triggers no callbacks.
  if (std::exchange(enabled_, enabled) != enabled && object_) LifeCycle::Refresh(*this);
}

void* Component::SearchObject(Caster cast) const { return object_->Search(cast); }

bool Component::IsActiveAndEnabled() const { return enabled_ && !removed_ && object_ && object_->ActiveInHierarchy(); }

void Component::Destroy() {
  // The flag lets repeated calls queue the component only once.
  if (!std::exchange(doomed_, true)) LifeCycle::Doom(*this);
}

void Component::DestroyNow() { LifeCycle::Destroy(*this); }

RoutineHandle Component::StartRoutine(Routine routine, std::string_view name) {
  return Scheduler::Start(*this, std::move(routine), name);
}

void Component::StopRoutine(RoutineHandle handle) { handle.Stop(); }
void Component::StopRoutine(std::string_view name) { Scheduler::StopRoutines(*this, name); }
void Component::StopAllRoutines() { Scheduler::StopRoutines(*this); }

void Component::CallAfter(std::string_view name, float delay, std::function<void()> call) {
  Scheduler::AddCall(*this, name, delay, 0, std::move(call));
}

void Component::CallEvery(std::string_view name, float firstDelay, float interval, std::function<void()> call) {
  Scheduler::AddCall(*this, name, firstDelay, interval, std::move(call));
}

void Component::CancelCalls(std::string_view name) { Scheduler::CancelCalls(*this, name); }
void Component::CancelAllCalls() { Scheduler::CancelCalls(*this); }
bool Component::HasCall(std::string_view name) const { return Scheduler::HasCall(*this, name); }

std::string Component::Location() const {
  const char* mangled = typeid(*this).name();
  // The demangler allocates its result with malloc, hence `std::free`. It gives null on failure,
  // and the raw name is used instead.
  const std::unique_ptr<char, void (*)(void*)> type(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr), std::free);
  return fmt::format("{} at {}", type ? type.get() : mangled, object_ ? object_->Path() : "no object");
}

void Component::WatchObject() {
  // Remembered here as well, because a component may ask before it has an object whose flag could
  // be set.
  watching_ = true;
  if (object_) object_->watched_ = true;
}

void Component::OnTriggerEnter(Collider&) { LifeCycle::MarkDeaf(*this, LifeCycle::kTriggerEnter); }
void Component::OnTriggerStay(Collider&) { LifeCycle::MarkDeaf(*this, LifeCycle::kTriggerStay); }
void Component::OnTriggerExit(Collider&) { LifeCycle::MarkDeaf(*this, LifeCycle::kTriggerExit); }
void Component::OnCollisionEnter(const Collision&) { LifeCycle::MarkDeaf(*this, LifeCycle::kCollisionEnter); }
void Component::OnCollisionStay(const Collision&) { LifeCycle::MarkDeaf(*this, LifeCycle::kCollisionStay); }
void Component::OnCollisionExit(const Collision&) { LifeCycle::MarkDeaf(*this, LifeCycle::kCollisionExit); }

// One mark serves the whole type: `LifeCycle::Run` drops its instances from the phase on their
// next turn, and `List` no longer adds them.
void Component::OnFixedUpdate() { LifeCycle::MarkIdle(*this, LifeCycle::kFixedUpdate); }
void Component::OnUpdate() { LifeCycle::MarkIdle(*this, LifeCycle::kUpdate); }
void Component::OnLateUpdate() { LifeCycle::MarkIdle(*this, LifeCycle::kLateUpdate); }

}  // namespace zt
