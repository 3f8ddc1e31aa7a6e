#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zt::realtime {
class RealtimeClient;
}

namespace zt {

/// The player behind a message of the room: the one whose actor number the relay stamped on it. This is the only
/// way a handler learns who spoke; a name, actor or index inside a message's content never says who sent it. A
/// message about a player is believed only when `Is(that player)`, and a master's only when `isMaster`.
struct MessageSender {
  int actor = 0;
  std::string name;  ///< The player's realtime name, which is their username at the backend.
  bool isMaster = false;

  /// Nothing when `actor` is no player of the client's room, such as one who has left.
  static std::optional<MessageSender> Of(const realtime::RealtimeClient& client, int actor);

  bool Is(std::string_view playerName) const { return !name.empty() && name == playerName; }
};

}  // namespace zt
