#include "game/garage/garage_manager.h"

#include "engine/scene/scene_object.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/ui/menu/menu_showcase.h"

namespace zt {

std::string GarageManager::ShownCarId() const {
  return selectCarIndex >= 0 && static_cast<size_t>(selectCarIndex) < GameConfigs::Cars.size()
             ? GameConfigs::Cars[selectCarIndex]
             : "";
}

void GarageManager::SpawnCar(int index, Ref<SceneObject> button) {
  if (index < 0 || static_cast<size_t>(index) >= GameConfigs::Cars.size()) return;
  selectCarIndex = index;
  currentButton = button;
  const std::string id = GameConfigs::Cars[index];
  const std::vector<std::string> owned = Database::Instance().Cars();
  carBuyed = std::find(owned.begin(), owned.end(), id) != owned.end();
  if (showcase) showcase->Show(id);
  // Every spawn ends any purchase in progress: the lists take clicks again.
  buyCar.Raise(true);
  carSpawned.Raise();
}

void GarageManager::CarChanged(const std::string& what, int index) { carChanged.Raise(what, index); }

}  // namespace zt
