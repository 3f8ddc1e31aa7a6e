/*
 * Registers the start-up scenes; must run before features add entries, because AddSceneList
 * empties that list.
 */
#include "content/startup/startup.h"

#include "content/startup/intro_scene.h"
#include "content/startup/loading_screen.h"
#include "content/startup/scene_list.h"

namespace zt {

void AddStartUp() {
  AddIntroScene();
  AddLoadingScreen();
  AddSceneList();
}

}  // namespace zt
