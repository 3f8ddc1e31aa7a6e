/*
 * Drives the fallback from a failed server answer to a query of a time server, through the static
 * state of SafeDateTime. The tests point ntpServer and ntpPort at this machine, hand a failure to
 * OnServerAnswer, then keep reading the clock until the query is no longer pending. That state
 * belongs to the whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "game/backend/safe_date_time.h"
#include "tests/support/time_server.h"

namespace zt {
namespace {

class SafeDateTimeFallback : public testing::Test {
 protected:
  SafeDateTimeFallback() { SafeDateTime::Reset(); }
  // The running query is drained first, so that the server name, the port and the clock do not
  // change underneath it.
  ~SafeDateTimeFallback() override {
    while (SafeDateTime::NtpPending()) SafeDateTime::UtcNow();
    SafeDateTime::ntpServer = "pool.ntp.org";
    SafeDateTime::ntpPort = 123;
    SafeDateTime::Reset();
  }
  /// Waits on the wall clock for the worker, reading the clock as a frame would.
  static void AwaitNtp() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (SafeDateTime::NtpPending() && std::chrono::steady_clock::now() < end) {
      SafeDateTime::UtcNow();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
};

TEST_F(SafeDateTimeFallback, AFailedServerAnswerAsksTheTimeServerOnceWithoutHoldingUpTheCaller) {
  // NTP counts seconds from 1900 and Unix time from 1970, which is 2,208,988,800 seconds later.
  // The sum for 2027 still fits in 32 bits.
  const uint32_t seconds = static_cast<uint32_t>(DateTime::FromDate(2027, 2, 3, 4).UnixSeconds() + 2'208'988'800);
  TimeServer server(seconds, true);
  SafeDateTime::ntpServer = "127.0.0.1";
  SafeDateTime::ntpPort = server.Port();
  GetServerTimeResponse failure;
  failure.status = 0;
  const auto before = std::chrono::steady_clock::now();
  SafeDateTime::OnServerAnswer(failure);
  SafeDateTime::OnServerAnswer(failure);  // One query at a time.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(100));
  AwaitNtp();
  ASSERT_TRUE(SafeDateTime::Success());
  EXPECT_EQ(SafeDateTime::ServerTime().ToString(), "2027-02-03T04:00:00.5Z");
}

TEST_F(SafeDateTimeFallback, ASilentTimeServerLeavesTheClockUntrustedAndItsValueAsItWas) {
  SafeDateTime::ntpServer = "127.0.0.1";
  SafeDateTime::ntpPort = 9;  // Nothing answers there.
  SafeDateTime::Trust("2026-05-06T07:08:09Z");
  GetServerTimeResponse failure;
  SafeDateTime::OnServerAnswer(failure);
  AwaitNtp();
  EXPECT_FALSE(SafeDateTime::Success());
  EXPECT_EQ(SafeDateTime::ServerTime().ToString(), "2026-05-06T07:08:09Z");
}

TEST(SafeDateTimeParts, SwapEndiannessReversesTheLowWord) {
  // Only the low 32 bits count: 0x55667788 becomes 0x88776655 and the upper half is dropped.
  EXPECT_EQ(SafeDateTime::SwapEndianness(0x1122334455667788ull), 0x88776655u);
  EXPECT_EQ(SafeDateTime::SwapEndianness(0x01000000u), 0x00000001u);
}

}  // namespace
}  // namespace zt
