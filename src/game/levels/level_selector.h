#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace zt {

/// The level switch of a scene whose levels are already placed: at start it switches on the child named by the older
/// families' level id ("LoadingLevel"), read as a two-letter prefix and the rest.
class LevelSelector : public Component {
 public:
  std::string buLevel;                      ///< The id after its first two letters.
  std::string prefix;                       ///< The id's first two letters.
  Ref<SceneObject> FreeIcinKapanacakButon;  ///< Hidden for a free ride ("fr").

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnSceneLoaded(Scene& scene, LoadMode mode);
};

/// The level switch of the city-night levels: at start it switches on each child named exactly by the level id
/// ("LoadingLevel").
class LevelSelectorCityNight : public Component {
 protected:
  void OnStart() override;
};

/// The map's side of the older families: adds the scene that holds their levels and its screens when the level id
/// ("LoadingLevel") names one of them, so that the map alone stays a plain city.
class OlderLevelSceneLoader : public Component {
 public:
  std::string sceneName;
  std::vector<std::string> levels;  ///< The ids that the scene holds.

 protected:
  void OnWake() override;
};

}  // namespace zt
