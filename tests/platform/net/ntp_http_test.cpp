#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "platform/net/http_client.h"
#include "platform/net/ntp.h"
#include "platform/net/websocket.h"
#include "tests/support/network_test.h"

namespace zt::net {
namespace {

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
      answer[0] = asServer ? 0x1c : 0x1b;
      answer[1] = 2;
      for (int i = 0; i < 4; ++i) answer[40 + i] = static_cast<unsigned char>(seconds >> (24 - 8 * i));
      answer[44] = 0x80;  // half a second
      ::sendto(socket_, answer, sizeof answer, 0, reinterpret_cast<sockaddr*>(&from), size);
    });
  }
  ~TimeServer() {
    ::shutdown(socket_, SHUT_RDWR);
    ::close(socket_);
    thread_.join();
  }
  uint16_t Port() const { return port_; }

 private:
  int socket_;
  uint16_t port_;
  std::thread thread_;
};

TEST(NtpTest, ReadsTheServersTimeAndRefusesOtherAnswers) {
  const uint32_t ntp = static_cast<uint32_t>(DateTime::FromDate(2026, 3, 4, 12).UnixSeconds() + 2'208'988'800);
  {
    TimeServer server(ntp, true);
    const auto time = QueryNtp("127.0.0.1", server.Port(), 2000);
    ASSERT_TRUE(time);
    EXPECT_EQ(time->ToString(), "2026-03-04T12:00:00.5Z");
  }
  {
    TimeServer server(ntp, false);
    EXPECT_FALSE(QueryNtp("127.0.0.1", server.Port(), 300));
  }
}

class HttpTest : public NetworkTest {};

TEST_F(HttpTest, GetsAnAnswerOnTheMainThreadAndFailsForBadAddresses) {
  WebSocketServer server({.path = "/socket.io/"});
  std::optional<HttpResponse> got;
  HttpGet("http://127.0.0.1:" + std::to_string(server.Port()) + "/status").Then([&](const HttpResponse& r) {
    got = r;
  });
  ASSERT_TRUE(Pump([&] { return got.has_value(); }));
  EXPECT_EQ(got->status, 404);
  EXPECT_EQ(got->body, "not found");
  for (const char* bad : {"https://127.0.0.1/", "nonsense", "http://127.0.0.1:1/"}) {
    bool failed = false;
    HttpGet(bad, 1).Catch([&](const std::exception&) { failed = true; });
    EXPECT_TRUE(Pump([&] { return failed; })) << bad;
  }
}

}  // namespace
}  // namespace zt::net
