/*
 * Sets up a lose screen whose ResetTweens lists two open tweens and an empty entry, pays for a
 * continue in gold, and checks that the tweens close, the screen hides and the balance drops to
 * zero.
 */
#include "game/online/freeroam/reset_tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "game/data/database.h"
#include "game/levels/lose_screen.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class ResetTweensTest : public EngineTest {
 protected:
  SceneObject& canvas = AddScreenCanvas("Canvas");
};

// A paid continue puts the listed tweens back to their start, and a missing entry is passed over.
TEST_F(ResetTweensTest, AContinueForGoldPutsEveryListedTweenBackToItsStart) {
  SceneObject& screen = AddRectChild(canvas, "LoseScreen", {400, 300});
  ResetTweens& reset = screen.Add<ResetTweens>();
  std::vector<Ref<UiTween>> tweens;
  for (const char* name : {"Cash", "Experience"}) {
    UiTween& tween = AddRectChild(screen, name, {100, 50}).Add<UiTween>();
    tween.scale = {.enabled = true, .closed = {0, 0}, .opened = {1, 1}};
    tween.SetOpenNow(true);
    tweens.push_back(tween);
  }
  reset.Tweens = {tweens[0], Ref<UiTween>(), tweens[1]};
  LevelResumer& resumer = screen.Add<LevelResumer>();
  resumer.loseScreen = screen;
  resumer.resetAllTwins = reset;

  // The balance is set to exactly the price in Pearl, so the click can be paid for and the 0 read
  // at the end means the whole price was taken.
  Database::Instance().SetGold(resumer.Pearl);
  resumer.Click();
  for (const Ref<UiTween>& tween : tweens) EXPECT_FALSE(tween->IsOpen());
  EXPECT_FALSE(screen.ActiveSelf());
  EXPECT_EQ(Database::Instance().Gold(), 0);
}

}  // namespace
}  // namespace zt
