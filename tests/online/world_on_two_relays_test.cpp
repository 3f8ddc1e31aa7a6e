// Two zentaro-server nodes make one world: they share the list of relays and the admission key's file, each world
// (a version and a region) lives on one of the two relays, and a ticket from either backend admits its player to
// that relay alone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/base/json.h"
#include "platform/realtime/realtime_client.h"
#include "server/backend/backend_server.h"
#include "tests/online/online_session.h"
#include "tests/support/raw_backend_player.h"
#include "tools/temporary_folder.h"

namespace zt {
namespace {

constexpr const char* kVersion = "v0.0.5";

/// A player of one backend, on the relay that his ticket names.
struct Traveller {
  Traveller(uint16_t port, const std::string& orvaneId) : backend(port, orvaneId) {}

  bool Begin() {
    const auto made = Ask("SET_USER", Json::Object{{"save_number", 0}, {"game_data", "{}"}});
    return made && (*made)["status"].AsInt() == 1 && backend.Prove();
  }
  std::optional<Json> Ask(const std::string& event, Json fields = Json::Object{}) {
    return backend.Answer(backend.Send(event, std::move(fields)));
  }
  /// The ticket's answer for the world of `region`.
  Json TicketFor(const std::string& region) {
    return Ask("RELAY_TICKET", Json::Object{{"version", kVersion}, {"region", region}}).value_or(Json());
  }
  /// Connects with the ticket of `answer` to the relay at `port`; whether the relay admitted him.
  bool Board(const Json& answer, uint16_t port, const std::string& region) {
    relay = std::make_unique<realtime::RealtimeClient>(realtime::RealtimeClient::Settings{.port = port});
    refused = admitted = false;
    relay->connectionFailed.Add(*relay, [this](const std::string&) { refused = true; });
    relay->connectedToMaster.Add(*relay, [this] { admitted = true; });
    if (!relay->Connect(kVersion, region, answer["ticket"].AsString())) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!refused && !admitted && std::chrono::steady_clock::now() < until) {
      relay->Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return admitted;
  }

  RawBackendPlayer backend;
  std::unique_ptr<realtime::RealtimeClient> relay;
  bool refused = false, admitted = false;
};

template <typename Done>
bool PumpBoth(Traveller& a, Traveller& b, Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done() && std::chrono::steady_clock::now() < until) {
    a.relay->Poll();
    b.relay->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return done();
}

TEST(WorldOnTwoRelays, EachBackendSendsAPlayerToTheRelayOfHisWorldWhichAloneAdmitsHim) {
  TemporaryFolder keys;
  const std::string keyFile = keys.Path() + "/ticket.key";
  uint16_t portA = OnlineSession::FreePorts(), portB = OnlineSession::FreePorts();
  while (portB + 3 > portA && portA + 3 > portB) portB = OnlineSession::FreePorts();
  const std::string relayA = "127.0.0.1:" + std::to_string(portA + 2), relayB = "127.0.0.1:" + std::to_string(portB + 2);
  const std::vector<std::string> arguments = {"--relays", relayA + "," + relayB, "--ticket-key-file", keyFile};
  OnlineSession nodeA(arguments, portA);
  OnlineSession nodeB(arguments, portB);

  // A world of each relay.
  std::string onA, onB;
  for (const char* region : {"eu", "us", "asia", "jp", "sa", "au", "za", "in", "kr", "ru"}) {
    const std::string relay = server::BackendServer::RelayOfWorld({relayA, relayB}, kVersion, region);
    (relay == relayA ? onA : onB) = region;
  }
  ASSERT_FALSE(onA.empty() || onB.empty());

  Traveller ayla(portA, "ayla-0123456789abcdefghij"), bora(portB, "bora-0123456789abcdefghij");
  ASSERT_TRUE(ayla.backend.Ready() && bora.backend.Ready()) << nodeA.Describe() << nodeB.Describe();
  ASSERT_TRUE(ayla.Begin() && bora.Begin()) << nodeA.Describe() << nodeB.Describe();

  // Each backend names the relay of the world, its own or the other node's, and that relay takes its ticket.
  for (Traveller* player : {&ayla, &bora}) {
    for (const auto& [region, relay, port] : {std::tuple{onA, relayA, portA + 2}, std::tuple{onB, relayB, portB + 2}}) {
      const Json answer = player->TicketFor(region);
      ASSERT_EQ(answer["status"].AsInt(), 1) << answer.Dump();
      EXPECT_EQ(answer["relay_host"].AsString(), "127.0.0.1");
      EXPECT_EQ(answer["relay_port"].AsInt(), port) << region;
      const int other = port == portA + 2 ? portB + 2 : portA + 2;
      EXPECT_FALSE(player->Board(answer, static_cast<uint16_t>(other), region)) << "a ticket for the other relay";
      EXPECT_TRUE(player->Board(answer, static_cast<uint16_t>(port), region)) << region << " on " << relay;
      EXPECT_FALSE(player->Board(answer, static_cast<uint16_t>(port), region)) << "a ticket admits once";
    }
  }

  // The players of the two backends meet in one world, on its relay.
  const Json forAyla = ayla.TicketFor(onB), forBora = bora.TicketFor(onB);
  ASSERT_TRUE(ayla.Board(forAyla, static_cast<uint16_t>(portB + 2), onB));
  ASSERT_TRUE(bora.Board(forBora, static_cast<uint16_t>(portB + 2), onB));
  ayla.relay->CreateRoom("meeting", {.maxPlayers = 2});
  ASSERT_TRUE(PumpBoth(ayla, bora, [&] { return ayla.relay->InRoom(); }));
  bora.relay->JoinRoom("meeting");
  ASSERT_TRUE(PumpBoth(ayla, bora, [&] { return ayla.relay->Players().size() == 2 && bora.relay->InRoom(); }));
  EXPECT_EQ(bora.relay->FindPlayer(1)->userId, forAyla["username"].AsString());
}

// The game follows the ticket's answer: a game of one node plays in a world of the other node's relay.
TEST(WorldOnTwoRelays, TheGameGoesToTheRelayThatItsTicketNames) {
  TemporaryFolder keys;
  const std::string keyFile = keys.Path() + "/ticket.key";
  uint16_t portA = OnlineSession::FreePorts(), portB = OnlineSession::FreePorts();
  while (portB + 3 > portA && portA + 3 > portB) portB = OnlineSession::FreePorts();
  const std::string relayA = "127.0.0.1:" + std::to_string(portA + 2), relayB = "127.0.0.1:" + std::to_string(portB + 2);
  // In the order that places the world of the role's region on node B's relay.
  std::vector<std::string> relays = {relayA, relayB};
  if (server::BackendServer::RelayOfWorld(relays, kVersion, "us") != relayB) std::swap(relays[0], relays[1]);
  const std::vector<std::string> arguments = {"--relays", relays[0] + "," + relays[1], "--ticket-key-file", keyFile};
  OnlineSession nodeA(arguments, portA);
  OnlineSession nodeB(arguments, portB);
  nodeA.AddPlayer("elsewhere", "elsewhere");
  const OnlineSession::Outcome& outcome = nodeA.Wait("elsewhere");
  ASSERT_EQ(outcome.status, 0) << nodeA.Describe() << nodeB.Describe();
  EXPECT_TRUE(outcome.Logged("connecting to the relay of the world at " + relayB)) << nodeA.Describe();
  EXPECT_FALSE(outcome.Logged("not admitted")) << nodeA.Describe();
}

}  // namespace
}  // namespace zt
