#pragma once

#include <cstdint>

namespace zt::realtime {

/// What a client's own disconnect carries: the relay tells the player who said goodbye from one whose connection ended
/// without a word, after his link or his game went silent.
inline constexpr uint32_t kGoodbye = 1;

/// The first byte of every packet between a realtime client and the relay. Channel 0 is reliable and ordered, channel
/// 1 unreliable and sequenced.
enum class Op : uint8_t {
  // Client to relay.
  Hello = 1,      ///< version, region, admission ticket, player properties
  JoinLobby = 2,  ///< lobby name ("" is the default lobby)
  LeaveLobby = 3,
  CreateRoom = 4,  ///< name, max players, open, visible, properties, listed keys, cleanup, password, lobby, player
                   ///< and empty-room time to live, expected user ids
  JoinRoom = 5,    ///< name, password, player properties, expected user ids
  JoinRandom = 6,  ///< expected properties, max players (0 any), player properties, lobby, filter
  LeaveRoom = 7,
  SetRoomProperties = 8,    ///< changes
  SetPlayerProperties = 9,  ///< actor, changes
  SetRoomFlags = 10,        ///< open, visible, max players, player and empty-room time to live (-1 keeps each)
  RaiseEvent = 11,          ///< code, target, actors, buffering, buffer key, interest group, content
  RemoveBuffered = 12,      ///< buffer key
  ClearBuffer = 13,
  Kick = 14,               ///< actor
  SetInterestGroups = 15,  ///< groups to leave (0 leaves all), groups to join
  FindFriends = 16,        ///< user ids
  Clock = 17,              ///< the client's clock in microseconds, which the answer carries back

  // Relay to client.
  Welcome = 64,           ///< relay time in milliseconds, player count
  LobbyJoined = 65,       ///< lobby name, player count
  RoomList = 66,          ///< rooms: name, players, max players, listed properties, password set
  Joined = 67,            ///< created flag, room name, own actor, master, open, visible, max, room properties, actors
  Failed = 68,            ///< operation, code, message
  ActorJoined = 69,       ///< actor, user id, nickname, properties
  ActorLeft = 70,         ///< actor, new master
  RoomProperties = 71,    ///< changes, sender
  PlayerProperties = 72,  ///< actor, changes, sender
  Event = 73,             ///< code, sender, content
  LeftRoom = 74,
  Kicked = 75,
  FriendList = 76,     ///< user id, online, room name, for each asked
  MasterChanged = 77,  ///< new master
  ClockAnswer = 78,    ///< the asking client's clock as it sent it, relay time in milliseconds
};

/// Who receives a raised event.
enum class Target : uint8_t { Others = 0, All = 1, Master = 2, Actors = 3 };

/// Whether the relay keeps an event for players who join later.
enum class Buffering : uint8_t { None = 0, Add = 1 };

/// Codes of refused operations.
enum class Refusal : int32_t {
  Unknown = 0,
  RoomExists = 32766,
  RoomFull = 32765,
  RoomClosed = 32764,
  NoSuchRoom = 32758,
  NoMatch = 32760,
  WrongPassword = 32757,
  NotInRoom = 32756,
  NotMaster = 32755,
  BadRequest = 32754,
  NotAdmitted = 32753,  ///< The admission ticket is missing, forged or expired.
  BufferFull = 32752,   ///< The room keeps no more events for late joiners.
  TooMany = 32751,      ///< Sent faster than the relay allows, or more rooms than it keeps for one player.
};

}  // namespace zt::realtime
