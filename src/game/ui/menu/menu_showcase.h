#pragma once

#include <string>

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Text;

/// A car of the catalogue, still, under `parent`: on show, not on the road, nothing of it falls, steers or drives.
/// Nothing when no car has that id.
Ref<SceneObject> InstantiateStillCar(const std::string& carId, SceneObject& parent);

/// Puts the player's current car on the menu's stand. The car stands still: its body does not simulate.
class MenuCarShowcase : public Component {
 public:
  Ref<SceneObject> stand;
  /// Shown while no car of that id exists.
  Ref<SceneObject> placeholder;
  Ref<SceneObject> shownCar;
  /// Shows the player's current car when the scene starts; a showroom's stand waits to be told.
  bool showCurrentOnStart = true;

  /// Replaces the shown car; an unknown id leaves the placeholder.
  void Show(const std::string& carId);

 protected:
  void OnStart() override;
};

/// Keeps the top bar's balances and name up to date, and has the player's level redrawn when his experience changes.
class TopBarView : public Component {
 public:
  Ref<Text> cash;
  Ref<Text> gold;
  Ref<Text> username;

  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace zt
