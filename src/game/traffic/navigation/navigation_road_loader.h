#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;
class Toggle;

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

/// The settings' switch for the ocean city's road layout: it stores the choice for the next time the city loads.
class NavigationRoadSwitch : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<Text> state;  ///< Shows `onText` or `offText`, each a translated label.
  Ref<Text> onText;
  Ref<Text> offText;

  void Changed(bool on);

 protected:
  void OnEnable() override;

 private:
  void ShowState(bool on);
};

/// Sets the guide line's destination to its object whenever the object is shown, as the marker over the next stop.
class NavigateMeToBusStop : public Component {
 protected:
  void OnEnable() override;
};

}  // namespace zt
