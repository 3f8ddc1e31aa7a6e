#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zt::net {

/// What a websocket end reports to the thread that owns it.
struct SocketEvent {
  enum class Kind { Opened, Message, Closed };
  Kind kind = Kind::Message;
  uint64_t connection = 0;  ///< The server's number for the peer; 0 on a client.
  std::string text;         ///< A message; on opening at a server, the request target; on closing, the reason.
  std::string address;      ///< On opening at a server, the peer's IP address.
};

/// A websocket server that runs its sockets on a thread of its own. Text frames only.
class WebSocketServer {
 public:
  struct Settings {
    std::string address = "127.0.0.1";
    uint16_t port = 0;              ///< 0 picks a free one.
    std::string path = "/";         ///< Requests for other targets are refused before the upgrade.
    size_t maxMessage = 1'000'000;  ///< Longer frames close the connection.
    /// Bytes waiting to go to one peer; a peer that lets more pile up is dropped, so that one that stops reading
    /// cannot grow the server without limit.
    size_t maxQueued = 16'000'000;
    int maxPerAddress = 32;  ///< Connections from one IP address; further ones are closed at once.
  };

  /// Throws `std::runtime_error` when it cannot listen.
  explicit WebSocketServer(const Settings& settings);
  ~WebSocketServer();

  uint16_t Port() const;
  /// The events since the last call, in order. Any thread.
  std::vector<SocketEvent> Take();
  /// Blocks until there are events or `seconds` have passed.
  void WaitForEvents(double seconds);
  /// Wakes a thread blocked in `WaitForEvents`.
  void Wake();
  /// False when the peer's queue is full: it is being dropped, and reported closed.
  bool Send(uint64_t connection, std::string text);
  void Close(uint64_t connection);
  int ConnectionCount() const;

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

/// A websocket client connection on a thread of its own. Reports `Opened` or `Closed` first, then messages, then
/// `Closed` once.
class WebSocketClient {
 public:
  struct Settings {
    std::string host = "127.0.0.1";
    uint16_t port = 80;
    std::string target = "/";
    size_t maxMessage = 1'000'000;
    double timeout = 20;  ///< Seconds to connect and upgrade.
  };

  explicit WebSocketClient(const Settings& settings);
  ~WebSocketClient();

  std::vector<SocketEvent> Take();
  void Send(std::string text);
  void Close();

  struct Impl;

 private:
  std::shared_ptr<Impl> impl_;
};

/// The parts of "ws://host:port/path".
struct Address {
  std::string scheme = "ws";
  std::string host;
  uint16_t port = 0;
  std::string path = "/";

  /// Nothing for an address without a host, with another scheme than ws or http, or with a bad port.
  static std::optional<Address> Parse(const std::string& url);
};

}  // namespace zt::net
