#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/json.h"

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
    size_t maxQueued = 16'000'000;  ///< Bytes waiting for one client; a client that lets more pile up is dropped.
    int maxPerAddress = 32;         ///< Connections from one IP address.
    double joinTimeout = 10;        ///< Seconds a connection may take to enter the namespace.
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
  /// The client's IP address, or empty for an unknown client.
  std::string AddressOf(uint64_t client) const;

 private:
  struct Client {
    std::string sid;
    std::string address;
    bool joined = false;  ///< Let into the "/" namespace.
    double opened = 0;    ///< Steady seconds.
    double lastPing = 0;
    bool awaitingPong = false;
    bool overflowed = false;  ///< Its queue is full: nothing more is read from it or sent to it.
  };

  void Opened(uint64_t connection, const std::string& target, const std::string& address);
  /// Queues a frame; a client whose queue overflows is dropped at the end of the poll.
  void Transmit(uint64_t connection, std::string frame);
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
