#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/json.h"
#include "engine/scene/routine.h"

namespace zt::net {

class WebSocketServer;
struct SioPacket;

/// A socket.io 4 server over websockets (the "/" namespace), for the local services. It does nothing on its own
/// thread but move bytes: its owner calls `Poll`, which runs the handlers.
class SocketIoServer {
 public:
  struct Settings {
    std::string address = "127.0.0.1";
    uint16_t port = 0;  ///< 0 picks a free one.
    std::string path = "/socket.io/";
    double pingInterval = 25;  ///< Seconds.
    double pingTimeout = 20;   ///< Seconds.
    size_t maxPayload = 1'000'000;
  };

  /// Answers an acknowledged event with one argument. Empty for a plain event.
  using Reply = std::function<void(Json answer)>;

  struct Handlers {
    std::function<void(uint64_t client)> connected;
    std::function<void(uint64_t client, const std::string& reason)> disconnected;
    /// The event's first argument, or null.
    std::function<void(uint64_t client, const std::string& event, const Json& argument, Reply reply)> event;
  };

  /// Throws `std::runtime_error` when it cannot listen.
  SocketIoServer(const Settings& settings, Handlers handlers);
  ~SocketIoServer();

  uint16_t Port() const;
  /// Handles what arrived, and pings.
  void Poll();
  /// Blocks until something arrives or `seconds` have passed.
  void Wait(double seconds);
  void Wake();

  void Emit(uint64_t client, std::string_view event, Json argument);
  void Disconnect(uint64_t client);
  bool IsConnected(uint64_t client) const;
  int ClientCount() const;

 private:
  struct Client {
    std::string sid;
    bool joined = false;  ///< Let into the "/" namespace.
    double lastPing = 0;
    bool awaitingPong = false;
  };

  void Opened(uint64_t connection, const std::string& target);
  void Received(uint64_t connection, const std::string& frame);
  void Drop(uint64_t connection, const std::string& why);

  Settings settings_;
  Handlers handlers_;
  std::unique_ptr<WebSocketServer> socket_;
  std::unordered_map<uint64_t, Client> clients_;
};

/// A random text for ids that must not be guessed: `bytes` random bytes in URL-safe base64.
std::string RandomToken(size_t bytes = 15);

}  // namespace zt::net
