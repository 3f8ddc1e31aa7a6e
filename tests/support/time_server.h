/*
 * Plays a one-shot SNTP server for a test: the constructor binds a UDP socket to a port the system
 * picks, then a thread waits for one datagram, answers it and ends. Port is known before the
 * thread starts, so a client can be pointed at it right after construction.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <thread>

namespace zt {

/// A time server on loopback that answers one request with `seconds` since 1900, or with a client packet.
class TimeServer {
 public:
  TimeServer(uint32_t seconds, bool asServer) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this, seconds, asServer] {
      unsigned char packet[48];
      sockaddr_in from{};
      socklen_t size = sizeof from;
      if (::recvfrom(socket_, packet, sizeof packet, 0, reinterpret_cast<sockaddr*>(&from), &size) != 48) return;
      unsigned char answer[48] = {};
      // Both are version 3; the low three bits are the mode, 4 for a server and 3 for a client.
      answer[0] = asServer ? 0x1c : 0x1b;
      answer[1] = 2;
      // Big-endian transmit time: 0x01020304 is written as 1, 2, 3, 4.
      for (int i = 0; i < 4; ++i) answer[40 + i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
      answer[44] = 0x80;  // half a second
      ::sendto(socket_, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), size);
    });
  }
  ~TimeServer() {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    // Destroying a thread that is still joinable would terminate the program.
    thread_.join();
  }
  uint16_t Port() const { return port_; }

 private:
  int socket_;
  uint16_t port_;
  std::thread thread_;
};

}  // namespace zt
