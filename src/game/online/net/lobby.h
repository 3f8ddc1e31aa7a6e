#pragma once

#include <cstdint>
#include <string>

#include "engine/base/event.h"
#include "engine/base/ordered_map.h"
#include "game/core/singleton.h"
#include "game/data/constants.h"
#include "game/online/net/relay_callbacks.h"
#include "game/online/net/room_properties.h"

namespace zt {

class Button;
class Text;

/// The lobby types: each way of playing online has a lobby object of its own.
enum class OVLobbyType : int32_t {
  Realtime = 0,
  Quiz = 1,
  QuizDuel = 2,
  RealtimeRandom = 3,
  ParkingRace = 4,
  Singleplayer = 5,
  OnlineTrafficDriving = 6,
};
std::string_view LobbyTypeName(OVLobbyType type);

/// Free-roam online play, or everything else.
enum class PlayMode : int32_t { Realtime = 0, Offline = 1 };

/// The base of every lobby: an object of the menu that knows how to create, join and leave the rooms of one way of
/// playing, and what to publish about the local player. Only the current lobby is active, so only it hears the
/// realtime client.
class Lobby : public RelayCallbacks {
 public:
  PlayMode mode = PlayMode::Offline;

  virtual void CreateRoom();
  virtual void SetPlayerProperties();
  virtual void JoinRandomRoom();
  virtual void LeaveRoom();
  virtual void OnModeSwitched() {}
  virtual void HandleEnabled() {}
  virtual void HandleRoomJoined() {}
  virtual void HandleCreateRoomFailed();
  virtual void HandleJoinRoomFailed(int code, const std::string& message);
  virtual void OnRelayRandomJoinFailed();
  virtual void HandleRoomCreated();

  /// Options of every room: open and listed as `available`, members' user ids published, a leaver's buffered events
  /// dropped, no time to live for players or empty rooms.
  static realtime::RoomOptions DefaultRoomOpts(uint8_t maxPlayers, bool available);
  /// A city room: its map, mode, password, status, scene, police and club flags and display name.
  static realtime::RoomOptions GetRoomOptions(PlayMode playMode, uint8_t maxPlayers, const std::string& password,
                                              Weather map, GameStatus status, SceneType scene,
                                              const std::string& displayName);
  static realtime::RoomOptions GetRoomOptionsQuiz(PlayMode playMode, uint8_t maxPlayers, Weather map);
  static realtime::RoomOptions GetRoomOptions(PlayMode playMode, uint8_t maxPlayers, const std::string& password,
                                              GameStatus status, SceneType scene);
  /// Its table is also what random joins into running city rooms expect.
  static realtime::RoomOptions GetRoomOptions(PlayMode playMode, uint8_t maxPlayers, const std::string& password,
                                              GameStatus status);

 protected:
  /// Logs that an operation is not one of this lobby's.
  void Unsupported(std::string_view operation) const;

  void OnEnable() override;
  void OnJoinedRoom() override { HandleRoomJoined(); }
  void OnCreatedRoom() override { HandleRoomCreated(); }
  void OnCreateRoomFailed(int, const std::string&) override { HandleCreateRoomFailed(); }
  void OnJoinRoomFailed(int code, const std::string& message) override { HandleJoinRoomFailed(code, message); }
  void OnJoinRandomFailed(int, const std::string&) override { OnRelayRandomJoinFailed(); }
};

/// Keeps one lobby per lobby type and exactly the current one active.
class OVLobbyHandler : public SingletonBehaviour<OVLobbyHandler> {
 public:
  OrderedMap<OVLobbyType, Ref<Lobby>> lobbies;
  /// The type last activated; lives with the process, as the play button and the lobbies read it after a scene load.
  static inline OVLobbyType CurrentLobby = OVLobbyType::Singleplayer;

  /// Selects `type` on the scene's handler; does nothing without one.
  static void Select(OVLobbyType type);

  void SetCurrentLobby(OVLobbyType type);
  void OnClick_SetCurrentLobby(int type) { SetCurrentLobby(static_cast<OVLobbyType>(type)); }
  void SetDefaultLobby() { SetCurrentLobby(OVLobbyType::Singleplayer); }
  /// The registered lobby of `CurrentLobby`; empty when none is registered.
  Ref<Lobby> GetCurrent() const;
  /// `Realtime` while the current lobby is the free-roam one, `Offline` for every other lobby type.
  static PlayMode GetPlayMode();

 protected:
  void OnStart() override { SetCurrentLobby(OVLobbyType::Singleplayer); }
};

/// Single player: its activation switches the menu to offline play; it makes no rooms.
class OfflineLobby : public Lobby {
 public:
  void HandleEnabled() override;
  void CreateRoom() override { Unsupported("CreateRoom"); }
  void SetPlayerProperties() override { Unsupported("SetPlayerProperties"); }
};

/// The lobby of a mode whose rooms come from its own screens (the quiz, the duel, the parking race and the traffic
/// race): selecting it only marks the mode; room operations are the base's until its screens take them.
class ModeLobby : public Lobby {};

struct ReplyInfo;

/// Carries the answers to the player's friend requests to the room lobby.
class LobbyHandler {
 public:
  /// Raised by the backend client for each answer, and by the menu's request popup for the player's own answer.
  static inline Event<const ReplyInfo&> OnReplyArrived;
};

/// The panel of a room just created or joined: its settings and start control only for the master.
class OpenLobby : public Component {
 public:
  Ref<SceneObject> roomProperties;
  Ref<SceneObject> startGame;
  /// The panel's title: the master's own room, or a room that a guest joined.
  Ref<Text> title;
  std::string masterTitle = "YOUR ROOM";
  std::string guestTitle = "ROOM";

  void OpenLobbyPanel(bool isMaster);
  /// `ownRoom`: the room is this player's, though the relay may not have made it yet, when it has no settings.
  void OpenLobbyPanel(bool isMaster, bool ownRoom);
};

}  // namespace zt
