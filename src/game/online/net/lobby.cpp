/*
 * Gives the lobbies their common ground: default answers to the relay's callbacks, the property
 * tables for players and rooms, and the handler that switches between lobbies. Enabling a lobby's
 * object runs its HandleEnabled, so selecting a type is what starts that lobby. Room options begin
 * with the same defaults, and each builder then adds its properties and names those that the relay
 * shows outside the room. The values are typed, so writer and reader have to agree on the kind as
 * well as on the key.
 */
#include "game/online/net/lobby.h"

#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/data/database.h"
#include "game/data/game_configs.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/mode_switcher.h"
#include "game/online/net/relay_client.h"
#include "game/ui/widgets/lang_text.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

std::string_view LobbyTypeName(OVLobbyType type) {
  switch (type) {
    case OVLobbyType::Realtime:
      return "Realtime";
    case OVLobbyType::Quiz:
      return "Quiz";
    case OVLobbyType::QuizDuel:
      return "QuizDuel";
    case OVLobbyType::RealtimeRandom:
      return "RealtimeRandom";
    case OVLobbyType::ParkingRace:
      return "ParkingRace";
    case OVLobbyType::Singleplayer:
      return "Singleplayer";
    case OVLobbyType::OnlineTrafficDriving:
      return "OnlineTrafficDriving";
  }
  // Gives a log line something to print for a value that has no case above.
  return "?";
}

// ---- Lobby

void Lobby::OnEnable() {
  RelayCallbacks::OnEnable();
  // A subclass puts its own start into this hook and so need not repeat the base call.
  HandleEnabled();
}

// Logs and returns, so calling an operation that a lobby does not offer has no other effect.
void Lobby::Unsupported(std::string_view operation) const {
  Log::Error("{} is not supported by the lobby {}", operation, Object().Name());
}

// Makes no room itself. A subclass calls it first for the connection request, then checks
// readiness again before it creates anything.
void Lobby::CreateRoom() {
  if (!RelayClient::IsConnectedAndReady()) AuthenticationRelay::tryToConnectRelay.Raise();
}

// The car's id and the experience points go out as text, the material as a 32-bit integer and the
// subscription as it is, under two keys; changing a kind here breaks readers that test for it.
void Lobby::SetPlayerProperties() {
  const Database& db = Database::Instance();
  RelayClient::Client().SetPlayerProperties({
      {player_keys::IconName, db.CurrentIcon()},
      {player_keys::CarName, std::to_string(GameConfigs::GetCarID(db.CurrentCar()))},
      {player_keys::Xp, std::to_string(db.Xp())},
      {player_keys::IsSub, db.Subscription()},
      {player_keys::CarMat, int32_t{0}},
      {player_keys::IsGc, db.Subscription()},
  });
}

void Lobby::JoinRandomRoom() { RelayClient::Client().JoinRandomRoom(); }

// Outside a room the request is only logged, so a leave that comes twice does not reach the relay
// again.
void Lobby::LeaveRoom() {
  if (RelayClient::InRoom()) {
    RelayClient::Client().LeaveRoom();
  } else {
    Log::Info("What,, you are not in a room");
  }
}

void Lobby::HandleCreateRoomFailed() {
  Log::Info("The room could not be created; it may exist already, so another name should be tried");
}

void Lobby::HandleJoinRoomFailed(int code, const std::string& message) {
  Log::Info("The room could not be joined ({} {}); it may not exist or be full or closed", code, message);
}

// Reports an error by default, so a lobby that joins at random has to override it.
void Lobby::OnRelayRandomJoinFailed() { Unsupported("OnRelayRandomJoinFailed"); }

void Lobby::HandleRoomCreated() { Log::Info("Room created: {}", RelayClient::Client().RoomName()); }

// `available` sets both whether the room can be joined and whether it is listed. With both times
// to live at 0, the relay keeps neither the place of a player who dropped nor a room that has
// emptied.
realtime::RoomOptions Lobby::DefaultRoomOpts(uint8_t maxPlayers, bool available) {
  realtime::RoomOptions options;
  options.isOpen = available;
  options.isVisible = available;
  options.maxPlayers = maxPlayers;
  options.cleanupCacheOnLeave = true;
  options.playerTtl = 0;
  options.emptyRoomTtl = 0;
  return options;
}

realtime::RoomOptions Lobby::GetRoomOptions(PlayMode playMode, uint8_t maxPlayers, const std::string& password,
                                            Weather map, GameStatus status, SceneType scene,
                                            const std::string& displayName) {
  realtime::RoomOptions options = DefaultRoomOpts(maxPlayers, true);
  options.properties = {
      {room_keys::Map, static_cast<int32_t>(map)},
      {room_keys::Mode, static_cast<int32_t>(playMode)},
      {room_keys::Password, password},
      {room_keys::Status, static_cast<int32_t>(status)},
      {room_keys::Scene, static_cast<int32_t>(scene)},
      {room_keys::IsPolice, false},
      {room_keys::IsVipRoom, Database::Instance().Subscription()},
      {room_keys::DName, displayName},
  };
  // Scene is the one property left out, so it can be read only inside the room. The relay matches
  // a random join against listed properties, so Mode, Password and Status must stay here for
  // RealtimeRandomLobby to find the room.
  options.lobbyProperties = {room_keys::Mode,  room_keys::Password, room_keys::Status,   room_keys::Map,
                             room_keys::DName, room_keys::IsPolice, room_keys::IsVipRoom};
  return options;
}

realtime::RoomOptions Lobby::GetRoomOptionsQuiz(PlayMode playMode, uint8_t maxPlayers, Weather map) {
  realtime::RoomOptions options = DefaultRoomOpts(maxPlayers, true);
  options.properties = {{room_keys::Map, static_cast<int32_t>(map)}, {room_keys::Mode, static_cast<int32_t>(playMode)}};
  options.lobbyProperties = {room_keys::Mode, room_keys::Map};
  return options;
}

// Adds the scene after the shorter form has set the listed properties, so here too it is visible
// only inside the room.
realtime::RoomOptions Lobby::GetRoomOptions(PlayMode playMode, uint8_t maxPlayers, const std::string& password,
                                            GameStatus status, SceneType scene) {
  realtime::RoomOptions options = GetRoomOptions(playMode, maxPlayers, password, status);
  options.properties.emplace_back(room_keys::Scene, static_cast<int32_t>(scene));
  return options;
}

// RealtimeRandomLobby uses these three properties as its search filter; another one added here
// would narrow its search to rooms that carry the same value.
realtime::RoomOptions Lobby::GetRoomOptions(PlayMode playMode, uint8_t maxPlayers, const std::string& password,
                                            GameStatus status) {
  realtime::RoomOptions options = DefaultRoomOpts(maxPlayers, true);
  options.properties = {{room_keys::Mode, static_cast<int32_t>(playMode)},
                        {room_keys::Password, password},
                        {room_keys::Status, static_cast<int32_t>(status)}};
  options.lobbyProperties = {room_keys::Mode, room_keys::Password, room_keys::Status};
  return options;
}

// ---- OVLobbyHandler

void OVLobbyHandler::Select(OVLobbyType type) {
  if (Ref<OVLobbyHandler> handler = Instance()) {
    handler->SetCurrentLobby(type);
  } else {
    Log::Warning("No lobby handler to select {}", LobbyTypeName(type));
  }
}

// The table is walked once in its own order, so a lobby that comes after the chosen one is
// switched off only after the chosen one was switched on. A type without a lobby still switches
// the others off but leaves `CurrentLobby` unchanged.
void OVLobbyHandler::SetCurrentLobby(OVLobbyType type) {
  // Activation runs the lobby's HandleEnabled at once, before `CurrentLobby` changes.
  for (const auto& [key, lobby] : lobbies) {
    if (!lobby) continue;
    if (key == type) {
      lobby->Object().SetActive(true);
      CurrentLobby = type;
    } else {
      lobby->Object().SetActive(false);
    }
  }
}

// Gives an empty reference when the current type has no entry, so callers have to test it.
Ref<Lobby> OVLobbyHandler::GetCurrent() const {
  const auto found = lobbies.find(CurrentLobby);
  return found == lobbies.end() ? Ref<Lobby>() : found->second;
}

// Only the type Realtime maps to the realtime mode; the others, RealtimeRandom among them, give
// Offline.
PlayMode OVLobbyHandler::GetPlayMode() {
  return CurrentLobby == OVLobbyType::Realtime ? PlayMode::Realtime : PlayMode::Offline;
}

// ---- OfflineLobby and OpenLobby

void OfflineLobby::HandleEnabled() {
  if (Ref<ModeSwitcher> switcher = ModeSwitcher::Instance()) switcher->SwitchMode(mode);
}

void OpenLobby::OpenLobbyPanel(bool isMaster) { OpenLobbyPanel(isMaster, isMaster); }

// Being master and owning the room are separate because RealtimeLobby::CreateRoom opens the panel
// with false and true: the title already names the player's own room, while settings and start
// stay hidden until the relay has made it.
void OpenLobby::OpenLobbyPanel(bool isMaster, bool ownRoom) {
  if (roomProperties) roomProperties->SetActive(isMaster);
  if (startGame) startGame->SetActive(isMaster);
  if (title) {
    title->text = ownRoom ? masterTitle : guestTitle;
    if (Ref<LangText> lang = title->Object().Get<LangText>()) {
      lang->checkForCache = false;  // it names whose room it is each time
      lang->Test();
    }
  }
  // Shown last, so that the panel appears with its buttons and title already set.
  Object().SetActive(true);
}

}  // namespace zt
