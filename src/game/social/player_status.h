#pragma once

#include <optional>
#include <string>

#include "game/online/net/room_properties.h"

namespace zt {

class JsonFields;

/// What a player is doing, as friends see it. Travels as its number.
enum class PlayerState {
  MainMenu = 0,
  OnlineGameplay = 1,
  OnlineTrafficDriving = 2,  ///< Only ever received.
  Quiz = 3,                  ///< Only ever received.
  ParkingRace = 4,           ///< Only ever received.
  OnlineGameplayLobby = 5,   ///< In a city room while the main menu shows: the room's own lobby.
  CareerMode = 6,
  RankedRacing = 7,
  OnlineBattleRoyale = 8,  ///< Only ever received.
};

/// The presence record: sent with every keep-alive, and received for each online friend.
struct PlayerStatus {
  std::optional<int> playerState;  ///< A `PlayerState`; a received one may be absent or outside the list.
  std::optional<RoomInfoForFriends> roomInfo;
  std::optional<std::string> levelName;  ///< The last open career level.
  std::string username;

  PlayerStatus() = default;
  PlayerStatus(PlayerState state, std::optional<RoomInfoForFriends> room, std::optional<std::string> level,
               std::string name)
      : playerState(static_cast<int>(state)), roomInfo(std::move(room)), levelName(std::move(level)),
        username(std::move(name)) {}

  void Fields(JsonFields& f);
};

}  // namespace zt
