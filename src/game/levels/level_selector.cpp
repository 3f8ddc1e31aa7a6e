/*
 * Picks the level of a scene from the stored level id. Two of the components switch on the child
 * named by the id, and a third adds a further scene when its list holds the id. Nothing here
 * switches a level off, so level children have to be inactive before the start.
 */
#include "game/levels/level_selector.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"

namespace zt {

void LevelSelector::OnWake() { Scenes::loaded.Add(this, &LevelSelector::OnSceneLoaded); }

void LevelSelector::OnDestroy() { Scenes::loaded.Remove(this, &LevelSelector::OnSceneLoaded); }

void LevelSelector::OnSceneLoaded(Scene& /*scene*/, LoadMode /*mode*/) {
  Log::Info("[LEVEL SELECTOR] Cleaning On Scene Load ");
}

void LevelSelector::OnStart() {
  const std::string id = OrvanePrefs::GetString(LevelLoader::loadingLevel);
  // An id of fewer than two letters names no level.
  if (id.size() < 2) return;
  prefix = id.substr(0, 2);
  // "pa12" gives the prefix "pa" and the rest "12".
  buLevel = id.substr(2);
  if (prefix == "fr" && FreeIcinKapanacakButon) FreeIcinKapanacakButon->SetActive(false);
  for (int i = 0; i < Object().ChildCount(); ++i) {
    SceneObject& child = Object().Child(i);
    const std::string& name = child.Name();
    // The size test comes first because `substr(2)` throws on a one-letter name.
    if (name.size() >= 2 && name.substr(0, 2) == prefix && name.substr(2) == buLevel) child.SetActive(true);
  }
}

void LevelSelectorCityNight::OnStart() {
  const std::string id = OrvanePrefs::GetString(LevelLoader::loadingLevel, "stcn1");
  for (int i = 0; i < Object().ChildCount(); ++i) {
    if (Object().Child(i).Name() == id) Object().Child(i).SetActive(true);
  }
}

void OlderLevelSceneLoader::OnWake() {
  const std::string id = OrvanePrefs::GetString(LevelLoader::loadingLevel);
  // An id outside the list, or an empty list, adds no scene.
  if (std::find(levels.begin(), levels.end(), id) == levels.end()) return;
  Scenes::LoadAsync(sceneName, LoadMode::Additive);
}

}  // namespace zt
