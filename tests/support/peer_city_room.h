// The game's own client as Ann in Bob's city room, Bob being its master, with Carl in it too. Bob and Carl are
// protocol peers, so they can send whatever a hostile client would.
#pragma once

#include <memory>
#include <string>

#include "game/backend/room_records.h"
#include "game/online/net/authentication_relay.h"
#include "game/online/net/lobby.h"
#include "game/online/net/network_manager.h"
#include "game/online/net/relay_client.h"
#include "server/relay/relay_server.h"
#include "tests/support/game_on_relay.h"
#include "tests/support/network_test.h"
#include "tests/support/protocol_peer.h"

namespace zt {

// The relay and the three players advance while `Pump` runs, so the constructor pumps after each
// request and hands the test a room that Ann, Bob and Carl have all been asked into.
class PeerCityRoomTest : public NetworkTest {
 protected:
  PeerCityRoomTest() {
    // Comes before the first `Pump`: the waits below depend on the relay being polled between
    // frames.
    pumped.push_back([this] { relay.Poll(); });
    PutTheGameOnRelay(relay.Port(), "Ann");

    bob = Peer("Bob");
    bob->client->CreateRoom("Bob's Room", Lobby::GetRoomOptions(PlayMode::Realtime, 6, "", GameStatus::Ingame));
    EXPECT_TRUE(Pump([&] { return bob->client->InRoom(); }));
    realtime::RealtimeClient& ann = ConnectTheGame(this);
    EXPECT_TRUE(Pump([&] { return ann.InLobby(); }));
    ann.JoinRoom("Bob's Room");
    EXPECT_TRUE(Pump([&] { return ann.InRoom(); }));
    carl = Peer("Carl");
    carl->client->JoinRoom("Bob's Room");
    // Carl's client can know that he is in before Ann's has heard of it, so the wait covers her
    // player list too.
    EXPECT_TRUE(Pump([&] { return carl->client->InRoom() && ann.Players().size() == 3; }));
  }
  // This body runs before the members are destroyed, so the relay still exists while the game
  // leaves it.
  ~PeerCityRoomTest() override { TakeTheGameOffRelay(); }

  std::unique_ptr<ProtocolPeer> Peer(const std::string& name) {
    auto peer = std::make_unique<ProtocolPeer>(relay.Port(), name, std::string(AuthenticationRelay::VERSION),
                                               RelayClient::BestRegion());
    // The peer asks for the lobby by itself once it is connected, so it comes back ready for a
    // room request.
    EXPECT_TRUE(Pump([&] { return peer->client->InLobby(); }));
    return peer;
  }

  static void Raise(ProtocolPeer& from, EEventType code, const realtime::Value& content) {
    from.client->RaiseEvent(static_cast<uint8_t>(code), content);
  }

  // Declared before the peers, so it is destroyed after them.
  server::RelayServer relay{TestRelaySettings()};
  std::unique_ptr<ProtocolPeer> bob;
  std::unique_ptr<ProtocolPeer> carl;
};

}  // namespace zt
