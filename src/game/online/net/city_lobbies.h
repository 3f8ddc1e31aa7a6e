#pragma once

#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/online/net/lobby.h"
#include "game/social/ov_friend_player_data.h"

namespace zt {

class GameEvent;
class Image;
class OpenLobby;
class Routine;

/// The free-roam lobby: creates the player's own city room, shows its panel, and sends a joiner of a running room
/// straight into the city.
class RealtimeLobby : public Lobby {
 public:
  /// Players of a created room. Random joins look for rooms of exactly their own maximum, 6.
  uint8_t maxPlayerCount = 6;
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> OnlinePanel;
  Ref<OpenLobby> lobbyUI;
  Ref<SceneObject> cachedJoinRoomPanel;
  Ref<SceneObject> cachedJoinPassPanel;
  /// Start the city as soon as the room stands, with no room lobby: the one-player city of the free-roam entry.
  bool startWhenCreated = false;

  static inline bool clickedFromInvite = false;
  /// Whether the friend refresh runs: cleared by creating a room, set again on leaving it.
  static inline bool refreshFriends = true;

  void CreateRoom() override;
  void SetPlayerProperties() override;
  void OnModeSwitched() override;
  void HandleEnabled() override;
  void HandleRoomJoined() override;
  void HandleCreateRoomFailed() override;
  void HandleRoomCreated() override;

  void OnClick_CreateRoom() { CreateRoom(); }
  void OnClick_JoinRoom();
  void SetRealtimeLobby() { OVLobbyHandler::Select(OVLobbyType::Realtime); }

 protected:
  void OnWake() override;
  void OnDestroy() override;
  void OnDisable() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
  void OnLeftRoom() override;
  void OnFriendListUpdate(const std::vector<realtime::RealtimeClient::FriendInfo>& friends) override;

 private:
  void CreateNamedRoom();
  void AfterCreated();
  Routine RefreshFriends();
};

/// Joins a running, open city room at random and loads its city.
class RealtimeRandomLobby : public Lobby {
 public:
  uint8_t maxPlayerCount = 6;
  Ref<SceneObject> waitingPanel;
  Ref<SceneObject> loadingPanel;

  void JoinRandomRoom() override;
  void SetPlayerProperties() override;
  void CreateRoom() override { Unsupported("CreateRoom"); }
  void HandleRoomJoined() override;
  void OnRelayRandomJoinFailed() override;
  void HandleCreateRoomFailed() override;
  void OpenDebugOnInit(Image& image);
};

/// Active while a player goes back from a mode to the city: loads the joined room's city, or the main menu.
class FreerideLobby : public Lobby {
 public:
  void SetPlayerProperties() override;
  void HandleEnabled() override;
  void HandleRoomJoined() override;
  void OnRelayRandomJoinFailed() override;
  void SetRealtimeLobby() { OVLobbyHandler::Select(OVLobbyType::Realtime); }

 protected:
  void OnDisable() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
};

/// Room names, their validation and each player's map colour.
class RealtimeLobbyView : public SingletonBehaviour<RealtimeLobbyView> {
 public:
  Ref<GameEvent> infoTextFade;  ///< Raised when a chosen room name is taken.

  static inline std::vector<realtime::RoomInfo> roomInfos;
  static inline int roomNameIndex = 0;  ///< Only grows during the process.
  static inline std::vector<std::string> tempColors;
  /// The name that the host's game gives his room, in the host's language ("Ann's Room", "Raum von Ann"): the room is
  /// listed, found and joined by its name as written, like one that the host typed.
  static constexpr std::string_view kRoomNameKey = "{0}'s Room";

  static std::string GiveRoomName();
  static bool ValidateRoomNameForSettings(std::string& room, const std::string& roomNameParam);
  static std::string GetAvailableColor();
  static void SetMinimapColor();
};

/// The process's caches of the friends and of their online state, which the friend lists read.
struct OVClientCallbacks {
  static inline std::vector<OVFriendPlayerData> friendInfos;
  static inline OrderedMap<std::string, Json> onlineFriendsFromSocket;  ///< Presence by id number.

  static bool IsFriendReallyOnline(const std::string& idnumber);
};

/// Starts a room's city for its members.
class RStartGame : public RelayCallbacks {
 public:
  bool started = false;

  /// Loads the city of the room's "Map" through the loading screen, with the message queue held until it runs.
  static void StartGame();
  /// The master's start: every member loads the city.
  void StartCountdownForEveryone();
  /// Every member's answer to the master's start.
  void StartGameCountdown();

 protected:
  void OnEnable() override;
  void OnEvent(uint8_t code, const realtime::Value& content, int sender) override;
};

}  // namespace zt
