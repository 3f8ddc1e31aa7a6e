/*
 * Keeps one socket.io session going over a websocket, driven by Poll. Open creates the socket;
 * Poll passes its frames to Handle, which deals with the transport layer and gives the messages
 * inside to HandlePacket. The state goes from Connecting to Open once the server accepts the
 * namespace, and a lost connection ends in Lost, which picks Waiting or Closed. Time limits and
 * retries are checked in Poll as well, so they take effect only while it keeps being called.
 */
#include "platform/net/socket_io_client.h"

#include <chrono>
#include <cmath>

#include "engine/base/failure.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "platform/net/network_poller.h"
#include "platform/net/socket_io_packet.h"
#include "platform/net/websocket.h"

namespace zt::net {

double SteadySeconds() {
  using namespace std::chrono;
  // Counts from the first call, so a value means something only next to another one from this
  // function.
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}

SocketIoClient::SocketIoClient(Settings settings) : settings_(std::move(settings)) {
  // Must come before Connect, as Open takes the host, port and target from here.
  Aim();
  NetworkPoller::Register(this);
  if (settings_.autoConnect) Connect();
}

void SocketIoClient::Retarget(const std::string& url) {
  if (url == settings_.url) return;
  settings_.url = url;
  Aim();
}

void SocketIoClient::Aim() {
  // An address that cannot be parsed leaves the host empty, and the next Open then ends in Closed
  // instead of trying the old host again.
  host_.clear();
  if (const auto address = Address::Parse(settings_.url)) {
    host_ = address->host;
    port_ = address->port;
    std::string path = address->path;
    // A path of /socket.io becomes /socket.io/?EIO=4&transport=websocket, with the extra query
    // appended after another ampersand.
    if (path.empty() || path.back() != '/') path += '/';
    target_ = path + "?EIO=4&transport=websocket";
    if (!settings_.query.empty()) target_ += "&" + settings_.query;
  } else {
    Log::Error("[socket.io] not an address: {}", settings_.url);
  }
}

SocketIoClient::~SocketIoClient() {
  NetworkPoller::Unregister(this);
  socket_.reset();
}

// With a base of 0.1, attempt 2 gives 0.4 seconds; a factor of 0.5 and a draw of 0.75 add 0.1,
// which makes 0.5. The limit is applied after the jitter, so no delay exceeds it. Capping the
// exponent at 30 keeps the power bounded however many attempts fail.
double SocketIoClient::RetryDelay(const Settings& settings, int attempt, double random01) {
  double delay = settings.reconnectionDelay * std::pow(2.0, std::min(attempt, 30));
  delay += (2 * random01 - 1) * settings.randomizationFactor * delay;
  return std::clamp(delay, 0.0, settings.reconnectionDelayMax);
}

void SocketIoClient::Connect() {
  if (state_ == State::Open || state_ == State::Connecting) return;
  Open();
}

void SocketIoClient::Open() {
  if (host_.empty()) {
    state_ = State::Closed;
    return;
  }
  socket_.reset();
  socket_ = std::make_unique<WebSocketClient>(WebSocketClient::Settings{.host = host_,
                                                                        .port = port_,
                                                                        .target = target_,
                                                                        .maxMessage = settings_.maxPayload,
                                                                        .timeout = settings_.timeout});
  state_ = State::Connecting;
  transportOpen_ = false;
  attemptEnds_ = SteadySeconds() + settings_.timeout;
}

void SocketIoClient::Close() {
  const bool wasOpen = state_ == State::Open;
  if (socket_) {
    if (wasOpen) Send(EncodeEio(EioType::Message, EncodeSio({SioType::Disconnect})));
    socket_->Close();
  }
  socket_.reset();
  // Set before calling Lost, which takes Closed as a deliberate end and then plans no retry.
  state_ = State::Closed;
  if (wasOpen) Lost("io client disconnect", true);
}

void SocketIoClient::On(const std::string& event, Handler handler) { handlers_[event].push_back(std::move(handler)); }
void SocketIoClient::Off(const std::string& event) { handlers_.erase(event); }

void SocketIoClient::Send(const std::string& frame) {
  if (socket_) socket_->Send(frame);
}

void SocketIoClient::Emit(std::string_view event, Json argument) {
  if (state_ != State::Open) return;
  Send(EncodeEio(EioType::Message, EncodeSio(EventPacket(event, std::move(argument)))));
}

Promise<Json> SocketIoClient::EmitWithAck(std::string_view event, Json argument) {
  if (state_ != State::Open) return Promise<Json>::Rejected("Socket is not Available");
  Promise<Json> answer;
  // Ids keep counting across reconnections, so a number from an earlier connection is never given
  // to a newer request.
  const int64_t id = nextAck_++;
  acks_.emplace(id, answer);
  Send(EncodeEio(EioType::Message, EncodeSio(EventPacket(event, std::move(argument), id))));
  return answer;
}

void SocketIoClient::Poll() {
  const double now = SteadySeconds();
  if (socket_) {
    for (SocketEvent& event : socket_->Take()) {
      // Handling the previous event may have dropped the socket, through Lost or through a handler
      // that called Close; the remaining events are then skipped.
      if (!socket_) break;
      switch (event.kind) {
        case SocketEvent::Kind::Opened:
          break;
        case SocketEvent::Kind::Message:
          Handle(event.text);
          break;
        case SocketEvent::Kind::Closed:
          Lost(event.text, state_ == State::Open);
          break;
      }
    }
  }
  // The time was read before Lost sets the retry time, so a positive delay leaves the reopening
  // below to a later poll.
  if (state_ == State::Connecting && now > attemptEnds_) Lost("timeout", false);
  if (state_ == State::Open && now > pingDeadline_) Lost("ping timeout", true);
  if (state_ == State::Waiting && now >= retryAt_) Open();
}

void SocketIoClient::Handle(const std::string& frame) {
  const auto packet = DecodeEio(frame);
  if (!packet) {
    Log::Error("[socket.io] dropped an unreadable frame of {} bytes", frame.size());
    return;
  }
  switch (packet->type) {
    case EioType::Open: {
      const auto handshake = Json::TryParse(packet->data);
      if (!handshake || !handshake->IsObject()) {
        Log::Error("[socket.io] dropped an unreadable handshake");
        return;
      }
      try {
        // The server sends milliseconds: 25000 becomes 25 seconds. If either value is unusable,
        // both fall back to the defaults below.
        pingInterval_ = (*handshake)["pingInterval"].AsDouble() / 1000;
        pingTimeout_ = (*handshake)["pingTimeout"].AsDouble() / 1000;
      } catch (const JsonError&) {
        pingInterval_ = 25;
        pingTimeout_ = 20;
      }
      transportOpen_ = true;
      // The server sends the pings, so silence is allowed for one interval plus the grace time,
      // such as 25 + 20 = 45 seconds.
      pingDeadline_ = SteadySeconds() + pingInterval_ + pingTimeout_;
      // The transport is up, but the state stays Connecting until the server answers this request
      // to join the namespace.
      Send(EncodeEio(EioType::Message, EncodeSio({SioType::Connect})));
      break;
    }
    case EioType::Ping:
      pingDeadline_ = SteadySeconds() + pingInterval_ + pingTimeout_;
      Send(EncodeEio(EioType::Pong, packet->data));
      break;
    case EioType::Close:
      Lost("transport close", state_ == State::Open);
      break;
    case EioType::Message: {
      std::string reason;
      auto message = DecodeSio(packet->data, &reason);
      if (!message) {
        Log::Error("[socket.io] dropped a message: {}", reason);
        return;
      }
      HandlePacket(std::move(*message));
      break;
    }
    default:
      break;
  }
}

void SocketIoClient::HandlePacket(SioPacket packet) {
  if (packet.nsp != "/") return;
  switch (packet.type) {
    case SioType::Connect:
      // Accepts the answer once per attempt and only after the handshake, so a repeated packet
      // does not raise the event again.
      if (state_ != State::Connecting || !transportOpen_) return;
      id_ = packet.data["sid"].IsString() ? packet.data["sid"].AsString() : std::string();
      // Set before the event is raised, so that its handlers can already emit. Clearing the
      // attempts makes the next loss start again from the shortest delay.
      state_ = State::Open;
      attempts_ = 0;
      connected.Raise();
      break;
    case SioType::ConnectError: {
      const std::string message = packet.data["message"].IsString() ? packet.data["message"].AsString() : "refused";
      Log::Error("[socket.io] connection refused: {}", message);
      Lost(message, false);
      break;
    }
    case SioType::Disconnect:
      Lost("io server disconnect", state_ == State::Open);
      break;
    case SioType::Event: {
      if (state_ != State::Open) return;
      const auto& items = packet.data.Items();
      // DecodeSio lets an event through only as a list that starts with a string, so the first
      // item needs no check here.
      const std::string name = items[0].AsString();
      const Json argument = items.size() > 1 ? items[1] : Json();
      if (packet.id >= 0) {
        // This client's handlers answer nothing; a bare acknowledgement tells the server that it arrived.
        Send(EncodeEio(EioType::Message, EncodeSio({SioType::Ack, "/", packet.id, Json::Array{}})));
      }
      const auto found = handlers_.find(name);
      if (found == handlers_.end()) return;
      // A handler may call On or Off for this same event, which would change or erase the list
      // during the loop; hence the copy.
      const std::vector<Handler> handlers = found->second;
      for (const Handler& handler : handlers) Guarded(this, "a socket.io event", [&] { handler(argument); });
      break;
    }
    case SioType::Ack: {
      const auto found = acks_.find(packet.id);
      if (found == acks_.end()) return;
      const Promise<Json> answer = found->second;
      // Removed before it is resolved, so a second acknowledgement with the same id finds nothing
      // and is ignored.
      acks_.erase(found);
      answer.Resolve(packet.data.Size() > 0 ? packet.data.Items()[0] : Json());
      break;
    }
    default:
      break;
  }
}

// Common end of a connection or an attempt. The state and the retry time are settled before any
// promise or event runs outside code, so that code sees the final state.
void SocketIoClient::Lost(const std::string& reason, bool wasOpen) {
  socket_.reset();
  id_.clear();
  transportOpen_ = false;
  // Emptied first, so requests made while these are being rejected go into a fresh map.
  auto pending = std::exchange(acks_, {});
  const bool closing = state_ == State::Closed;
  if (!closing) {
    // With a limit of 3, losses with 0, 1 and 2 attempts counted plan a retry, and the next one
    // ends in Closed.
    if (settings_.reconnection && attempts_ < settings_.reconnectionAttempts) {
      state_ = State::Waiting;
      retryAt_ = SteadySeconds() + RetryDelay(settings_, attempts_, Rng().Value());
      ++attempts_;
    } else {
      state_ = State::Closed;
    }
  }
  for (auto& [id, answer] : pending) answer.Reject("disconnected before the answer");
  if (wasOpen) {
    disconnected.Raise(reason);
  } else if (!closing) {
    connectError.Raise(reason);
  }
}

}  // namespace zt::net
