#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/realtime/realtime_client.h"
#include "tests/support/admission.h"

namespace zt {

/// A player of a test relay without a game around it: connects on a ticket for its name, and records what it
/// receives. It can raise any event with any content, as a hostile client would, for the checks that a message is
/// believed only from the right sender. Its notifications arrive as the test pumps its frames.
struct ProtocolPeer {
  struct Received {
    uint8_t code;
    realtime::Value content;
    int sender;
  };

  ProtocolPeer(uint16_t relayPort, const std::string& name, const std::string& version = "v0.0.5",
               const std::string& region = "eu")
      : client(std::make_unique<realtime::RealtimeClient>(realtime::RealtimeClient::Settings{.port = relayPort})) {
    client->eventReceived.Add(*client, [this](uint8_t code, const realtime::Value& content, int sender) {
      events.push_back({code, content, sender});
    });
    const auto failed = [this](int code, const std::string&) { failures.push_back(code); };
    client->createRoomFailed.Add(*client, failed);
    client->joinRoomFailed.Add(*client, failed);
    client->joinRandomFailed.Add(*client, failed);
    client->connectedToMaster.Add(*client, [this] { client->JoinLobby(); });
    client->Connect(version, region, TicketFor(name));
  }
  ProtocolPeer(const ProtocolPeer&) = delete;

  std::unique_ptr<realtime::RealtimeClient> client;
  std::vector<Received> events;
  std::vector<int> failures;  ///< Refusal codes of rooms that could not be made or joined.
};

}  // namespace zt
