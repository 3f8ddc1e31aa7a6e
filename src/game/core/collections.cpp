/*
 * Small scene-object helpers for closing an object, emptying it and switching its siblings.
 */
#include "game/core/collections.h"

#include "engine/scene/scene_object.h"

namespace zt {

void GameObjectExt::CloseIfOpen(SceneObject& object) {
  if (object.ActiveSelf()) object.SetActive(false);
}

void GameObjectExt::DestroyChildren(SceneObject& object) { object.DestroyChildren(); }

void GameObjectExt::SetActiveNeighbours(SceneObject& object, bool isActive) {
  const Ref<SceneObject> parent = object.Parent();
  if (!parent) throw std::invalid_argument("a root has no neighbours");
  for (const Ref<SceneObject>& sibling : parent->Children()) {
    // Compared by address, so a sibling with the same name is still switched and only the object
    // itself keeps its state.
    if (sibling && sibling.Get() != &object) sibling->SetActive(isActive);
  }
}

}  // namespace zt
