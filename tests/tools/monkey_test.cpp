// Random taps and driving keys through the whole game, from a fresh profile, on the simulated clock.
#include <gtest/gtest.h>

#include "tests/support/game_test.h"
#include "tools/script_player.h"

namespace zt {
namespace {

class MonkeyTest : public GameTest, public testing::WithParamInterface<uint32_t> {
 protected:
  ScriptPlayer player{engine, [](const std::string&) {}};
};

TEST_P(MonkeyTest, PlaysThreeMinutesWithoutBreakingAnything) {
  try {
    EXPECT_GT(player.Monkey(GetParam(), 180).taps, 0);
  } catch (const ScriptError& error) {
    FAIL() << error.what();
  }
  EXPECT_TRUE(QuitGame()) << "the preferences could not be committed";
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyTest, testing::Values(1u, 2u));

}  // namespace
}  // namespace zt
