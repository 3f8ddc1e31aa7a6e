#pragma once

#include <deque>
#include <vector>

#include "engine/scene/scene_object.h"

namespace zt {

/// What the engine knows about one concrete component class.
struct ComponentType {
  std::vector<Component*> instances;
  uint8_t idlePhases = 0;    ///< One bit for each per-frame call that the class does not override.
  uint8_t deafContacts = 0;  ///< One bit for each contact call that the class does not override.
};

/// Runs the callbacks of components at the right moments. Internal to the engine.
class LifeCycle {
 public:
  enum Phase { kFixedUpdate, kUpdate, kLateUpdate, kPhaseCount };
  /// Trigger calls first, then collision calls, each in the order enter, stay, exit.
  enum ContactCall { kTriggerEnter, kTriggerStay, kTriggerExit, kCollisionEnter, kCollisionStay, kCollisionExit };

  static std::deque<ComponentType>& Types();
  static uint64_t SerialOf(const Component& component) { return component.serial_; }

  static void Register(Component& component);
  /// Wakes, enables or disables one component to match its flags.
  static void Refresh(Component& component);
  /// Does so for a subtree, after its root's flag or parent has changed.
  static void Refresh(SceneObject& root);
  /// All the trees are active before the first callback runs, and all have woken before the first is enabled.
  static void Refresh(const std::vector<Ref<SceneObject>>& roots);
  static void MarkIdle(Component& component, Phase phase);
  static void MarkDeaf(Component& component, ContactCall call);

  /// Whether the component's class needs the call; one that has been destroyed is given the benefit of the doubt.
  static bool Hears(const Component& component, ContactCall call) {
    return !component.type_ || !(component.type_->deafContacts & 1 << call);
  }
  /// Whether a component of the object needs any of the trigger calls, or any of the collision calls.
  static bool HearsContacts(const SceneObject& object, bool triggers);
  /// Rises whenever a component comes or goes, or a class is found not to need a contact call: what is known of who
  /// hears contacts holds while it stays the same.
  static uint64_t HearingChanges();

  static void RunStarts();
  static void Run(Phase phase);
  static void TellPaused(bool paused);
  static void TellQuitting();

  static void Doom(SceneObject& object, float delay);
  static void Doom(Component& component);
  static void Destroy(Component& component);
  /// All the trees are disabled before any is destroyed, and their handles stay valid through every callback.
  static void Destroy(const std::vector<Ref<SceneObject>>& roots);
  /// Destroys what is doomed, and frees what has been destroyed.
  static void EndFrame();

 private:
  static void UpdateActiveFlags(SceneObject& root, std::vector<Ref<Component>>& changed);
  static void RunSwitches(std::vector<Ref<Component>>& changed);
  static void SetActiveFlags(SceneObject& object, bool active, std::vector<Ref<Component>>& changed);
  static void Wake(Component& component);
  static void Switch(Component& component);
  static void List(Component& component);
  static void RunDestroyCallback(Component& component);
  static void Unregister(Component& component);
  static std::vector<Ref<Component>> AwakeComponents();
};

}  // namespace zt
