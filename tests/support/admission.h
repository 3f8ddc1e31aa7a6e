#pragma once

#include <chrono>
#include <string>

#include "server/relay/admission_ticket.h"
#include "server/relay/relay_server.h"

namespace zt {

/// The key of the test relays, which the backend would hold.
inline constexpr const char* kTestTicketKey = "the servers' own key, for tests";

/// A relay on a free port that admits the players of `TicketFor`.
/// It sends its datagrams on threads of their own, as a server's relay does.
inline server::RelayServer::Settings TestRelaySettings() {
  return {.port = 0, .ticketKey = kTestTicketKey, .senders = 2};
}

/// The ticket that the backend would give the player `username`, valid for `seconds` from now (negative for one that
/// has expired).
inline std::string TicketFor(const std::string& username, double seconds = 300) {
  const double now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return server::AdmissionTicket{
      .idNumber = "1" + username, .username = username, .expires = static_cast<int64_t>(now + seconds)}
      .Sign(kTestTicketKey);
}

}  // namespace zt
