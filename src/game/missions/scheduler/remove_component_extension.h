#pragma once

#include "engine/base/log.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace zt {

/// Takes one component of a given type off an object.
struct RemoveComponentExtension {
  /// Removes `obj`'s component of type T: at once when `immediate`, else at the end of the frame. An object without
  /// one is logged and left alone.
  template <class T>
  static void RemoveComponent(SceneObject& obj, bool immediate) {
    const Ref<T> component = obj.Get<T>();
    if (!component) {
      Log::Error("Component is null");
      return;
    }
    if (immediate) {
      component->DestroyNow();
    } else {
      component->Destroy();
    }
  }
};

}  // namespace zt
