#pragma once

#include <string>

#include "game/online/net/lobby.h"

namespace zt {

class Routine;

/// Takes a player from a finished mode room back into a running free-roam city room: leaves the room, activates the
/// free-ride lobby, and joins a random open city room three seconds later.
class BackToCitySystem : public Lobby {
 public:
  Ref<SceneObject> FreerideLobby;
  Ref<SceneObject> ParkLobby;

  void BackToCity();
  void SetPlayerProperties() override;

 private:
  Routine LateConnect();
};

/// The way back from an online scene to the main menu: the exit control and every dropped connection lead there. It
/// also keeps the connection alive while the game is in the background.
class ReturnToLobby : public RelayCallbacks {
 public:
  static constexpr double kBackgroundTimeout = 45;  ///< Seconds the relay may stay silent while in the background.

  void OnClick_ReturnToLobby() { GoToMainMenu(); }
  void GoToMainMenu();
  void ChangeScene(const std::string& name);

 protected:
  void OnWake() override;
  void OnApplicationPause(bool paused) override;
  void OnDisconnected(const std::string& cause) override;
  void OnPlayerLeftRoom(const realtime::Player& player) override;
  void OnMasterClientSwitched(int actor) override;
  void OnLeftRoom() override;
};

}  // namespace zt
