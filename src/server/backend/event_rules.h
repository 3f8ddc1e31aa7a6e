#pragma once

#include <cstdint>

namespace zt::server {

/// Who may send an event to a server. Each kind asks what the one before it asks, and more.
enum class Sender : uint8_t {
  Anyone,    ///< Any connection, also one that has not proved itself yet: the handshake.
  Verified,  ///< A connection that signed its challenge back.
  Player,    ///< ... and that belongs to a stored player.
  Unbanned,  ///< ... who is not banned: whatever pays, ranks, names or speaks to others.
};

/// How often one player, or one connection before it belongs to a player, may send an event: `burst` at once, then
/// one more every `interval` seconds. A request beyond it is refused and changes nothing.
struct Rate {
  double burst = 0;     ///< 0 sets no limit.
  double interval = 0;  ///< Seconds.
};

}  // namespace zt::server
