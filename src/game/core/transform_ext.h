#pragma once

#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace zt {

/// Components found by walking the scenes' trees: each loaded scene in load order, each root in its scene's order,
/// and every object under it, hidden ones included.
struct TransformExt {
  template <class T>
  static std::vector<Ref<T>> FindObjects() {
    std::vector<Ref<T>> found;
    for (const Ref<Scene>& scene : Scenes::Loaded()) Append(*scene, found);
    return found;
  }
  template <class T>
  static std::vector<Ref<T>> FindObjectsInScene(const Scene& scene) {
    std::vector<Ref<T>> found;
    Append(scene, found);
    return found;
  }

 private:
  template <class T>
  static void Append(const Scene& scene, std::vector<Ref<T>>& found) {
    for (const Ref<SceneObject>& root : scene.Roots()) {
      for (Ref<T>& component : root->GetAllInChildren<T>(Inactive::Include)) found.push_back(std::move(component));
    }
  }
};

}  // namespace zt
