#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/base/locatable.h"
#include "engine/base/ref.h"

namespace zt {

class Collider;
class CopyMap;
class Routine;
class RoutineHandle;
class SceneObject;
struct Collision;
struct ComponentType;

/// A behaviour attached to a `SceneObject`. Include "engine/scene/scene_object.h" to reach the object itself, and
/// "engine/scene/routine.h" to start routines.
///
/// Life cycle: construct; wake when the object first becomes active (even if disabled); enable; start before the first
/// update; fixed update, update and late update; disable; destroy. An exception ends only the callback that threw it.
class Component : public Tracked, public Locatable {
 public:
  Component() = default;
  /// Copies the enabled flag only, so that a derived class can be copied onto another object.
  Component(const Component& other) : Tracked(), Locatable(), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;

  /// The object that carries this. Not available inside the constructor.
  SceneObject& Object() const { return *object_; }
  /// Shorthands for the object's `Get` and `Require`, which need no more than this header.
  template <class T>
  Ref<T> Get() const {
    return static_cast<T*>(SearchObject(&CastTo<T>));
  }
  template <class T>
  T& Require() const {
    return *Get<T>();
  }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;

  /// Removes this component at the end of the frame.
  void Destroy();
  /// Removes it now. Its memory stays valid to the end of the frame.
  void DestroyNow();
  bool IsDoomed() const { return doomed_; }

  /// Runs `routine` up to its first wait. It survives disabling, and ends when the object is deactivated or destroyed.
  /// On an inactive object it does not start.
  RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
  void StopRoutine(RoutineHandle handle);
  /// Stops every routine started under this name.
  void StopRoutine(std::string_view name);
  void StopAllRoutines();

  /// Delayed calls run on game time, stack under one name, survive disabling and deactivation, and end with this.
  void CallAfter(std::string_view name, float delay, std::function<void()> call);
  void CallEvery(std::string_view name, float firstDelay, float interval, std::function<void()> call);
  void CancelCalls(std::string_view name);
  void CancelAllCalls();
  bool HasCall(std::string_view name) const;

  std::string Location() const override;

  /// Components with a lower order wake, start and update first; equal ones go in tree order.
  virtual int CallOrder() const { return 0; }

  /// For `SceneObject::Copy`: the engine's own components add their twin to `target`; all others are left out.
  virtual void CopyTo(SceneObject& /*target*/) const {}
  /// Called on each twin once the whole copy stands, to point its references at the other twins.
  virtual void OnCopied(const CopyMap& /*twins*/) {}

  /// Contacts reach the components on the collider's object and on its body's object, even disabled ones. Reaching
  /// one of these tells the engine that the class needs no such call: a pair of colliders whose objects hold nothing
  /// that needs one is neither tested nor followed.
  virtual void OnTriggerEnter(Collider& other);
  virtual void OnTriggerStay(Collider& other);
  virtual void OnTriggerExit(Collider& other);
  virtual void OnCollisionEnter(const Collision& collision);
  virtual void OnCollisionStay(const Collision& collision);
  virtual void OnCollisionExit(const Collision& collision);

 protected:
  virtual void OnWake() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnDisable() {}
  /// Only for a component that has woken.
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

  /// Asks for the three notices below. They come in the middle of a change, so they should only note it.
  void WatchObject();
  /// The world pose or scale has changed. Comes once, and again only after the pose has been read.
  virtual void OnMoved() {}
  /// The object or one of its ancestors has a new parent or a new place among its siblings.
  virtual void OnReparented() {}
  virtual void OnLayerChanged() {}

 private:
  friend class LifeCycle;
  friend class Scene;
  friend class SceneObject;
  friend class Scheduler;

  /// What a search of an object's components looks for: the component as a `T`, or null.
  using Caster = void* (*)(Component*);
  template <class T>
  static void* CastTo(Component* component) {
    return dynamic_cast<T*>(component);
  }
  /// The first component of the object that `cast` accepts.
  void* SearchObject(Caster cast) const;

  /// Private, because reaching one of these tells the engine that the class needs no such call. Override them freely.
  virtual void OnFixedUpdate();
  virtual void OnUpdate();
  virtual void OnLateUpdate();

  SceneObject* object_ = nullptr;
  ComponentType* type_ = nullptr;
  uint64_t serial_ = 0;    ///< Rises with creation, and again at waking.
  uint32_t typeSlot_ = 0;  ///< Index among the instances of its type.
  uint8_t listed_ = 0;     ///< The per-frame lists that hold it.
  bool enabled_ = true;
  bool awake_ = false;
  bool running_ = false;  ///< Between OnEnable and OnDisable.
  bool started_ = false;
  bool doomed_ = false;
  bool removed_ = false;
  bool watching_ = false;
  bool hasRoutines_ = false;
};

}  // namespace zt
