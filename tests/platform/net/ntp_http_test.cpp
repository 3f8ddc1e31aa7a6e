/*
 * Runs the time query and the HTTP client against servers on the loopback address. QueryNtp hands
 * its result back directly, while HttpGet settles a promise, so the HTTP test keeps pumping until
 * a callback has set a captured variable.
 */
#include "engine/base/date_time.h"
#include "platform/net/http_client.h"
#include "platform/net/ntp.h"
#include "platform/net/websocket.h"
#include "tests/support/network_test.h"
#include "tests/support/time_server.h"

namespace zt::net {
namespace {

TEST(NtpTest, ReadsTheServersTimeAndRefusesOtherAnswers) {
  // NTP counts seconds from 1900 and Unix time from 1970, hence the added constant; the sum for
  // 2026 still fits in 32 bits.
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
  // An https scheme, text that is no address and a port with no expected listener must each reach
  // Catch. An exception thrown out of HttpGet itself would fail the test.
  for (const char* bad : {"https://127.0.0.1/", "nonsense", "http://127.0.0.1:1/"}) {
    bool failed = false;
    HttpGet(bad, 1).Catch([&](const std::exception&) { failed = true; });
    EXPECT_TRUE(Pump([&] { return failed; })) << bad;
  }
}

}  // namespace
}  // namespace zt::net
