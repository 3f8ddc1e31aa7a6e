/*
 * Tests delayed calls and the routines that move and scale interface objects. A plain component on
 * a button runs the routines, and the first step of a routine is taken at once when it starts.
 * Delays are measured in real time, so stopping the game clock does not hold them up.
 */
#include "game/core/interface_animations.h"

#include "engine/base/clock.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class InterfaceAnimationsTest : public EngineTest {
 protected:
  InterfaceAnimationsTest() {
    SceneObject& made = SceneObject::Create("Button", [](SceneObject& o) { o.Add<Component>(); });
    target = made;
    runner = made.Get<Component>();
  }
  // The time scale is global, so a test that stopped the clock must not leave it stopped for the
  // next one.
  ~InterfaceAnimationsTest() override { Clock::SetTimeScale(1); }

  Ref<SceneObject> target;
  Ref<Component> runner;
};

TEST_F(InterfaceAnimationsTest, DelayedCallsWaitAFrameAtLeastAndRunOnRealTime) {
  int calls = 0;
  // Even a negative delay does not call at once; the call comes with the next frame.
  InvokeExt::Invoke(
      *runner, [&] { ++calls; }, -1);
  EXPECT_EQ(calls, 0);
  RunFrames();
  EXPECT_EQ(calls, 1);
  Clock::SetTimeScale(0);
  InvokeExt::Invoke(
      *runner, [&] { ++calls; }, 2);
  // With the clock at scale 0, nothing has happened after 1.9 seconds, and the call arrives by
  // 2.1, past its delay of 2.
  RunSeconds(1.9f);
  EXPECT_EQ(calls, 1);
  RunSeconds(0.2f);
  EXPECT_EQ(calls, 2);
  InvokeExt::Invoke(
      *runner, [&] { ++calls; }, 1);
  runner->SetEnabled(false);
  target->SetActive(false);
  RunSeconds(2);
  EXPECT_EQ(calls, 2) << "a call whose component went never happens";
}

TEST_F(InterfaceAnimationsTest, MovesEaseOutAndSnapOrRunOutOfSteps) {
  runner->StartRoutine(CustomExtensions::ScaleAnimation(target, Vec3(2), 1));
  EXPECT_EQ(target->LocalScale(), Vec3(2)) << "speed 1 arrives in the first step";
  // Speed 0 covers none of the way, so the scale is still 2 after two seconds.
  runner->StartRoutine(CustomExtensions::ScaleAnimation(target, Vec3(5), 0));
  RunSeconds(2);
  EXPECT_EQ(target->LocalScale(), Vec3(2));

  // Each step halves what is left, and 2.5 steps allow three: 8 -> 4 -> 2 -> 1 left of 16.
  runner->StartRoutine(CustomExtensions::PositionLerpAnimation(target, {16, 0, 0}, 2.5f, 0.5f));
  RunSeconds(1);
  EXPECT_FLOAT_EQ(target->LocalPosition().x, 14);
  // The object stands at 14 and only 0.005 is left, which counts as arrived. Both values then snap
  // in the first step, without a frame being run.
  runner->StartRoutine(CustomExtensions::PositionAndScaleLerpAnimation(target, {14.005f, 0, 0}, Vec3(3), 5, 0.1f));
  EXPECT_EQ(target->LocalScale(), Vec3(3)) << "a position already there snaps the scale too";
}

}  // namespace
}  // namespace zt
