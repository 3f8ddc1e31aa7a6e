/*
 * Speaks the server side of socket.io over a WebSocketServer that moves the bytes on its own
 * thread. Poll takes the queued socket events, turns them into client records, decoded packets and
 * handler calls, then sends pings and drops clients that broke a time or queue limit. A client is
 * opened by the handshake and joined later by a connect packet; the handlers hear of it from then
 * on. The records in clients_ have no lock, so Poll, Emit, Disconnect and replies belong on one
 * thread.
 */
#include "platform/net/socket_io_server.h"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/scene/routine.h"
#include "platform/net/socket_io_client.h"
#include "platform/net/socket_io_packet.h"
#include "platform/net/websocket.h"

namespace zt::net {

namespace {

/// The server may run on a thread of its own, away from the engine's safety net: a failing handler is logged.
template <class Call>
void Safely(const char* during, Call&& call) {
  // A handler that throws ends here, so the rest of the batch Poll has already taken from the
  // socket is still handled.
  try {
    call();
  } catch (const std::exception& error) {
    Log::Error("[socket.io] {} failed: {}", during, error.what());
  }
}

}  // namespace

std::string RandomToken(size_t bytes) {
  if (sodium_init() < 0) throw std::runtime_error("no random source");
  std::vector<unsigned char> raw(bytes);
  randombytes_buf(raw.data(), raw.size());
  std::string text(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(text.data(), text.size(), raw.data(), raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  // The encoded length counts the terminating zero: the default 15 bytes give 20 characters and a
  // size of 21, cut back to 20 here.
  text.resize(std::strlen(text.c_str()));
  return text;
}

SocketIoServer::SocketIoServer(const Settings& settings, Handlers handlers)
    : settings_(settings), handlers_(std::move(handlers)) {
  socket_ = std::make_unique<WebSocketServer>(WebSocketServer::Settings{.address = settings.address,
                                                                        .port = settings.port,
                                                                        .path = settings.path,
                                                                        .maxMessage = settings.maxPayload + 16,
                                                                        .maxQueued = settings.maxQueued,
                                                                        .maxPerAddress = settings.maxPerAddress});
}

// Joins the network thread while the other members are still alive. Clients left over are not
// reported as disconnected.
SocketIoServer::~SocketIoServer() { socket_.reset(); }

uint16_t SocketIoServer::Port() const { return socket_->Port(); }
void SocketIoServer::Wait(double seconds) { socket_->WaitForEvents(seconds); }
void SocketIoServer::Wake() { socket_->Wake(); }
int SocketIoServer::ClientCount() const { return static_cast<int>(clients_.size()); }

std::string SocketIoServer::AddressOf(uint64_t client) const {
  const auto found = clients_.find(client);
  return found == clients_.end() ? std::string() : found->second.address;
}

void SocketIoServer::Transmit(uint64_t connection, std::string frame) {
  const auto found = clients_.find(connection);
  if (found == clients_.end() || found->second.overflowed) return;
  // Only marks the client: Poll calls this while it walks clients_, and Received holds a reference
  // into it, so erasing here would break both.
  if (!socket_->Send(connection, std::move(frame))) found->second.overflowed = true;
}

bool SocketIoServer::IsConnected(uint64_t client) const {
  const auto found = clients_.find(client);
  return found != clients_.end() && found->second.joined;
}

void SocketIoServer::Poll() {
  // Events of a client that a handler dropped earlier in this batch find no record and are
  // ignored.
  for (SocketEvent& event : socket_->Take()) {
    switch (event.kind) {
      case SocketEvent::Kind::Opened:
        Opened(event.connection, event.text, event.address);
        break;
      case SocketEvent::Kind::Message:
        Received(event.connection, event.text);
        break;
      case SocketEvent::Kind::Closed: {
        const auto found = clients_.find(event.connection);
        // Drop has already removed and reported a client it closed, so the handler does not run
        // twice.
        if (found == clients_.end()) break;
        const bool joined = found->second.joined;
        clients_.erase(found);
        if (joined && handlers_.disconnected) {
          Safely("a disconnection", [&] { handlers_.disconnected(event.connection, event.text); });
        }
        break;
      }
    }
  }
  // Deadlines are looked at after the events, so a pong in this batch still counts. They pass
  // unnoticed until the owner polls.
  const double now = SteadySeconds();
  // Dropping erases from clients_ and runs handlers that may do the same, so it waits until the
  // walk is over.
  std::vector<std::pair<uint64_t, const char*>> dropped;
  for (auto& [connection, client] : clients_) {
    if (client.overflowed) {
      dropped.emplace_back(connection, "too slow a reader");
    } else if (!client.joined && now - client.opened > settings_.joinTimeout) {
      dropped.emplace_back(connection, "never joined");
    } else if (client.awaitingPong && now - client.lastPing > settings_.pingTimeout) {
      dropped.emplace_back(connection, "ping timeout");
    } else if (!client.awaitingPong && now - client.lastPing >= settings_.pingInterval) {
      // lastPing also starts the wait for the pong: with the defaults a silent client is pinged 25
      // seconds after opening and dropped once 20 more have passed.
      client.lastPing = now;
      client.awaitingPong = true;
      Transmit(connection, EncodeEio(EioType::Ping));
    }
  }
  for (const auto& [connection, why] : dropped) Drop(connection, why);
}

void SocketIoServer::Opened(uint64_t connection, const std::string& target, const std::string& address) {
  if (target.find("EIO=4") == std::string::npos || target.find("transport=websocket") == std::string::npos) {
    Log::Warning("[socket.io] refused a connection for {}", target.substr(0, 200));
    // No record was made, so the handlers do not hear of this connection and its closing event is
    // ignored.
    socket_->Close(connection);
    return;
  }
  Client& client = clients_[connection];
  client.sid = RandomToken();
  client.address = address;
  client.opened = client.lastPing = SteadySeconds();
  // The times go out in milliseconds: 25 seconds become 25000.
  const Json handshake = Json::Object{
      {"sid", client.sid},
      {"upgrades", Json::Array{}},
      {"pingInterval", static_cast<int64_t>(settings_.pingInterval * 1000)},
      {"pingTimeout", static_cast<int64_t>(settings_.pingTimeout * 1000)},
      {"maxPayload", static_cast<int64_t>(settings_.maxPayload)},
  };
  Transmit(connection, EncodeEio(EioType::Open, handshake.Dump()));
}

void SocketIoServer::Drop(uint64_t connection, const std::string& why) {
  const auto found = clients_.find(connection);
  if (found == clients_.end()) return;
  const bool joined = found->second.joined;
  // The record goes before the socket closes, so the Closed event that follows finds nothing and
  // the handler runs once. References to the client end here.
  clients_.erase(found);
  socket_->Close(connection);
  if (joined && handlers_.disconnected) {
    Safely("a disconnection", [&] { handlers_.disconnected(connection, why); });
  }
}

void SocketIoServer::Received(uint64_t connection, const std::string& frame) {
  const auto found = clients_.find(connection);
  if (found == clients_.end() || found->second.overflowed) return;
  Client& client = found->second;
  const auto packet = DecodeEio(frame);
  if (!packet) {
    Log::Error("[socket.io] dropped an unreadable frame of {} bytes from a client", frame.size());
    return;
  }
  switch (packet->type) {
    case EioType::Pong:
      client.awaitingPong = false;
      return;
    case EioType::Ping:
      Transmit(connection, EncodeEio(EioType::Pong, packet->data));
      return;
    case EioType::Close:
      Drop(connection, "transport close");
      return;
    case EioType::Message:
      break;
    default:
      return;
  }
  std::string reason;
  auto message = DecodeSio(packet->data, &reason);
  if (!message) {
    Log::Error("[socket.io] dropped a message from a client: {}", reason);
    return;
  }
  if (message->nsp != "/") {
    Transmit(connection, EncodeEio(EioType::Message, EncodeSio({SioType::ConnectError, message->nsp, -1,
                                                                Json::Object{{"message", "Invalid namespace"}}})));
    return;
  }
  switch (message->type) {
    case SioType::Connect:
      if (client.joined) return;
      // Set before the handler runs, so that it can Emit at once; the answer is queued first and
      // reaches the client before those events.
      client.joined = true;
      Transmit(connection,
               EncodeEio(EioType::Message, EncodeSio({SioType::Connect, "/", -1, Json::Object{{"sid", client.sid}}})));
      if (handlers_.connected) Safely("a connection", [&] { handlers_.connected(connection); });
      return;
    case SioType::Disconnect:
      Drop(connection, "client namespace disconnect");
      return;
    case SioType::Event: {
      if (!client.joined) return;
      const auto& items = message->data.Items();
      // DecodeSio has checked that an event is an array starting with its name, so the first item
      // exists.
      const std::string name = items[0].AsString();
      const Json argument = items.size() > 1 ? items[1] : Json();
      Reply reply;
      if (message->id >= 0) {
        // Copies of the reply share this flag, so the first answer wins.
        auto answered = std::make_shared<bool>(false);
        const int64_t id = message->id;
        reply = [this, connection, id, answered](Json answer) {
          // A reply may be kept and called after the client has gone; connection numbers are
          // counted up, so it cannot reach a newcomer. It must not outlive the server, whose
          // pointer it holds.
          if (*answered || !clients_.contains(connection)) return;
          *answered = true;
          Transmit(connection,
                   EncodeEio(EioType::Message, EncodeSio({SioType::Ack, "/", id, Json::Array{std::move(answer)}})));
        };
      }
      if (handlers_.event) Safely("a socket.io event", [&] { handlers_.event(connection, name, argument, reply); });
      return;
    }
    default:
      return;
  }
}

void SocketIoServer::Emit(uint64_t client, std::string_view event, Json argument) {
  if (!IsConnected(client)) return;
  Transmit(client, EncodeEio(EioType::Message, EncodeSio(EventPacket(event, std::move(argument)))));
}

void SocketIoServer::Disconnect(uint64_t client) {
  if (!clients_.contains(client)) return;
  // Queued before Drop closes the socket. A client that has not joined is dropped too, without a
  // handler call.
  Transmit(client, EncodeEio(EioType::Message, EncodeSio({SioType::Disconnect})));
  Drop(client, "server namespace disconnect");
}

}  // namespace zt::net
