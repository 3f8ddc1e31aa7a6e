#include "game/online/net/relay_client.h"

#include <memory>

#include "engine/base/log.h"
#include "engine/prefs/prefs.h"
#include "game/backend/api.h"
#include "game/backend/backend_address.h"
#include "game/backend/room_records.h"
#include "game/data/constants.h"
#include "game/data/database.h"
#include "platform/realtime/network_views.h"
#include "platform/realtime/realtime_client.h"

namespace zt {

namespace {

struct Connection {
  std::unique_ptr<realtime::RealtimeClient> client;
  std::unique_ptr<realtime::NetworkSession> session;
  std::string playerName;
  bool fetchingTicket = false;
  int generation = 0;  ///< Grows with every reset, so that a ticket for a dropped client is not used.
  std::function<Promise<RelayTicketResponse>()> ticketSource;
  int room = -1;        ///< The matched room whose relay the next tickets name, or -1 for the world's.
  std::string relay;    ///< The relay that the last ticket named, by its name in the world's list.
};

Connection& Slot() {
  static Connection connection;
  return connection;
}

constexpr std::string_view kRegionKey = "RelayCloudBestRegion";

}  // namespace

realtime::RealtimeClient& RelayClient::Client() {
  Connection& slot = Slot();
  if (!slot.client) {
    const BackendAddress& address = BackendAddress::Current();
    realtime::RealtimeClient::Settings settings;
    if (!address.relayHost.empty()) settings.host = address.relayHost;
    if (address.relayPort != 0) settings.port = address.relayPort;
    slot.client = std::make_unique<realtime::RealtimeClient>(settings);
    slot.session = std::make_unique<realtime::NetworkSession>(*slot.client);
  }
  return *slot.client;
}

realtime::NetworkSession& RelayClient::Session() {
  Client();
  return *Slot().session;
}

bool RelayClient::Exists() { return static_cast<bool>(Slot().client); }

void RelayClient::Reset() {
  Connection& slot = Slot();
  slot.session.reset();
  slot.client.reset();
  slot.fetchingTicket = false;
  ++slot.generation;
}

void RelayClient::SetTicketSource(std::function<Promise<RelayTicketResponse>()> source) {
  Slot().ticketSource = std::move(source);
}

std::string RelayClient::PlayerName() {
  const Connection& slot = Slot();
  return slot.playerName.empty() ? Database::Instance().Username() : slot.playerName;
}

void RelayClient::SetPlayerName(const std::string& name) { Slot().playerName = name; }

std::vector<std::string> RelayClient::Regions() {
  std::vector<std::string> codes;
  for (const auto& [code, name] : Constants::RelayRegionNames) codes.push_back(code);
  return codes;
}

std::string RelayClient::BestRegion() {
  const std::vector<std::string> codes = Regions();
  // Every region is served by the same relay here, so none is nearer than another.
  return codes.empty() ? std::string("eu") : codes.front();
}

std::string RelayClient::Region() {
  if (Prefs::HasKey(kRegionKey)) {
    const std::string stored = Prefs::GetString(kRegionKey);
    if (Constants::RelayRegionNames.count(stored) > 0) return stored;
    Log::Warning("The stored realtime region is not one of the relay's; the best region is used");
  }
  return BestRegion();
}

namespace {

/// The connection could not start: every listener hears it as the client's failure.
void FailConnection(const std::string& cause) {
  if (!RelayClient::Exists()) return;
  Log::Warning("[realtime] not admitted to the relay: {}", cause);
  RelayClient::Client().connectionFailed.Raise(cause);
}

}  // namespace

bool RelayClient::Connect(const std::string& version) {
  Connection& slot = Slot();
  realtime::RealtimeClient& client = Client();
  // A connection on its way counts as accepted; a second one would be refused and look like a failure.
  if (client.IsConnected() || client.IsConnecting() || slot.fetchingTicket) return true;
  slot.fetchingTicket = true;
  const int generation = slot.generation;
  const std::string region = Region();
  RelayTicketRequest request;
  request.version = version;
  request.region = region;
  request.room = slot.room;
  Promise<RelayTicketResponse> ticket = slot.ticketSource ? slot.ticketSource() : API::EmitRelayTicket(request);
  ticket
      .Then([generation, version, region](const RelayTicketResponse& answer) {
        Connection& now = Slot();
        if (now.generation != generation) return;
        now.fetchingTicket = false;
        if (!answer.Success() || answer.ticket.empty()) {
          FailConnection(answer.description.empty() ? "no admission ticket" : answer.description);
          return;
        }
        // The relay knows the player by the username on the ticket.
        now.playerName = answer.username;
        now.relay = answer.relay;
        // The world lives on one relay, which the ticket admits to alone.
        if (answer.relayPort > 0 && answer.relayPort <= 65535) {
          // A relay that listens on every address is reached at the servers' own host.
          const std::string host = answer.relayHost.empty() ? BackendAddress::Current().relayHost : answer.relayHost;
          Client().SetServer(host, static_cast<uint16_t>(answer.relayPort));
        }
        if (now.room >= 0) {
          Log::Info("[realtime] connecting to the relay of the matched room {} at {}", now.room, Client().ServerAddress());
        } else {
          Log::Info("[realtime] connecting to the relay of the world at {}", Client().ServerAddress());
        }
        if (!Client().Connect(version, region, answer.ticket)) FailConnection("the client refused to connect");
      })
      .Catch([generation](const std::exception& error) {
        if (Slot().generation != generation) return;
        Slot().fetchingTicket = false;
        FailConnection(error.what());
      });
  return true;
}

void RelayClient::FollowMatchedRoom(int room, const std::string& relay, const std::string& version) {
  Connection& slot = Slot();
  if (relay.empty() || ((relay == slot.relay) && Exists() && (Client().IsConnected() || Client().IsConnecting()))) {
    return;
  }
  Log::Info("[realtime] the matched room {} stands on the relay {}: moving there", room, relay);
  slot.room = room;
  if (Exists()) Client().DisconnectQuietly();
  slot.fetchingTicket = false;
  ++slot.generation;
  Connect(version);
}

void RelayClient::BackToWorld() {
  Connection& slot = Slot();
  if (slot.room < 0) return;
  Log::Info("[realtime] back from the matched room {}: the next connection goes to the world's relay", slot.room);
  slot.room = -1;
  if (Exists()) Client().DisconnectQuietly();
  slot.fetchingTicket = false;
  ++slot.generation;
}

bool RelayClient::IsConnected() { return Exists() && Slot().client->IsConnected(); }
bool RelayClient::IsConnectedAndReady() { return Exists() && Slot().client->IsReady(); }
bool RelayClient::InRoom() { return Exists() && Slot().client->InRoom(); }
bool RelayClient::IsMasterClient() { return Exists() && Slot().client->IsMaster(); }

}  // namespace zt
