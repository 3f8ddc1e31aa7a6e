#pragma once

#include <string>

#include "engine/scene/scene_object.h"

namespace zt {

/// Adds the ocean city's navigation road layout to its maps when the player has switched it on
/// (preference "ocean_map_navigation" = 1); whatever showed the roads before is hidden then.
class NavigationRoadLoader : public Component {
 public:
  Ref<SceneObject> oldSystemSprite;  ///< May be empty.
  std::string roadPath = "Prefabs/NavigationPrefabs/ocean_city";
  bool isOpen = false;

  /// Creates the layout under this object.
  void LoadRoad();

 protected:
  void OnStart() override;
};

/// Sets the guide line's destination to its object whenever the object is shown, as the marker over the next stop.
class NavigateMeToBusStop : public Component {
 protected:
  void OnEnable() override;
};

}  // namespace zt
