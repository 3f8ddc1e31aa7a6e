#include <gtest/gtest.h>

#include "engine/base/math.h"
#include "engine/base/random.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/search.h"
#include "game/data/orvane_prefs.h"
#include "game/levels/level_loader.h"
#include "game/levels/lose_screen.h"
#include "game/levels/start_point_script.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// A city level that has just been lost on a crash, with its lose screen up.
class LoseScreenTest : public ContentTest {
 protected:
  void SetUp() override {
    const std::string id = "cd1";
    OrvanePrefs::SetString("currentMode", "offlineGameplay");
    OrvanePrefs::SetString("loadingLevel", id);
    OrvanePrefs::SetString(LevelLoader::loadingLevel, id);
    OrvanePrefs::SetString("levelHeader", "cd");
    OrvanePrefs::SetString("levelCount", "1");
    Rng() = Random(7);
    StartPointScript::activeScript = {};
    Scenes::Load("BigCityMeshCombine");
    frameSeconds = 0.02;
    ASSERT_TRUE(RunUntil([] { return StartPointScript::activeScript && StartPointScript::activeScript->bus; }, 15));
    level = StartPointScript::activeScript;
    car = level->bus->Get<KVD_CarControllerV3>();
    ASSERT_TRUE(car);
    RunSeconds(1.2f);
    level->Lose(Reason::collide, "You hit a car!");
    RunSeconds(0.5f);
    screen = FindComponent<LoseScreen>();
    ASSERT_TRUE(screen) << "no lose screen came up";
  }

  void TearDown() override { Input::FeedKey(Key::W, false); }

  float SpeedAfterGas(float seconds) {
    Input::FeedKey(Key::W, true);
    RunSeconds(seconds);
    Input::FeedKey(Key::W, false);
    return Length(car->Object().Get<Rigidbody>()->Velocity());
  }

  Ref<StartPointScript> level;
  Ref<KVD_CarControllerV3> car;
  Ref<LoseScreen> screen;
};

// The continue paid with a video lets the car drive on, as the one paid with gold does.
TEST_F(LoseScreenTest, AWatchedVideoContinuesTheLevelWithADrivableCar) {
  screen->ResumeReward();
  RunSeconds(0.5f);
  EXPECT_FALSE(level->PlayerLost);
  EXPECT_FALSE(screen->Object().ActiveSelf());
  EXPECT_GT(SpeedAfterGas(2), 2.0f) << "the car stayed held after the continue";
}

// Escape on the lose screen leaves the pause screen closed: the level is over, not paused.
TEST_F(LoseScreenTest, EscapeOpensNoPauseScreenOverALostLevel) {
  Input::FeedKey(Key::Escape, true);
  RunFrames(2);
  Input::FeedKey(Key::Escape, false);
  RunFrames(2);
  Ref<PauseScreen> pause = FindComponent<PauseScreen>(Inactive::Include);
  ASSERT_TRUE(pause);
  EXPECT_FALSE(pause->Object().ActiveSelf());
  EXPECT_TRUE(screen->Object().ActiveSelf());
}

}  // namespace
}  // namespace zt
