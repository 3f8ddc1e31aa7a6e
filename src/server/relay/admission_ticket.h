#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zt::server {

/// What the backend vouches for when it lets a player onto the relay: who the player is, until when. The relay
/// believes nothing else that a client says about itself. Signed with a key that only the servers hold.
/// Each ticket admits once: the relay remembers its nonce until it expires, so that a ticket that another learnt is
/// worth nothing once its holder came in with it. It names no address: a player's backend and relay traffic may
/// leave his network through different public addresses, and the backend may sit behind a balancer.
struct AdmissionTicket {
  static constexpr double kLifetime = 300;  ///< Seconds from signing.

  std::string idNumber;  ///< The backend's public number of the player.
  std::string username;  ///< Unique at the backend; the player's name and user id on the relay.
  int64_t expires = 0;   ///< Unix seconds.
  std::string nonce;     ///< Random, one to a ticket; `Sign` makes one when it is empty.
  /// The relay that the ticket admits to, by the address that players reach it at ("host:port"); empty names none,
  /// which only a relay without a name of its own takes. Each relay remembers only the tickets that it admitted, so a
  /// ticket must not be worth a second admission on another relay of the same key.
  std::string relay;

  /// Throws `std::invalid_argument` for an empty key.
  std::string Sign(std::string_view key) const;
  /// The ticket, when `key` signed it, it names a player and has not expired at `now` (Unix seconds); otherwise
  /// nothing, with the reason in `reason`. Whether it was used before, and where from, is the relay's to check.
  static std::optional<AdmissionTicket> Verify(std::string_view ticket, std::string_view key, double now,
                                               std::string* reason = nullptr);
};

}  // namespace zt::server
