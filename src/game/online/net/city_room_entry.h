#pragma once

#include "game/online/net/relay_callbacks.h"

namespace zt {

class AuthenticationRelay;
class RealtimeLobby;
class RealtimeRandomLobby;
class Routine;

/// The menu's way into the free-roam city: it connects, joins a running city room at random, and, when there is
/// none, makes the player's own room and starts its city at once, so that a player alone drives in a room of one.
class CityRoomEntry : public RelayCallbacks {
 public:
  Ref<AuthenticationRelay> authRelay;
  Ref<RealtimeRandomLobby> randomLobby;
  Ref<RealtimeLobby> realtimeLobby;

  void Play();
  /// Connects when needed and then makes the player's own room, which waits in its room lobby until it is started.
  void Create();
  bool IsEntering() const { return entering_; }

 protected:
  void OnJoinRandomFailed(int code, const std::string& message) override;
  void OnDisconnected(const std::string& cause) override;
  void OnConnectionFailed(const std::string& cause) override;

 private:
  /// Both ways start as the realtime play mode; false when the player may not play online.
  bool SwitchToRealtime();
  Routine Enter();
  bool entering_ = false;
  bool makesRoom_ = false;  ///< Makes the own room once connected, instead of joining a running one.
};

}  // namespace zt
