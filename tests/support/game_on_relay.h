// Points the game's own relay client at a test relay as one player, with the ticket the backend would give him.
#ifndef ZENTARO_TESTS_SUPPORT_GAME_ON_RELAY_H
#define ZENTARO_TESTS_SUPPORT_GAME_ON_RELAY_H

#include <cstdint>
#include <optional>
#include <string>

#include "game/backend/backend_address.h"
#include "game/backend/network_connection_status.h"
#include "game/backend/room_records.h"
#include "game/data/database.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/relay_client.h"
#include "platform/device/device.h"
#include "platform/promise.h"
#include "platform/realtime/realtime_client.h"
#include "tests/support/admission.h"

namespace zt {

inline void PutTheGameOnRelay(uint16_t port, const std::string& name) {
  RelayClient::Reset();
  BackendAddress::Set({.relayHost = "127.0.0.1", .relayPort = port});
  Database::Instance().SetUsername(name);
  RelayClient::SetPlayerName(name);
  RelayClient::SetTicketSource([name] {
    RelayTicketResponse answer;
    answer.status = 1;
    answer.ticket = TicketFor(name);
    answer.username = name;
    return Promise<RelayTicketResponse>::Resolved(answer);
  });
  NetworkConnectionStatus::IsAuthencticated = true;
  Device::ForceReachability(Device::Reachability::ViaLocalAreaNetwork);
}

/// Connects the game's own relay client, which joins the lobby once it reaches the master; the caller waits for that.
template <typename Owner>
realtime::RealtimeClient& ConnectTheGame(Owner* owner) {
  realtime::RealtimeClient& game = RelayClient::Client();
  game.connectedToMaster.Add(owner, [&game] { game.JoinLobby(); });
  RelayClient::Connect(std::string(AuthenticationRelay::VERSION));
  return game;
}

inline void TakeTheGameOffRelay() {
  RelayClient::Reset();
  RelayClient::SetTicketSource({});
  BackendAddress::Set({});
  NetworkConnectionStatus::IsAuthencticated = false;
  Device::ForceReachability(std::nullopt);
}

}  // namespace zt

#endif
