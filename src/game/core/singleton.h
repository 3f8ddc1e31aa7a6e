#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/scene/component.h"

/// Single-instance bases. Each is a template over the concrete class itself (`class GameManager : public
/// SingletonBehaviour<GameManager>`), so every concrete class has its own stored instance. None of them logs.
namespace zt {

class TypeQuery;

/// The bare name of a class, without its namespace: "AnalyticsManager".
std::string BareTypeName(const std::type_info& type);

namespace singleton_internal {

/// The scene's index of the components of one class (out of line, so that the bases need no scene search).
TypeQuery& QueryFor(const std::type_info& type, bool (*matches)(Component*));
/// The oldest enabled component of an active object in `query`, or null.
Component* FirstEnabled(TypeQuery& query);
/// Removes the object of a second instance at the end of the frame.
void DestroyObjectOf(Component& duplicate);

template <class T>
T* FirstEnabled() {
  static TypeQuery& query = QueryFor(typeid(T), [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
  return static_cast<T*>(FirstEnabled(query));
}

}  // namespace singleton_internal

/// A scene service with one current instance. The newest component of T is the instance from its construction on; a
/// component that wakes while a different live instance is recorded removes its whole object at the end of the frame.
template <class T>
class SingletonBehaviour : public Component {
 public:
  // Held as the base until the read: during this constructor the object is not yet a T.
  SingletonBehaviour() { instance_ = this; }

  /// The recorded instance, else the first active and enabled T; never creates one. Empty when there is none.
  static Ref<T> Instance() {
    if (!instance_) instance_ = FindFirst();
    return static_cast<T*>(instance_.Get());
  }
  static bool Exists() { return static_cast<bool>(Instance()); }

 protected:
  /// Subclasses call this first from their own; it tells whether this component stays.
  void OnWake() override {
    if (instance_ && instance_.Get() != this) {
      duplicate_ = true;
      singleton_internal::DestroyObjectOf(*this);
      return;
    }
    instance_ = this;
  }
  void OnDestroy() override {
    if (instance_.Get() == this) instance_ = nullptr;
  }
  /// True once the wake-up found another live instance.
  bool IsDuplicate() const { return duplicate_; }

 private:
  static Ref<T> FindFirst() { return singleton_internal::FirstEnabled<T>(); }

  static inline Ref<SingletonBehaviour> instance_;
  bool duplicate_ = false;
};

/// A shared data asset of which the game uses the first one loaded. Assets are held as `Asset<T>`; this only sees them.
template <class T>
class SingletonScriptableObject {
 public:
  /// The first live asset of T, or null. Loads nothing.
  static T* Instance() {
    if (!instance_ && !Live().empty()) instance_ = Live().front();
    return static_cast<T*>(instance_);
  }

  SingletonScriptableObject(const SingletonScriptableObject&) = delete;

 protected:
  /// Runs the load handler: the first live asset becomes the instance, whichever asset this is. The asset is kept as
  /// this base until it is asked for, since it is not yet a whole T while this runs.
  SingletonScriptableObject() {
    Live().push_back(this);
    instance_ = Live().front();
  }
  ~SingletonScriptableObject() {
    std::erase(Live(), this);
    if (instance_ == this) instance_ = nullptr;
  }

 private:
  static std::vector<SingletonScriptableObject*>& Live() {
    static std::vector<SingletonScriptableObject*> live;
    return live;
  }
  static inline SingletonScriptableObject* instance_ = nullptr;
};

/// A plain object with one shared instance, made on first use.
template <class T>
class Singleton {
 public:
  Singleton() { instance_ = static_cast<T*>(this); }
  Singleton(const Singleton&) = delete;
  ~Singleton() {
    if (instance_ == static_cast<T*>(this)) instance_ = nullptr;
  }

  static T& Instance() {
    if (!instance_) owned_ = std::make_unique<T>();
    return *instance_;
  }

 private:
  static inline T* instance_ = nullptr;
  static inline std::unique_ptr<T> owned_;
};

/// Components that keep a live set of every awake instance of T, for callers to walk. Kept in waking order.
template <class T>
class MultipleBehaviour : public Component {
 public:
  static inline std::vector<Ref<T>> Instances;

 protected:
  MultipleBehaviour() = default;

  void OnWake() override {
    Instances.push_back(static_cast<T*>(this));
    std::erase_if(Instances, [](const Ref<T>& entry) { return !entry || entry->IsDoomed(); });
  }
  void OnDestroy() override {
    std::erase_if(Instances, [this](const Ref<T>& entry) { return entry.Get() == static_cast<T*>(this); });
  }
};

}  // namespace zt
