/*
 * Takes components through waking, enabling, starting, per-frame calls and destruction, with all
 * bookkeeping in one shared `state`. A change of activity first sets the flags of whole trees and
 * only then runs callbacks, so these see the tree settled. Newly enabled components wait in
 * `starting`, and join the phase lists that `Run` walks when they start. Destruction switches
 * components off in the same way, then parks their memory in `destroyed` until `EndFrame`.
 * Callbacks may destroy or disable other components, so the lists hold `Ref`s that are tested
 * again before use.
 */
#include "engine/scene/life_cycle.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/base/clock.h"
#include "engine/base/failure.h"
#include "engine/scene/scene.h"
#include "engine/scene/scheduler.h"

namespace zt {
namespace {

/// A component's place in a list of calls.
struct Turn {
  int order = 0;
  uint64_t serial = 0;
  Ref<Component> component;

  // Order decides first, then serial: order 0 with serial 9 comes before order 1 with serial 3.
  bool operator<(const Turn& other) const { return std::pair(order, serial) < std::pair(other.order, other.serial); }
};

// `turns` stays sorted. Newcomers wait in `joining`, because a callback may list a component while
// `Run` is walking `turns`, and growing the vector then would invalidate the walk.
struct PhaseList {
  std::vector<Turn> turns;
  std::vector<Turn> joining;

  void AdmitJoining() {
    if (joining.empty()) return;
    std::sort(joining.begin(), joining.end());
    const auto first = turns.insert(turns.end(), joining.begin(), joining.end());
    std::inplace_merge(turns.begin(), first, turns.end());
    joining.clear();
  }
};

struct DoomedObject {
  Ref<SceneObject> object;
  double due = 0;
};

struct State {
  std::unordered_map<std::type_index, ComponentType*> typesByClass;
  // A deque, because components and `typesByClass` keep pointers to its elements, which must not
  // move as types are added.
  std::deque<ComponentType> types;
  uint64_t lastSerial = 0;
  uint64_t hearingChanges = 0;
  std::vector<Turn> starting;
  std::array<PhaseList, LifeCycle::kPhaseCount> phases;
  std::vector<DoomedObject> doomedObjects;
  std::vector<Ref<Component>> doomedComponents;
  std::vector<std::unique_ptr<Tracked>> destroyed;
};

/// Never destroyed, since a template in a static variable takes its prototype down when the process ends.
State& state = *new State;

void SortByCallOrder(std::vector<Ref<Component>>& components) {
  // The sort is stable, so components of equal order stay as they were gathered. No `Ref` may be
  // empty here.
  std::ranges::stable_sort(components, {}, [](const Ref<Component>& component) { return component->CallOrder(); });
}

}  // namespace

std::deque<ComponentType>& LifeCycle::Types() { return state.types; }

void LifeCycle::Register(Component& component) {
  // `typeid` names the full class only once construction is over, so a component must not be
  // registered from a base constructor.
  ComponentType*& type = state.typesByClass[typeid(component)];
  if (!type) type = &state.types.emplace_back();
  component.type_ = type;
  component.typeSlot_ = static_cast<uint32_t>(type->instances.size());
  component.serial_ = ++state.lastSerial;
  type->instances.push_back(&component);
  ++state.hearingChanges;
}

void LifeCycle::Unregister(Component& component) {
  if (!component.type_) return;
  std::vector<Component*>& instances = std::exchange(component.type_, nullptr)->instances;
  // Fills the gap with the last instance: removing A from A, B, C leaves C, B, and C takes slot 0.
  // If the component is itself the last, it is merely written over itself.
  instances[component.typeSlot_] = instances.back();
  instances.back()->typeSlot_ = component.typeSlot_;
  instances.pop_back();
  ++state.hearingChanges;
  Scheduler::StopRoutines(component);
  component.Expire();
}

void LifeCycle::Refresh(Component& component) {
  Wake(component);
  Switch(component);
}

void LifeCycle::Refresh(SceneObject& root) {
  std::vector<Ref<Component>> changed;
  UpdateActiveFlags(root, changed);
  RunSwitches(changed);
}

void LifeCycle::Refresh(const std::vector<Ref<SceneObject>>& roots) {
  std::vector<Ref<Component>> changed;
  for (const Ref<SceneObject>& root : roots) UpdateActiveFlags(*root, changed);
  RunSwitches(changed);
}

void LifeCycle::UpdateActiveFlags(SceneObject& root, std::vector<Ref<Component>>& changed) {
  // A root takes its activity from its scene; with neither parent nor scene it is inactive.
  const bool aboveIsActive = root.parent_ ? root.parent_->active_ : root.scene_ && !root.scene_->dormant_;
  const bool active = aboveIsActive && root.activeSelf_ && !root.building_ && !root.dying_;
  if (active != root.active_) SetActiveFlags(root, active, changed);
}

void LifeCycle::RunSwitches(std::vector<Ref<Component>>& changed) {
  SortByCallOrder(changed);
  // All wake before any is enabled, so `OnEnable` can rely on what other components of the change
  // set up in `OnWake`. The flag is read anew, since an earlier callback may have changed it.
  for (const Ref<Component>& component : changed) {
    if (!component) continue;
    component->object_->active_ ? Wake(*component) : Scheduler::StopRoutines(*component);
  }
  for (const Ref<Component>& component : changed) {
    if (component) Switch(*component);
  }
}

void LifeCycle::SetActiveFlags(SceneObject& object, bool active, std::vector<Ref<Component>>& changed) {
  object.active_ = active;
  for (const auto& component : object.components_) changed.emplace_back(component.get());
  for (const auto& child : object.children_) {
    const bool childActive = active && child->activeSelf_ && !child->building_ && !child->dying_;
    // A child whose flag stays the same is skipped with its whole subtree, as nothing below it can
    // change either.
    if (childActive != child->active_) SetActiveFlags(*child, childActive, changed);
  }
}

void LifeCycle::Wake(Component& component) {
  if (component.awake_ || component.removed_ || !component.object_->active_) return;
  // Set before the callback, so that a refresh from inside `OnWake` cannot wake it twice.
  component.awake_ = true;
  // The new serial makes components of equal order run in the order of waking, not of creation.
  component.serial_ = ++state.lastSerial;
  Guarded(&component, "the wake", [&] { component.OnWake(); });
}

void LifeCycle::Switch(Component& component) {
  const bool running = component.awake_ && component.IsActiveAndEnabled();
  // Compares the wanted state with the present one, so needless calls do nothing and enable and
  // disable strictly alternate.
  if (running == component.running_) return;
  component.running_ = running;
  if (!running) {
    Guarded(&component, "the disable", [&] { component.OnDisable(); });
    return;
  }
  if (component.started_) {
    List(component);
  } else {
    state.starting.push_back({component.CallOrder(), component.serial_, component});
  }
  Guarded(&component, "the enable", [&] { component.OnEnable(); });
}

void LifeCycle::List(Component& component) {
  if (!component.type_) return;
  for (int phase = 0; phase < kPhaseCount; ++phase) {
    // Skips phases that already hold the component or that its type has no use for. Disabling
    // leaves `listed_` alone until `Run` drops the turn, so a component enabled again before then
    // keeps its place and is not listed twice.
    if ((component.listed_ | component.type_->idlePhases) & 1 << phase) continue;
    component.listed_ |= 1 << phase;
    state.phases[phase].joining.push_back({component.CallOrder(), component.serial_, component});
  }
}

void LifeCycle::MarkIdle(Component& component, Phase phase) { component.type_->idlePhases |= 1 << phase; }

void LifeCycle::MarkDeaf(Component& component, ContactCall call) {
  if (!component.type_ || component.type_->deafContacts & 1 << call) return;
  component.type_->deafContacts |= 1 << call;
  ++state.hearingChanges;
}

bool LifeCycle::HearsContacts(const SceneObject& object, bool triggers) {
  // Relies on the enter, stay and exit values of each kind being consecutive in `ContactCall`.
  const int first = triggers ? kTriggerEnter : kCollisionEnter;
  for (int i = 0; i < object.ComponentCount(); ++i) {
    const Component& component = object.ComponentAt(i);
    for (int call = first; call < first + 3; ++call) {
      if (Hears(component, static_cast<ContactCall>(call))) return true;
    }
  }
  return false;
}

uint64_t LifeCycle::HearingChanges() { return state.hearingChanges; }

void LifeCycle::RunStarts() {
  while (!state.starting.empty()) {
    // Takes the batch out first: components enabled by an `OnStart` land in the fresh list and
    // start in the next round of the loop.
    std::vector<Turn> turns = std::exchange(state.starting, {});
    std::sort(turns.begin(), turns.end());
    for (const Turn& turn : turns) {
      Component* component = turn.component.Get();
      // A component switched off and on before its start is queued twice; `started_` lets only the
      // first turn through.
      if (!component || !component->running_ || component->started_) continue;
      component->started_ = true;
      List(*component);
      Guarded(component, "the start", [&] { component->OnStart(); });
    }
  }
}

void LifeCycle::Run(Phase phase) {
  constexpr void (Component::*kCalls[])() = {&Component::OnFixedUpdate, &Component::OnUpdate, &Component::OnLateUpdate};
  constexpr const char* kNames[] = {"the fixed update", "the update", "the late update"};

  // Starts come before admission, so a component that starts here already gets this phase's call.
  RunStarts();
  PhaseList& list = state.phases[phase];
  list.AdmitJoining();
  // Calls and prunes in one walk. A component destroyed by its own callback stays in memory until
  // `EndFrame`, and its turn goes on the next run.
  std::erase_if(list.turns, [&](const Turn& turn) {
    Component* component = turn.component.Get();
    if (!component) return true;
    if (!component->running_ || component->type_->idlePhases & 1 << phase) {
      component->listed_ &= ~(1 << phase);
      return true;
    }
    Guarded(component, kNames[phase], [&] { (component->*kCalls[phase])(); });
    return false;
  });
}

std::vector<Ref<Component>> LifeCycle::AwakeComponents() {
  std::vector<Ref<Component>> components;
  for (const ComponentType& type : state.types) {
    for (Component* component : type.instances) {
      if (component->awake_ && component->object_->active_) components.emplace_back(component);
    }
  }
  // Sorting by serial first and then stably by order leaves equals in waking order. Disabled
  // components are included, those on inactive objects are not.
  std::ranges::sort(components, {}, [](const Ref<Component>& component) { return component->serial_; });
  SortByCallOrder(components);
  return components;
}

void LifeCycle::TellPaused(bool paused) {
  for (const Ref<Component>& component : AwakeComponents()) {
    if (component) Guarded(component.Get(), "the pause", [&] { component->OnApplicationPause(paused); });
  }
}

void LifeCycle::TellQuitting() {
  for (const Ref<Component>& component : AwakeComponents()) {
    if (component) Guarded(component.Get(), "the quit", [&] { component->OnApplicationQuit(); });
  }
}

void LifeCycle::Doom(SceneObject& object, float delay) {
  // A delay of 2 at time 10 falls due at 12; zero or less is due at the next `EndFrame`.
  state.doomedObjects.push_back({object, delay > 0 ? Clock::PreciseTime() + delay : 0});
}

void LifeCycle::Doom(Component& component) { state.doomedComponents.emplace_back(component); }

void LifeCycle::RunDestroyCallback(Component& component) {
  // Setting `removed_` first turns nested calls away and makes `Switch` see the component as
  // inactive, so `OnDisable` comes before `OnDestroy`.
  if (std::exchange(component.removed_, true)) return;
  component.doomed_ = true;
  Switch(component);
  if (component.awake_) Guarded(&component, "the destroy", [&] { component.OnDestroy(); });
}

void LifeCycle::Destroy(Component& component) {
  if (component.removed_) return;
  RunDestroyCallback(component);
  Unregister(component);
  auto& siblings = component.object_->components_;
  // Looked up only after the callbacks, which may have added or removed siblings.
  const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
  // Kept alive because one of its own callbacks may still be running.
  state.destroyed.push_back(std::move(*place));
  siblings.erase(place);
}

void LifeCycle::Destroy(const std::vector<Ref<SceneObject>>& roots) {
  std::vector<Ref<SceneObject>> dying;
  for (const Ref<SceneObject>& root : roots) {
    if (!root || root->dying_) continue;
    // `dying_` forces the tree inactive in the refresh below, whatever its own active flag says.
    root->dying_ = root->doomed_ = true;
    dying.push_back(root);
  }
  Refresh(dying);

  // Gathered after the refresh, whose callbacks may have added or destroyed components.
  std::vector<Ref<Component>> components;
  for (const Ref<SceneObject>& root : dying) {
    if (!root) continue;
    root->Walk([&](SceneObject& object) {
      for (const auto& component : object.components_) components.emplace_back(component.get());
    });
  }
  for (const Ref<Component>& component : components) {
    if (component) RunDestroyCallback(*component);
  }

  for (const Ref<SceneObject>& root : dying) {
    // Roots may be nested: taking the outer one expires the inner, which is then passed over.
    if (!root) continue;
    std::unique_ptr<SceneObject> tree = root->Detach();
    tree->Walk([](SceneObject& object) {
      object.dying_ = object.doomed_ = true;
      object.Expire();
      for (const auto& component : object.components_) {
        // A component added during the callbacks above gets no `OnDestroy`, but is still marked
        // and unregistered.
        component->removed_ = true;
        Unregister(*component);
      }
    });
    state.destroyed.push_back(std::move(tree));
  }
}

void LifeCycle::EndFrame() {
  // Callbacks and destructors may doom more, so passes repeat until one finds nothing due.
  while (true) {
    std::vector<Ref<SceneObject>> objects;
    std::erase_if(state.doomedObjects, [&](const DoomedObject& doomed) {
      const bool isDue = doomed.due <= Clock::PreciseTime();
      if (isDue) objects.push_back(doomed.object);
      return isDue || !doomed.object;
    });
    if (objects.empty() && state.doomedComponents.empty() && state.destroyed.empty()) return;

    for (const Ref<Component>& component : std::exchange(state.doomedComponents, {})) {
      if (component) Destroy(*component);
    }
    Destroy(objects);
    // A stopped routine's locals may still point at its component, so routines go first.
    Scheduler::FreeFinished();
    // The list is moved out before it is freed, so a destructor that adds to `destroyed` does not
    // touch the vector being torn down.
    std::exchange(state.destroyed, {});
  }
}

}  // namespace zt
