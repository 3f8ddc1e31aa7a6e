#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/button.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/levels/lose_screen.h"
#include "game/levels/start_point_script.h"
#include "game/levels/win_screen.h"
#include "game/vehicle/kvd_car_controller_v3.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

/// Every shown row of a modal's body lies inside its panel.
void ExpectRowsInsidePanel(SceneObject& modal) {
  const ScreenBox panel = BoxOf(*modal.Find("Panel"));
  for (const Ref<SceneObject>& row : modal.Find("Panel/Body")->Children()) {
    if (!row->ActiveSelf()) continue;
    const ScreenBox box = BoxOf(*row);
    EXPECT_GE(box.bottom, panel.bottom) << row->Name() << " sticks out below " << modal.Name();
    EXPECT_LE(box.right, panel.right) << row->Name();
    EXPECT_GE(box.left, panel.left) << row->Name();
  }
}

/// A city level that has just been lost on a crash, with its lose screen up.
class LoseScreenTest : public ContentTest {
 protected:
  void SetUp() override {
    level = StartOfflineLevel("cd1");
    ASSERT_TRUE(level);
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

// What a lost level earned shows as an amount, "0", and the panel holds all its rows.
TEST_F(LoseScreenTest, TheLosePanelShowsNothingEarnedAsZeroAndHoldsItsRows) {
  RunSeconds(1.5f);
  EXPECT_EQ(screen->Object().Find("Panel/Body/YouWinRewards/TotalRewardCash/Amount")->Require<Text>().text, "0");
  ExpectRowsInsidePanel(screen->Object());
}

// The video continue is dimmed while it takes no tap, and bright once a video is ready.
TEST_F(LoseScreenTest, TheVideoContinueLooksAsTappableAsItIs) {
  Ref<SceneObject> video = screen->Object().Find("Panel/Body/Paid/VideoContinue");
  ASSERT_TRUE(video);
  const auto shown = [&] { return video->Require<CanvasGroup>().alpha; };
  ASSERT_FALSE(video->Require<Button>().interactable) << "a video was ready at once";
  EXPECT_LT(shown(), 0.5f);
  ASSERT_TRUE(RunUntil([&] { return video->Require<Button>().interactable; }, 5)) << "no video came";
  RunFrames();
  EXPECT_EQ(shown(), 1.0f);
}

// The win panel, with its video offer shown, holds the row of MAIN MENU and NEXT LEVEL.
TEST_F(LoseScreenTest, TheWinPanelHoldsItsButtonsWithTheVideoOfferShown) {
  Ref<WinScreen> win = FindComponent<WinScreen>(Inactive::Include);
  ASSERT_TRUE(win);
  screen->Object().SetActive(false);
  win->Object().SetActive(true);
  win->Object().Find("Panel/Body/AdBox")->SetActive(true);
  RunFrames(3);
  ExpectRowsInsidePanel(win->Object());
}

}  // namespace
}  // namespace zt
