#include "server/relay/datagram_senders.h"

#include <arpa/inet.h>
#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zt::server {
namespace {

/// A UDP socket on a free loopback port.
struct Socket {
  int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  uint16_t port = 0;
  Socket() {
    sockaddr_in address{.sin_family = AF_INET};
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    const int buffer = 8 << 20;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  }
  ~Socket() { ::close(fd); }
};

/// What the transport does to send a datagram of two parts, its header and its commands.
int TransportSend(int socket, uint16_t port, const std::string& header, const std::string& body) {
  ENetAddress to{};
  enet_address_set_host_ip(&to, "127.0.0.1");
  to.port = port;
  ENetBuffer parts[2] = {{const_cast<char*>(header.data()), header.size()}, {const_cast<char*>(body.data()), body.size()}};
  return enet_socket_send(socket, &to, parts, 2);
}

// The datagrams of an attached socket leave on the senders' threads, each receiver's in the order they were made,
// all of them before the socket is detached; a socket that is not attached sends as the transport does.
TEST(DatagramSenders, SendEveryDatagramOnTheirThreadsInEachReceiversOrderBeforeTheyLetGo) {
  Socket from, other;
  std::vector<std::unique_ptr<Socket>> receivers;
  for (int i = 0; i < 6; ++i) receivers.push_back(std::make_unique<Socket>());
  constexpr int kEach = 100;  // within a receiving socket's buffer
  {
    DatagramSenders senders(3);
    senders.Attach(from.fd);
    for (int n = 0; n < kEach; ++n) {
      for (const auto& receiver : receivers) {
        ASSERT_EQ(TransportSend(from.fd, receiver->port, "hd", std::to_string(n)), 2 + int(std::to_string(n).size()));
      }
      if (n % 50 == 0) senders.Flush();
    }
    // Another socket of the process is none of theirs.
    EXPECT_EQ(TransportSend(other.fd, receivers[0]->port, "x", "y"), 2);
    senders.Detach();
    EXPECT_EQ(senders.Sent() + senders.Refused(), uint64_t(kEach * receivers.size()));
    EXPECT_EQ(senders.Refused(), 0u);
  }
  for (const auto& receiver : receivers) {
    std::vector<std::string> arrived;
    char buffer[64];
    for (ssize_t n; (n = ::recv(receiver->fd, buffer, sizeof buffer, MSG_DONTWAIT)) >= 0;) {
      arrived.emplace_back(buffer, static_cast<size_t>(n));
    }
    std::vector<std::string> expected;
    for (int n = 0; n < kEach; ++n) expected.push_back("hd" + std::to_string(n));
    if (receiver == receivers.front()) expected.push_back("xy");
    ASSERT_EQ(arrived.size(), expected.size());
    // The other socket's datagram may come at any point; the senders' keep their order.
    std::erase(arrived, "xy");
    std::erase(expected, "xy");
    EXPECT_EQ(arrived, expected);
  }
}

}  // namespace
}  // namespace zt::server
