#include "game/ui/widgets/ui_animations.h"
#include "engine/application.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "platform/tween/ui_tween.h"
#include "platform/ui_effects/ui_gradient.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class UiAnimationsTest : public EngineTest {
 protected:
  UiAnimationsTest() { Screen::SetSize(1920, 1080); }
  SceneObject& canvas = AddScreenCanvas("Canvas");
};

TEST_F(UiAnimationsTest, AnOpenCloseTweenFollowsItsCurvesBothWaysAndTellsWhenDone) {
  SceneObject& panel = AddRectChild(canvas, "Panel", {400, 300});
  UiTween& tween = panel.Add<UiTween>();
  tween.position = {.enabled = true, .closed = {0, -800}, .opened = {0, 0}};
  tween.scale = {.enabled = true, .closed = {0.5f, 0.5f}, .opened = {1, 1}};
  tween.fade = true;
  tween.disableWhenClosed = true;
  int opened = 0, closed = 0;
  tween.opened.Add(this, [&] { ++opened; });
  tween.closed.Add(this, [&] { ++closed; });
  tween.SetOpenNow(false);
  tween.Open();
  RunSeconds(0.1f);
  const float partway = RectOf(panel).AnchoredPosition().y;
  EXPECT_GT(partway, -800);
  EXPECT_LT(partway, 0);
  RunSeconds(0.5f);
  EXPECT_EQ(RectOf(panel).AnchoredPosition(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(panel.Require<CanvasGroup>().alpha, 1);
  EXPECT_EQ(opened, 1);
  tween.Toggle();
  RunSeconds(0.6f);
  EXPECT_EQ(RectOf(panel).AnchoredPosition(), Vec2(0, -800));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(panel.ActiveSelf());
}

TEST_F(UiAnimationsTest, CountingUpEndsOnTheExactValue) {
  struct Case {
    int from;
    int to;
    int steps;
  };
  for (const Case& c : {Case{0, 251, 126}, {0, 250, 125}, {0, 50, 50}, {90, 40, 0}}) {
    SceneObject& object = AddRectChild(canvas, "Count");
    Text& text = object.Add<Text>();
    ChangeTextWithAnim::changer(text, c.from);
    ChangeTextWithAnim& counter = object.Add<ChangeTextWithAnim>();
    int changes = 0;
    std::string last = text.text;
    counter.ChangeTextWithAnimation(text, c.to);
    for (int frame = 0; frame < 60 * 20; ++frame) {
      RunFrames();
      if (text.text != last) ++changes, last = text.text;
    }
    std::string expected = c.to < c.from ? std::to_string(c.from) : std::to_string(c.to);
    if (expected.size() < 2) expected.insert(0, "0");
    EXPECT_EQ(text.text, expected) << c.from << " to " << c.to;
    EXPECT_EQ(changes, c.steps) << c.from << " to " << c.to;
  }
  SceneObject& object = AddRectChild(canvas, "Format");
  Text& text = object.Add<Text>();
  ChangeTextWithAnim::changer(text, 5);
  EXPECT_EQ(text.text, "05");
  ChangeTextWithAnim::changer(text, 1234567);
  EXPECT_EQ(text.text, "1,234,567");
}

TEST_F(UiAnimationsTest, GradientsColourTheCornersAndTurnWithinAHalfCircle) {
  UiGradient gradient;
  gradient.kind = UiGradient::Kind::FourColors;
  gradient.color1 = colors::kRed;
  gradient.color2 = colors::kGreen;
  gradient.color3 = colors::kBlue;
  gradient.color4 = colors::kWhite;
  EXPECT_EQ(gradient.At({0, 0}), colors::kRed);
  EXPECT_EQ(gradient.At({0, 1}), colors::kGreen);
  EXPECT_EQ(gradient.At({1, 1}), colors::kBlue);
  EXPECT_EQ(gradient.At({1, 0}), colors::kWhite);
  gradient.kind = UiGradient::Kind::TwoColors;
  gradient.color2 = colors::kBlack;
  gradient.rotation = 90;
  EXPECT_EQ(gradient.At({0.3f, 0}), colors::kRed) << "90 degrees runs bottom to top";
  EXPECT_EQ(gradient.At({0.3f, 1}), colors::kBlack);

  SceneObject& object = AddRectChild(canvas, "Shine");
  object.Add<Image>();
  UiGradient& effect = object.Add<UiGradient>();
  GradientAnimation& spin = object.Add<GradientAnimation>();
  spin.gradientScript = effect;
  for (int i = 0; i < 300; ++i) {
    RunFrames();
    EXPECT_GE(effect.rotation, -180);
    EXPECT_LE(effect.rotation, 180 + 100.0f / 60);
  }
}

}  // namespace
}  // namespace zt
