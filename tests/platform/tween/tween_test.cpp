#include "platform/tween/tween.h"

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/curve.h"
#include "engine/scene/scene_object.h"
#include "tests/support/engine_test.h"

namespace zt::tween {
namespace {

class TweenTest : public EngineTest {
 protected:
  TweenTest() { frameSeconds = 0.1; }

  SceneObject& owner = SceneObject::Create("Owner");
};

TEST_F(TweenTest, EasesReachBothEnds) {
  for (Ease ease :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutCubic,
        Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::OutBack}) {
    EXPECT_FLOAT_EQ(Evaluate(ease, 0), 0) << static_cast<int>(ease);
    EXPECT_FLOAT_EQ(Evaluate(ease, 1), 1) << static_cast<int>(ease);
  }
  // Exponential out is far ahead early on; in is far behind.
  EXPECT_GT(Evaluate(Ease::OutExpo, 0.2f), 0.7f);
  EXPECT_LT(Evaluate(Ease::InExpo, 0.2f), 0.01f);
  const Curve curve = Curve::Linear({{0, 0}, {0.5f, 1}, {1, 0}});
  EXPECT_FLOAT_EQ(Evaluate(Ease::Curve, 0.5f, &curve), 1);
}

TEST_F(TweenTest, WaitsForItsDelayThenEndsOnTheExactValueAndCompletesOnce) {
  float value = -1;
  int completions = 0;
  Value(owner, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetEase(Ease::Linear).SetDelay(0.5f).OnComplete([&] {
    ++completions;
  });
  RunSeconds(0.4f);
  EXPECT_EQ(value, -1) << "untouched during the delay";
  RunSeconds(0.6f);
  EXPECT_NEAR(value, 5, 0.01f);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(IsTweening(owner));
}

TEST_F(TweenTest, EndsSilentlyWithItsOwner) {
  int completions = 0;
  SceneObject& doomed = SceneObject::Create("Doomed");
  Value(doomed, Vec3(0), Vec3(1), 1, [](Vec3) {}).OnComplete([&] { ++completions; });
  doomed.Destroy();
  RunSeconds(2);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(RunningCount(), 0);
}

TEST_F(TweenTest, CancelStopsOrJumpsToTheEnd) {
  float a = 0, b = 0;
  int completions = 0;
  Value(owner, 0.0f, 1.0f, 1, [&](float v) { a = v; }).SetEase(Ease::Linear);
  RunSeconds(0.5f);
  CancelAll(owner);
  RunSeconds(1);
  EXPECT_NEAR(a, 0.5f, 0.01f);

  Value(owner, 0.0f, 1.0f, 1, [&](float v) { b = v; }).OnComplete([&] { ++completions; });
  CancelAll(owner, true);
  EXPECT_FLOAT_EQ(b, 1);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
  float scaled = 0, unscaled = 0;
  Value(owner, 0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
  Value(owner, 0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUnscaled();
  Clock::SetTimeScale(0);
  RunSeconds(1);
  Clock::SetTimeScale(1);
  EXPECT_EQ(scaled, 0);
  EXPECT_FLOAT_EQ(unscaled, 1);
}

TEST_F(TweenTest, PingPongReturnsToTheStart) {
  Color color;
  Value(owner, colors::kBlack, colors::kWhite, 0.5f, [&](Color c) { color = c; }).SetPingPong(2);
  RunSeconds(1.2f);
  EXPECT_EQ(color, colors::kBlack);
  EXPECT_EQ(RunningCount(), 0);
}

}  // namespace
}  // namespace zt::tween
