/*
 * Looks up a scene entry by exact name; the pointer returned aims into `scenes`, so growing that
 * vector may invalidate it.
 */
#include "game/core/scene_list.h"

#include "engine/base/log.h"

namespace zt {

SceneEntry* SceneList::Find(std::string_view sceneName) {
  for (SceneEntry& entry : scenes) {
    if (entry.sceneName == sceneName) return &entry;
  }
  Log::Error("No scene named {} in the scene list", sceneName);
  return nullptr;
}

}  // namespace zt
