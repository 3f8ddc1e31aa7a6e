/*
 * Steps interface and world-space effects through simulated time and compares what they leave on
 * labels, materials and transforms: tweens, counting numbers, gradients, shines, outlines, sprite
 * sheets and a pulsing panel. Expected values are worked out by hand from the durations, frame
 * rates and screen sizes each test sets. Exact values are asserted where an effect rests, and
 * ranges where it is caught midway, so changing a duration means working out the sample times
 * again.
 */
#include "game/ui/widgets/ui_animations.h"
#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/shader_effect.h"
#include "engine/render/world_text.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/levels/win_screen.h"
#include "game/vehicle/kvd_scene_manager.h"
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
  // Puts the panel at its closed end without a transition, so that Open has the whole way from
  // -800 to 0 to travel.
  tween.SetOpenNow(false);
  tween.Open();
  // Samples the tween strictly between its ends; the further 0.5 s below is enough to finish it.
  RunSeconds(0.1f);
  const float partway = RectOf(panel).AnchoredPosition().y;
  EXPECT_GT(partway, -800);
  EXPECT_LT(partway, 0);
  RunSeconds(0.5f);
  EXPECT_EQ(RectOf(panel).AnchoredPosition(), Vec2(0, 0));
  EXPECT_FLOAT_EQ(panel.LocalScale().x, 1);
  EXPECT_FLOAT_EQ(panel.Require<CanvasGroup>().alpha, 1);
  EXPECT_EQ(opened, 1);
  // The panel is open, so this closes it. The position returns to -800 and, because of
  // disableWhenClosed, the panel is then switched off.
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
  // 0 to 250 takes 125 changes, two at a time on average, and 251 needs one more to land on the
  // exact value. 0 to 50 goes by ones. A lower target, 90 to 40, does not count at all.
  for (const Case& c : {Case{0, 251, 126}, {0, 250, 125}, {0, 50, 50}, {90, 40, 0}}) {
    SceneObject& object = AddRectChild(canvas, "Count");
    Text& text = object.Add<Text>();
    // The animation call takes only the label and the target, so the starting number has to be in
    // the label first.
    ChangeTextWithAnim::changer(text, c.from);
    ChangeTextWithAnim& counter = object.Add<ChangeTextWithAnim>();
    int changes = 0;
    std::string last = text.text;
    counter.ChangeTextWithAnimation(text, c.to);
    // 1,200 frames are far more than the 126 changes of the longest case, so a count that ran past
    // its target would show as well.
    for (int frame = 0; frame < 60 * 20; ++frame) {
      RunFrames();
      // Compares the text once a frame, so two steps within one frame would count as a single
      // change.
      if (text.text != last) ++changes, last = text.text;
    }
    // When the target is lower the label keeps its starting number, so 90 to 40 still reads 90.
    // Built without thousands separators, this expectation suits only values below 1,000.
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
  // The four colours go clockwise from the bottom left: bottom left, top left, top right, bottom
  // right.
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
    // The extra 100/60, about 1.67 degrees, leaves room for one frame's turn at 100 degrees a
    // second before the angle wraps. At that rate 300 frames turn 500 degrees, enough to cross the
    // wrap.
    EXPECT_LE(effect.rotation, 180 + 100.0f / 60);
  }
}

TEST_F(UiAnimationsTest, AShineSweepsAcrossItsOwnCopyOfTheMaterialAndRepeats) {
  Asset<Material> shared = MakeAsset<Material>(ShaderEffect::Find("UI/Shine"));
  SceneObject& object = AddRectChild(canvas, "Play", {400, 120});
  Image& image = object.Add<Image>();
  image.material = shared;
  ShiningItem& shine = object.Add<ShiningItem>();
  shine.shiningTime = 1;
  shine.width = 0.2f;
  RunFrames();
  shine.Effect();
  RunSeconds(0.5f);
  // Taken after Effect has run, when the image holds its own copy. A reference taken earlier could
  // name the shared material instead.
  Material& own = *image.material;
  EXPECT_NE(&own, shared.get()) << "items that share a material sweep apart";
  EXPECT_FLOAT_EQ(shared->GetFloat("_Width"), 0);
  EXPECT_FLOAT_EQ(own.GetFloat("_Width"), 0.2f);
  // Half of a one-second sweep should be near 0.5; the wide range leaves room for easing.
  const float halfway = own.GetFloat("_TimeController");
  EXPECT_GT(halfway, 0.3f);
  EXPECT_LT(halfway, 0.7f);
  EXPECT_TRUE(shine.IsShining());
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(own.GetFloat("_TimeController"), 1) << "the sweep ends at the far edge and rests there";
  // 2.2 s have now passed since Effect: a sweep of one second, a rest of one second, and about 0.2
  // s of the next sweep.
  RunSeconds(1.1f);
  EXPECT_LT(own.GetFloat("_TimeController"), 0.4f) << "a second later the next sweep starts from the near edge";
  EXPECT_FLOAT_EQ(own.GetFloat("_Width"), 0.2f);

  // Switching off and on again must not resume the sweep. The value read next has to stay put for
  // half a second, until Effect is called anew.
  object.SetActive(false);
  object.SetActive(true);
  const float stopped = own.GetFloat("_TimeController");
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(own.GetFloat("_TimeController"), stopped) << "deactivating stops the sweeps until started again";
  shine.Effect();
  RunSeconds(0.2f);
  EXPECT_NE(own.GetFloat("_TimeController"), stopped);
}

TEST_F(UiAnimationsTest, AnOutlinedTextIsRingedByEightCopiesAPixelOffOnTheScreen) {
  SceneObject& cameraObject = SceneObject::Create("Main Camera");
  cameraObject.SetPosition({0, 0, -10});
  Camera& camera = cameraObject.Add<Camera>();
  SceneObject::Create("Registry").Add<KVD_SceneManager>().mainCamera = camera;
  SceneObject& label = SceneObject::Create("Number");
  WorldText& text = label.Add<WorldText>("7", 0.9f, Color(1, 1, 1, 0.5f));
  OutlineScript& outline = label.Add<OutlineScript>();
  outline.pixelSize = 2;
  outline.outlineColor = Color(0, 0, 0, 1);
  RunFrames(2);
  ASSERT_EQ(label.ChildCount(), 8);
  // The copies exist by now, so this shows that they follow a change of text and are not filled in
  // only once.
  text.text = "12";
  RunFrames();
  // The ring is measured in screen pixels, so both positions are projected before they are
  // compared.
  const Vec3 centre = camera.WorldToScreen(label.Position());
  for (int i = 0; i < 8; ++i) {
    SceneObject& child = label.Child(i);
    EXPECT_EQ(child.Name(), "outline");
    WorldText& copy = child.Require<WorldText>();
    EXPECT_EQ(copy.text, "12");
    EXPECT_FLOAT_EQ(copy.color.a, 0.25f) << "the outline fades with the square of the text's alpha";
    EXPECT_FALSE(copy.castShadows);
    EXPECT_NE(copy.SharedMaterial().get(), text.SharedMaterial().get());
    const Vec3 at = camera.WorldToScreen(child.Position());
    // Directions are not scaled to unit length: number 3, (1, -1), times 2 is two pixels right and
    // two down, so the corner copies lie further out than the side ones.
    const Vec2 expected = OutlineScript::Direction(i) * 2.0f;
    EXPECT_NEAR(at.x - centre.x, expected.x, 0.05f) << i;
    EXPECT_NEAR(at.y - centre.y, expected.y, 0.05f) << i;
  }
  EXPECT_EQ(OutlineScript::Direction(0), Vec2(0, 1));
  EXPECT_EQ(OutlineScript::Direction(3), Vec2(1, -1));
  // Indices wrap after eight, so 15 gives the same direction as 7.
  EXPECT_EQ(OutlineScript::Direction(15), Vec2(-1, 1));

  struct Case {
    int width, height;
    bool dependant;
    float pixels;
  };
  // pixelSize is still 2. Only the 1080 x 1920 screen doubles it to 4; 960 x 540 and 1024 x 1024
  // keep 2, and with resolutionDependant off a large screen changes nothing.
  for (const Case& c : {Case{1080, 1920, true, 4}, {960, 540, true, 2}, {1024, 1024, true, 2}, {2560, 1080, false, 2}}) {
    Screen::SetSize(c.width, c.height);
    outline.resolutionDependant = c.dependant;
    EXPECT_FLOAT_EQ(outline.OffsetPixels(), c.pixels) << c.width << "x" << c.height;
  }
}

TEST_F(UiAnimationsTest, ASpriteSheetShowsOneFrameAfterAnotherTopRowFirst) {
  SceneObject& birds = SceneObject::Create("Birds");
  MeshBuilder quad;
  quad.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  MeshRenderer& renderer = birds.Add<MeshRenderer>(quad.Build("Birds"), Material::Transparent());
  Animated_Texure_birds& sheet = birds.Add<Animated_Texure_birds>();
  // Before its fields are set, the sheet comes round to frame 0 after six seconds: 5.9 gives 5 and
  // 6.2 gives 0.
  EXPECT_EQ(sheet.FrameAt(0), 0);
  EXPECT_EQ(sheet.FrameAt(5.9f), 5);
  EXPECT_EQ(sheet.FrameAt(6.2f), 0);
  sheet.uvAnimationTileX = 3;
  sheet.uvAnimationTileY = 2;
  sheet.framesPerSecond = 2;
  // 2.4 s at 2 frames a second is 4.8, cut down to frame 4.
  EXPECT_EQ(sheet.FrameAt(2.4f), 4);
  // The sheet goes by the clock's total time, so the time already spent is taken off. 2.3 s gives
  // 4.6, still frame 4, and the extra frame below stays short of 2.5 s, where frame 5 would begin.
  RunSeconds(2.3f - Clock::Time());
  RunFrames();
  const Material& material = *renderer.OwnMaterial();
  // Frame 4 of a 3 x 2 sheet: the middle of the lower row.
  EXPECT_NEAR(material.GetTextureScale("_MainTex").x, 1.0f / 3, 1e-5f);
  EXPECT_NEAR(material.GetTextureScale("_MainTex").y, 0.5f, 1e-5f);
  // Frame 4 with three columns is column 1 of row 1, both counted from zero. The column gives an
  // offset of 1/3; rows count from the top while the offset counts from the bottom, so the second
  // of two rows sits at 0.
  EXPECT_NEAR(material.GetTextureOffset("_MainTex").x, 1.0f / 3, 1e-5f);
  EXPECT_NEAR(material.GetTextureOffset("_MainTex").y, 0, 1e-5f);
}

TEST_F(UiAnimationsTest, TheWinScreenStartsAPanelsPulseWhichBreathesBetweenHalfAndFullAlpha) {
  SceneObject& panel = AddRectChild(canvas, "Reward", {400, 120});
  UiTween& tween = panel.Add<UiTween>();
  panel.Add<FadeInOut>().NewET = tween;
  // An empty reference must be let through without effect.
  WinScreenController::PlayFadeInOut({});
  WinScreenController::PlayFadeInOut(panel);
  EXPECT_FALSE(tween.IsOpen()) << "the pulse waits before its first breath";
  RunSeconds(2.2f);
  // Nothing in the test turns fading on, so the pulse has set up the tween itself.
  EXPECT_TRUE(tween.fade);
  EXPECT_FALSE(tween.position.enabled);
  // Catches the pulse in mid-breath. The bounds below are strict, so a sample that fell on either
  // end, 0.5 or 1, would fail.
  RunSeconds(1);
  const float alpha = panel.Get<CanvasGroup>()->alpha;
  EXPECT_GT(alpha, 0.5f);
  EXPECT_LT(alpha, 1.0f);
}

}  // namespace
}  // namespace zt
