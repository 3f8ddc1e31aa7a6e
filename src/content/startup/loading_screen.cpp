#include "content/startup/loading_screen.h"

#include "engine/scene/scene.h"
#include "game/core/scene_loader.h"

namespace zt {

void AddLoadingScreen() {
  Scenes::Register("LoadingScreen",
                   [](Scene& scene) { scene.Add("SceneLoader", [](SceneObject& o) { o.Add<SceneLoader>(); }); });
}

}  // namespace zt
