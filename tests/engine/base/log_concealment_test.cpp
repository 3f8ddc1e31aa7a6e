/*
 * Checks that a string given to ConcealInLog is masked in later log messages, while a very short
 * one is left alone.
 */
#include "engine/base/log_concealment.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"

namespace zt {
namespace {

TEST(LogConcealment, ACredentialLeavesEveryLaterMessage) {
  std::vector<std::string> seen;
  const int listener = Log::AddListener([&](LogLevel, std::string_view message) { seen.emplace_back(message); });
  ConcealInLog("a1b2c3d4e5f6a7b8c9d0");
  ConcealInLog("short");  // would blank out ordinary words
  // Doubled braces are format escapes for single ones; the second id sits in nested JSON with
  // escaped quotes.
  Log::Info(R"({{"orvane_id":"a1b2c3d4e5f6a7b8c9d0","game_data":"{{\"OrvaneId\":\"a1b2c3d4e5f6a7b8c9d0\"}}"}})");
  Log::Info("a short answer");
  Log::RemoveListener(listener);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], R"({"orvane_id":"[concealed]","game_data":"{\"OrvaneId\":\"[concealed]\"}"})");
  EXPECT_EQ(seen[1], "a short answer");
}

}  // namespace
}  // namespace zt
