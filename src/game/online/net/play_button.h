#pragma once

#include "engine/scene/component.h"

namespace zt {

class CityRoomEntry;

/// The menu's play button: offline it opens the level list; in the realtime play mode the master of a waiting room
/// starts its city for every member, and a player in no room drives into the free-roam city.
class PlayButton : public Component {
 public:
  Ref<SceneObject> Level;           ///< The offline level list.
  Ref<SceneObject> GameStarter;     ///< Carries the room's `RStartGame`.
  Ref<SceneObject> SettingsButton;  ///< Gives way to the level list.
  Ref<CityRoomEntry> freeRoam;      ///< The way into the free-roam city, for a player in no room.

  void Play();
  /// The room's start, whatever the menu's play mode.
  void StartOnlineDriving();
  void HideSettingsButton();
};

}  // namespace zt
