// Random taps and driving keys through the whole game, from a fresh profile, on the simulated clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "game/data/database.h"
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

/// A device set to Turkish before the game starts, as the game finds it on its first start.
class TurkishDevice {
 protected:
  TurkishDevice() {
    if (const char* value = std::getenv("LC_ALL")) saved_ = value;
    setenv("LC_ALL", "tr_TR.UTF-8", 1);
  }
  ~TurkishDevice() {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  std::optional<std::string> saved_;
};

/// The same in Turkish: every step must leave the screen in Turkish, through sign-outs, sign-ins and scene changes.
class TurkishMonkeyTest : private TurkishDevice, public GameTest, public testing::WithParamInterface<uint32_t> {
 protected:
  ScriptPlayer player{engine, [](const std::string&) {}};
};

TEST_P(TurkishMonkeyTest, PlaysThreeMinutesWithoutEnglishOnTheScreen) {
  ASSERT_EQ(Database::Instance().Lang(), 1) << "the device's language was taken";
  try {
    EXPECT_GT(player.Monkey(GetParam(), 180).taps, 0);
  } catch (const ScriptError& error) {
    FAIL() << error.what();
  }
  EXPECT_TRUE(QuitGame()) << "the preferences could not be committed";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TurkishMonkeyTest, testing::Values(11u, 12u));

}  // namespace
}  // namespace zt
