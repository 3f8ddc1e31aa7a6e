#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/event.h"
#include "game/online/net/relay_callbacks.h"

namespace zt {

class Routine;

/// Brings the client onto the realtime relay from the main menu: checks the network and the sign-in, connects with
/// the game's version string, passes through the default lobby, turns the player away when the relay already carries
/// too many players, and shows its panels on failures. Its `ConnectTo…` operations pair a connection with a lobby type.
class AuthenticationRelay : public RelayCallbacks {
 public:
  /// Every realtime flow connects with it; clients of another version never see each other's rooms.
  static constexpr std::string_view VERSION = "v0.0.5";
  /// The realtime city scenes, in this order.
  static const std::vector<std::string> listOfScenes;
  /// The shared request to connect if possible: every live component adds its handler.
  static inline Event<> tryToConnectRelay;

  int limitCCU = 2023;  ///< Concurrent players at which the relay counts as full.
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> reconnectPanel;
  Ref<SceneObject> loginPanel;
  Ref<SceneObject> serverFullPanel;
  std::vector<Ref<SceneObject>> multiObjects;  ///< Online-only elements, hidden whenever the connection drops.
  bool isServerFull = false;
  bool connectedToLobby = false;

  /// True when the device reports any internet reachability.
  static bool NetworkOn();
  /// Whether the active scene is one of the two city maps that the realtime rooms play in.
  static bool InOneOfTheRealtimeMaps();
  static bool IsRealtimeMap(std::string_view sceneName) {
    return sceneName == "ocean_city_dusk" || sceneName == "BigCityMeshCombine";
  }

  void LoginToRelayIfNetworkAvailable();
  Routine TryToConnectRelay();
  void Authenticate();
  void ConnectToFreeRide();
  void ConnectToParkingRace();
  void ConnectToOTDriving();
  void ConnectToQuiz();
  void ConnectToSingleplayer();
  void DisconnectFromRelay();
  void UpdateRelayName();
  void LogCountOfPlayers();

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnConnectedToMaster() override;
  void OnJoinedLobby() override;
  void OnConnectionFailed(const std::string& cause) override;
  void OnDisconnected(const std::string& cause) override;

 private:
  void Show(const Ref<SceneObject>& panel, bool shown);
  bool profileHooked_ = false;
};

}  // namespace zt
