#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace zt {

class Routine;

enum class LoadMode;
class Scene;

/// The in-game menu button, shown only while the player is in a realtime room on one of its maps. It lives on a
/// kept object and looks again after every scene load, and once more three seconds later, since a room is often
/// joined just after its map has loaded.
class MenuSettings : public Component {
 public:
  /// The in-game menu button.
  Ref<SceneObject> ppppp;
  /// Switched on once the room's scene has settled with the player's car standing still.
  std::vector<Ref<SceneObject>> objectsToEnable;
  /// Says that the room's menu needs a room, when the button is pressed after the room was left.
  Ref<SceneObject> notInRoomNotice;

  /// Whether the realtime service has this player in a room.
  static bool InRoom();
  void OnSceneLoaded(Scene& scene, LoadMode mode);
  Routine CheckRelayRoomStatus(std::string sceneName);
  void On_DisableEmotes() {}
  /// The button's press.
  void OpenRoomMenu();

 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(bool shown);
};

}  // namespace zt
