#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/event.h"
#include "engine/base/json.h"
#include "platform/net/pollable.h"
#include "platform/promise.h"

namespace zt::net {

class WebSocketClient;
struct SioPacket;

/// A client of a socket.io 4 server over a websocket (transport protocol 4, messaging protocol 5, the "/" namespace).
/// It connects, answers pings, acknowledges, and reconnects by itself. Everything it reports is delivered on the main
/// thread when it is polled, which the engine does at the start of every frame.
class SocketIoClient : public Tracked, public Pollable {
 public:
  struct Settings {
    std::string url = "ws://127.0.0.1:1111/socket.io/";
    bool autoConnect = true;
    bool reconnection = true;
    int reconnectionAttempts = std::numeric_limits<int>::max();
    double reconnectionDelay = 0.1;     ///< Seconds before the first retry; doubles with each failed one.
    double reconnectionDelayMax = 0.5;  ///< Seconds.
    double randomizationFactor = 0.5;   ///< Each delay varies by up to this share either way.
    double timeout = 20;                ///< Seconds to connect and be let in.
    size_t maxPayload = 1'000'000;      ///< Longer messages close the connection.
    std::string query;                  ///< Added to the handshake's query, such as "id=42".
  };

  enum class State { Closed, Connecting, Open, Waiting };

  explicit SocketIoClient(Settings settings);
  ~SocketIoClient() override;

  /// Connects, unless connected or connecting. Also stops a wait for the next retry.
  void Connect();
  /// Disconnects and stops reconnecting.
  void Close();
  /// Connects to this address from the next attempt on, as to another machine of the same service.
  void Retarget(const std::string& url);

  /// Let in by the server's "/" namespace.
  bool IsConnected() const { return state_ == State::Open; }
  State GetState() const { return state_; }
  /// The session id that the server gave; empty when not connected.
  const std::string& Id() const { return id_; }
  const Settings& GetSettings() const { return settings_; }
  /// Failed attempts since the last connection.
  int Attempts() const { return attempts_; }
  /// Connected, with acknowledgements still to come.
  bool Awaiting() const override { return state_ == State::Open && !acks_.empty(); }

  Event<> connected;
  /// With the reason.
  Event<const std::string&> disconnected;
  /// A connection attempt failed, with the reason.
  Event<const std::string&> connectError;

  using Handler = std::function<void(const Json& argument)>;
  /// Adds a handler for a pushed event; it gets the first argument, or null. Several handlers run in order.
  void On(const std::string& event, Handler handler);
  void Off(const std::string& event);

  /// Sends an event with one argument. Dropped when not connected.
  void Emit(std::string_view event, Json argument);
  /// Sends an event and resolves with the first argument of the acknowledgement. Rejected at once when not
  /// connected, and when the connection ends before the answer.
  Promise<Json> EmitWithAck(std::string_view event, Json argument);

  /// Seconds before the next attempt, with the jitter drawn; `attempt` counts from 0.
  static double RetryDelay(const Settings& settings, int attempt, double random01);

  void Poll() override;

 private:
  void Open();
  void Aim();
  void Handle(const std::string& frame);
  void HandlePacket(SioPacket packet);
  void Lost(const std::string& reason, bool wasOpen);
  void Send(const std::string& frame);

  Settings settings_;
  std::string target_;
  std::string host_;
  uint16_t port_ = 0;
  std::unique_ptr<WebSocketClient> socket_;
  State state_ = State::Closed;
  bool transportOpen_ = false;  ///< The handshake of the transport arrived.
  std::string id_;
  int attempts_ = 0;
  double retryAt_ = 0;       ///< Real time of the next attempt.
  double attemptEnds_ = 0;   ///< Real time after which a pending attempt has failed.
  double pingDeadline_ = 0;  ///< Real time by which the server must have pinged.
  double pingInterval_ = 25, pingTimeout_ = 20;
  int64_t nextAck_ = 0;
  std::map<int64_t, Promise<Json>> acks_;
  std::map<std::string, std::vector<Handler>, std::less<>> handlers_;
};

/// Seconds of a steady clock, for time-outs that must not follow the game's clock.
double SteadySeconds();

}  // namespace zt::net
