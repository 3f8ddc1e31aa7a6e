#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/online/net/room_properties.h"

namespace zt {

namespace realtime {
struct MessageInfo;
}

/// The cars of the current room, in the order their owners announced themselves: absent until the first car of a
/// city scene makes it, and absent again when the next city scene starts. Look-ups walk it; the first match wins.
struct Players {
  static inline std::optional<std::vector<PlayerInfo>> allPlayers;
  /// User names whose plates carry the game-master mark, compared case-sensitively.
  static const std::vector<std::string> gms;
  static bool IsGameMaster(std::string_view name);

  /// The entry of a realtime player name, or null.
  static const PlayerInfo* FindByName(const std::string& name);
  /// The entry of a car's network view id, or null.
  static const PlayerInfo* FindById(int viewId);
  /// The entry of the car on which a call arrived, when its registered owner sent it; else null, after logging
  /// "PLAYER NULL" for a car that is not registered, or a warning for a call about somebody else's car.
  static const PlayerInfo* FindSender(const realtime::MessageInfo& info);
};

}  // namespace zt
