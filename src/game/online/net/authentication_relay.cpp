/*
 * Takes the player from a menu choice to the relay's default lobby. A ConnectTo… call selects the
 * lobby type, LoginToRelayIfNetworkAvailable checks network and sign-in, and TryToConnectRelay
 * connects and then waits. The relay's callbacks finish the work: OnConnectedToMaster joins the
 * lobby, and OnJoinedLobby either sets connectedToLobby, which ends the wait, or disconnects
 * because the relay is full. OnDisconnected returns the lobby type to Singleplayer, whatever the
 * cause.
 */
#include "game/online/net/authentication_relay.h"

#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/socket_manager.h"
#include "game/core/developer_settings.h"
#include "game/data/database.h"
#include "game/data/player_manager.h"
#include "game/online/net/lobby.h"
#include "game/online/net/relay_client.h"
#include "platform/device/device.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

// IsRealtimeMap spells out the same two names itself, so a change to the maps has to be made in
// both places.
const std::vector<std::string> AuthenticationRelay::listOfScenes = {"ocean_city_dusk", "BigCityMeshCombine"};

bool AuthenticationRelay::NetworkOn() { return Device::InternetReachability() != Device::Reachability::NotReachable; }

bool AuthenticationRelay::InOneOfTheRealtimeMaps() { return IsRealtimeMap(Scenes::Active().Name()); }

void AuthenticationRelay::Show(const Ref<SceneObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

namespace {

/// The box "Connecting to the city..." is the city's: a race meeting and the quiz tell on their own screens that
/// they look for a rival, and the box stood over them until the relay answered.
bool WaitsForTheCity() {
  switch (OVLobbyHandler::CurrentLobby) {
    case OVLobbyType::Quiz:
    case OVLobbyType::QuizDuel:
    case OVLobbyType::ParkingRace:
    case OVLobbyType::OnlineTrafficDriving:
      return false;
    default:
      return true;
  }
}

}  // namespace

void AuthenticationRelay::OnWake() {
  // A developer limit of 0 or less keeps the default.
  if (const int limit = DeveloperSettings::Current().relayPlayerLimit; limit > 0) limitCCU = limit;
  tryToConnectRelay.Add(this, &AuthenticationRelay::LoginToRelayIfNetworkAvailable);
  // Comes before BackToWorld, so that the room is left through the client that is current now.
  if (RelayClient::InRoom()) RelayClient::Client().Disconnect();
  // The menu plays on the world's relay, whichever relay held the matched room that the player comes back from.
  RelayClient::BackToWorld();
  RelayClient::SetPlayerName(Database::Instance().Username());
  // The profile may bring another name; the relay must know the player by the loaded one.
  PlayerManager::UserDataReceived.Add(this, &AuthenticationRelay::UpdateRelayName);
}

void AuthenticationRelay::OnDestroy() {
  // Both events are static and outlive this component, so its handlers have to be taken off here.
  tryToConnectRelay.RemoveAll(Ref<const Tracked>(this));
  PlayerManager::UserDataReceived.RemoveAll(Ref<const Tracked>(this));
}

// Ends in one of three ways: without a network the connection status opens, with a sign-in the
// connecting routine starts, and otherwise the login panel shows. The first and last also hide the
// waiting box.
void AuthenticationRelay::LoginToRelayIfNetworkAvailable() {
  Log::Info("Network reachable: {}, signed in: {}", NetworkOn(), NetworkConnectionStatus::IsAuthencticated);
  if (!NetworkOn()) {
    Log::Info("Network is not on");
    if (Ref<NetworkConnectionStatus> status = NetworkConnectionStatus::Instance()) status->OpenClose(true);
    Show(waitingPanel, false);
    return;
  }
  if (NetworkConnectionStatus::IsAuthencticated) {
    StartRoutine(TryToConnectRelay(), "TryToConnectRelay");
    return;
  }
  Show(loginPanel, true);
  Show(waitingPanel, false);
}

void AuthenticationRelay::Authenticate() { StartRoutine(TryToConnectRelay(), "TryToConnectRelay"); }

Routine AuthenticationRelay::TryToConnectRelay() {
  Show(waitingPanel, WaitsForTheCity());
  // An existing connection is reused; Connect runs only when there is none, and its failure leads
  // to the reconnect panel below.
  if (RelayClient::IsConnected() || RelayClient::Connect(std::string(VERSION))) {
    Log::Info("Connecting to the realtime relay at {} as {}", RelayClient::Client().ServerAddress(),
              RelayClient::PlayerName());
    // OnJoinedLobby sets the flag; if it is already set, the routine has nothing to wait for.
    co_await Until([this] { return connectedToLobby; });
    Show(waitingPanel, false);
    if (reconnectPanel && reconnectPanel->ActiveSelf()) reconnectPanel->SetActive(false);
    co_return;
  }
  Show(waitingPanel, false);
  Show(reconnectPanel, true);
}

void AuthenticationRelay::OnConnectedToMaster() {
  Log::Info("Connected to the relay; the automatic lobby join is off, so the default lobby is joined");
  RelayClient::Client().JoinLobby();
}

void AuthenticationRelay::OnJoinedLobby() {
  const int count = RelayClient::Client().ServicePlayerCount();
  // The limit itself counts as full: with 2023, a count of 2022 gets in and 2023 is turned away.
  if (count >= limitCCU) {
    Log::Warning("The relay carries {} players, at or above the limit of {}", count, limitCCU);
    // Set before the disconnect, because OnDisconnected reads it to tell a full relay from any
    // other drop.
    isServerFull = true;
    RelayClient::Client().Disconnect();
    return;
  }
  connectedToLobby = true;
}

void AuthenticationRelay::OnConnectionFailed(const std::string& cause) {
  Show(reconnectPanel, true);
  Show(waitingPanel, false);
  Log::Warning("The realtime connection failed ({}) at {}", cause, RelayClient::Client().ServerAddress());
}

void AuthenticationRelay::OnDisconnected(const std::string& cause) {
  Log::Info("Disconnected from the relay: {}", cause);
  OVLobbyHandler::Select(OVLobbyType::Singleplayer);
  for (const Ref<SceneObject>& element : multiObjects) {
    if (element) element->SetActive(false);
  }
  if (isServerFull) {
    // Cleared once used, so that a later ordinary drop does not show the full-server panel again.
    isServerFull = false;
    connectedToLobby = false;
    Show(serverFullPanel, true);
  }
  if (waitingPanel && waitingPanel->ActiveSelf()) waitingPanel->SetActive(false);
}

void AuthenticationRelay::DisconnectFromRelay() {
  try {
    if (RelayClient::IsConnected()) {
      Log::Info("Disconnecting from the relay");
      Show(waitingPanel, true);
      RelayClient::Client().Disconnect();
    } else {
      Log::Info("Can't disconnect because already disconencted");
    }
  } catch (const std::exception& error) {
    Log::Warning("Disconnecting from the relay failed: {}", error.what());
  }
}

void AuthenticationRelay::ConnectToFreeRide() {
  // Selected before the login, because TryToConnectRelay looks at the current lobby to decide
  // whether the waiting box shows.
  OVLobbyHandler::Select(OVLobbyType::Realtime);
  if (!RelayClient::IsConnected()) {
    Show(waitingPanel, true);
    LoginToRelayIfNetworkAvailable();
  }
}

namespace {

void ConnectWithLobby(AuthenticationRelay& relay, OVLobbyType type) {
  // Read before Select, so that the login depends on the connection as the caller found it. The
  // type is still selected before the login, which keeps the city's waiting box hidden for races
  // and the quiz.
  const bool connected = RelayClient::IsConnected();
  OVLobbyHandler::Select(type);
  if (!connected) relay.LoginToRelayIfNetworkAvailable();
}

}  // namespace

void AuthenticationRelay::ConnectToParkingRace() { ConnectWithLobby(*this, OVLobbyType::ParkingRace); }
void AuthenticationRelay::ConnectToOTDriving() { ConnectWithLobby(*this, OVLobbyType::OnlineTrafficDriving); }
void AuthenticationRelay::ConnectToQuiz() { ConnectWithLobby(*this, OVLobbyType::Quiz); }

void AuthenticationRelay::ConnectToSingleplayer() {
  DisconnectFromRelay();
  // Needed for a player who was not connected: DisconnectFromRelay then only logs, and no
  // OnDisconnected follows to reset the type.
  OVLobbyHandler::Select(OVLobbyType::Singleplayer);
}

void AuthenticationRelay::UpdateRelayName() {
  // Runs when the profile arrives. The search includes inactive objects, so that socket managers
  // on them are enabled too.
  for (const Ref<OVSocketManager>& socket : FindComponents<OVSocketManager>(Inactive::Include)) {
    if (socket) socket->SetEnabled(true);
  }
  RelayClient::SetPlayerName(Database::Instance().Username());
}

void AuthenticationRelay::LogCountOfPlayers() {
  Log::Info("The relay carries {} players", RelayClient::Client().ServicePlayerCount());
}

}  // namespace zt
