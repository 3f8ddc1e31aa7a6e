#pragma once

#include <string>

#include "game/online/net/lobby.h"

namespace zt {

class LevelLoader;
class Routine;

/// While a quiz lobby is the current one, the world behind the quiz's screens is drawn at full resolution; the
/// quality setting's scale comes back with `ResetResolution`, and on quit.
class QuizChangeResolution : public Component {
 public:
  Ref<SceneObject> LLoader;       ///< The object of the scene's level loader.
  Ref<LevelLoader> LLoaderScript;
  std::string OldResolution;      ///< The screen's size when the change was made, as "1280x720".

  /// Only while the current lobby is the quiz's or the duel's; nothing without a level loader in the scene.
  void ChangeResolution();
  void ResetResolution();

 protected:
  void OnApplicationQuit() override { ResetResolution(); }
};

namespace quiz {

/// The quiz screen's lobby: opening the screen connects to the relay when needed and, once connected, publishes the
/// player's properties and makes the quiz's lobby the current one. In its own namespace, as the test library's
/// namespace has the same name.
class testing : public Lobby {
 public:
  void CreateRoom() override;

 protected:
  void HandleEnabled() override { CreateRoom(); }
  // It makes and joins no rooms: the relay's answers about rooms belong to the other lobbies.
  void HandleRoomCreated() override {}
  void OnRelayRandomJoinFailed() override {}
  void HandleCreateRoomFailed() override {}
  void HandleJoinRoomFailed(int, const std::string&) override {}

 private:
  Routine SetWhenConnected();
  void SetQuizLobby();
};

}  // namespace quiz

}  // namespace zt
