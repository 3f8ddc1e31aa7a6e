#pragma once

#include <typeinfo>

#include "engine/scene/scene_object.h"
#include "game/core/singleton.h"

namespace zt {

/// A service that always exists: the first read makes one on a new object named after the class, kept across scenes.
template <class T>
class PersistentSingleton : public Component {
 public:
  static T& Instance() {
    if (!instance_) {
      Ref<T> found = singleton_internal::FirstEnabled<T>();
      if (!found) found = SceneObject::Create(BareTypeName(typeid(T))).template Add<T>();
      instance_ = found;
      instance_->Object().Root().KeepAcrossScenes();
    }
    return *instance_;
  }

 protected:
  void OnDestroy() override {
    if (instance_.Get() == static_cast<T*>(this)) instance_ = nullptr;
  }

 private:
  static inline Ref<T> instance_;
};

}  // namespace zt
