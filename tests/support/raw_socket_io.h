#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/json.h"

namespace zt {

/// A socket.io client spelt out over a plain TCP socket, so that a test decides when it reads, from which address it
/// connects, and what it sends.
class RawSocketIo {
 public:
  struct Settings {
    uint16_t port = 0;
    std::string source = "127.0.0.1";  ///< Any address of the loopback network.
    int receiveBuffer = 0;             ///< Bytes of the kernel's receive buffer; 0 leaves its own.
  };

  /// Connects and upgrades; `Open` tells whether the server let it in.
  explicit RawSocketIo(const Settings& settings) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    if (settings.receiveBuffer > 0) {
      ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &settings.receiveBuffer, sizeof settings.receiveBuffer);
    }
    sockaddr_in source{.sin_family = AF_INET};
    ::inet_pton(AF_INET, settings.source.c_str(), &source.sin_addr);
    sockaddr_in target{.sin_family = AF_INET, .sin_port = htons(settings.port)};
    ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        ::connect(fd_, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
      Close();
      return;
    }
    Write(
        "GET /socket.io/?EIO=4&transport=websocket HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
        "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n");
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos && Receive(&c, 1, 5)) head += c;
    open_ = head.rfind("HTTP/1.1 101", 0) == 0;
  }
  ~RawSocketIo() { Close(); }
  RawSocketIo(const RawSocketIo&) = delete;

  bool Open() const { return open_; }

  /// Enters the "/" namespace once the server's handshake has come.
  bool Join(double seconds = 5) {
    const auto handshake = ReadFrame(seconds);
    if (!handshake || handshake->rfind("0{", 0) != 0) return false;
    SendFrame("40");
    return ReadUntil("40{", seconds).has_value();
  }

  /// An event, acknowledged under `ack` unless it is negative.
  bool Emit(const std::string& event, const Json& argument, int ack = -1) {
    const std::string packet = Json(Json::Array{event, argument}).Dump();
    return SendFrame("42" + (ack >= 0 ? std::to_string(ack) : std::string()) + packet);
  }

  /// The first argument of the acknowledgement `ack`, skipping what comes before it.
  std::optional<Json> AwaitAck(int ack, double seconds = 5) {
    const auto frame = ReadUntil("43" + std::to_string(ack) + "[", seconds);
    if (!frame) return std::nullopt;
    const auto items = Json::TryParse(frame->substr(frame->find('[')));
    if (!items || !items->IsArray() || items->Size() == 0) return std::nullopt;
    return items->Items().at(0);
  }

  /// The first text frame that starts with `prefix`, answering pings on the way; nothing once the peer closed or
  /// the time is up.
  std::optional<std::string> ReadUntil(const std::string& prefix, double seconds = 5) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      const auto frame = ReadFrame(std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count());
      if (!frame) return std::nullopt;
      if (*frame == "2") SendFrame("3");
      if (frame->rfind(prefix, 0) == 0) return frame;
    }
    return std::nullopt;
  }

  /// Reads and throws away until the peer closes; the bytes read, or nothing when it is still open after `seconds`.
  std::optional<size_t> Drain(double seconds) {
    size_t total = 0;
    char buffer[65536];
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
      pollfd wanted{fd_, POLLIN, 0};
      if (::poll(&wanted, 1, 50) <= 0) continue;
      const ssize_t got = ::recv(fd_, buffer, sizeof buffer, 0);
      if (got <= 0) return total;
      total += static_cast<size_t>(got);
    }
    return std::nullopt;
  }

  bool SendFrame(const std::string& text) {
    std::string frame(1, '\x81');
    const size_t size = text.size();
    if (size < 126) {
      frame += static_cast<char>(0x80 | size);
    } else if (size < 65536) {
      frame += '\xfe';
      frame += static_cast<char>(size >> 8);
      frame += static_cast<char>(size & 0xff);
    } else {
      frame += '\xff';
      for (int shift = 56; shift >= 0; shift -= 8) frame += static_cast<char>((size >> shift) & 0xff);
    }
    frame += std::string(4, '\0');  // a mask of zeros leaves the payload as it is
    return Write(frame + text);
  }

  /// One text message, joined from its fragments; nothing once the peer closed or the time is up.
  std::optional<std::string> ReadFrame(double seconds) {
    std::string message;
    bool text = false;  ///< A text message has begun and its last fragment is still to come.
    for (;;) {
      unsigned char head[2];
      if (!Receive(head, 2, seconds)) return std::nullopt;
      uint64_t size = head[1] & 0x7f;
      if (size >= 126) {
        unsigned char extended[8];
        const int count = size == 126 ? 2 : 8;
        if (!Receive(extended, count, seconds)) return std::nullopt;
        size = 0;
        for (int i = 0; i < count; ++i) size = size << 8 | extended[i];
      }
      std::string payload(size, '\0');
      if (size > 0 && !Receive(payload.data(), size, seconds)) return std::nullopt;
      const int opcode = head[0] & 0x0f;
      const bool last = (head[0] & 0x80) != 0;
      if (opcode == 0x8) return std::nullopt;
      if (opcode == 0x1 || (opcode == 0x0 && text)) {
        message += payload;
        text = !last;
        if (last) return message;
      }
    }
  }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  bool Write(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
      const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  bool Receive(void* into, size_t count, double seconds) {
    auto* bytes = static_cast<char*>(into);
    size_t got = 0;
    while (got < count) {
      pollfd wanted{fd_, POLLIN, 0};
      if (::poll(&wanted, 1, static_cast<int>(seconds * 1000)) <= 0) return false;
      const ssize_t n = ::recv(fd_, bytes + got, count - got, 0);
      if (n <= 0) return false;
      got += static_cast<size_t>(n);
    }
    return true;
  }

  int fd_ = -1;
  bool open_ = false;
};

/// Polls a server on a thread of its own, as the game's servers run, while the test blocks on a raw client.
template <class Server>
class PolledOnAThread {
 public:
  explicit PolledOnAThread(Server& server)
      : thread_([this, &server] {
          while (!stop_) {
            server.Wait(0.005);
            server.Poll();
          }
        }) {}
  ~PolledOnAThread() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_ = false;
  std::thread thread_;
};

}  // namespace zt
