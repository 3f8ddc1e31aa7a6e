#include "content/startup/intro_scene.h"

#include "engine/scene/scene.h"
#include "game/core/intro.h"
#include "game/core/scene_loader.h"

namespace zt {

void AddIntroScene() {
  Scenes::Register("Intro", [](Scene& scene) {
    scene.Add("AppStartCrashDetection", [](SceneObject& o) { o.Add<AppStartCrashDetection>(); });
    scene.Add("SceneLoader", [](SceneObject& o) { o.Add<SceneLoader>(); });
    scene.Add("Intro", [](SceneObject& o) { o.Add<Intro>(); });
  });
}

}  // namespace zt
