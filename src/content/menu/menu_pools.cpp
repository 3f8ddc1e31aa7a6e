/*
 * Finds or makes the one "MenuPools" object, with its pooler and its holder for idle rows, then
 * appends a pool entry, so features can ask for rows in any order.
 */
#include "content/menu/menu_parts.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/core/object_pooler.h"

namespace zt::menu {

void AddPool(MainMenu& menu, std::string name, int size) {
  Ref<SceneObject> holder = menu.scene.Find("MenuPools");
  if (!holder) {
    holder = Ref<SceneObject>(&menu.scene.Add("MenuPools"));
    holder->Add<ObjectPooler>();
    // Idle rows wait out of sight.
    holder->AddChild("IdleRows").SetActive(false);
  }
  holder->Require<ObjectPooler>().pools.push_back(
      {.name = std::move(name), .size = size, .holderParent = menu.scene.Find("MenuPools/IdleRows")});
}

}  // namespace zt::menu
