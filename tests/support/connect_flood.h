#pragma once

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace zt {

/// Connection requests as anyone can forge them, from one loopback address: the first datagram of a handshake, never
/// answered.
class ConnectFlood {
 public:
  explicit ConnectFlood(const char* from) {
    socket_ = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in source{};
    source.sin_family = AF_INET;
    ::inet_pton(AF_INET, from, &source.sin_addr);
    bound_ = ::bind(socket_, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0;
  }
  ~ConnectFlood() { ::close(socket_); }
  bool Bound() const { return bound_; }

  void Send(uint16_t port, int count) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    ::inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    for (int i = 0; i < count; ++i) {
      struct [[gnu::packed]] {
        ENetProtocolHeader header;
        ENetProtocolConnect connect;
      } datagram{};
      datagram.header.peerID =
          htons(static_cast<uint16_t>(ENET_PROTOCOL_MAXIMUM_PEER_ID) | ENET_PROTOCOL_HEADER_FLAG_SENT_TIME);
      datagram.connect.header.command =
          static_cast<uint8_t>(ENET_PROTOCOL_COMMAND_CONNECT) | ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE;
      datagram.connect.header.channelID = 0xFF;
      datagram.connect.header.reliableSequenceNumber = htons(1);
      datagram.connect.mtu = htonl(1400);
      datagram.connect.windowSize = htonl(32768);
      datagram.connect.channelCount = htonl(2);
      datagram.connect.packetThrottleInterval = htonl(5000);
      datagram.connect.packetThrottleAcceleration = htonl(2);
      datagram.connect.packetThrottleDeceleration = htonl(2);
      datagram.connect.connectID = htonl(static_cast<uint32_t>(++sent_));
      ::sendto(socket_, &datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&target), sizeof target);
    }
  }

 private:
  int socket_;
  bool bound_ = false;
  int sent_ = 0;
};

}  // namespace zt
