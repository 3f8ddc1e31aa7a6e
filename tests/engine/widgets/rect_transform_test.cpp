#include "engine/scene/scene_object.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace zt {
namespace {

struct Aspect {
  int width;
  int height;
  float scale;  ///< What "expand" gives for 1920x1080.
};

class RectTransformAspect : public WidgetTest, public testing::WithParamInterface<Aspect> {};

// The reference always fits: 4:3 shrinks by width, 21:9 by height, and the canvas grows along the longer side.
TEST_P(RectTransformAspect, AnchorsHoldAtEveryAspect) {
  const Aspect aspect = GetParam();
  Screen::SetSize(aspect.width, aspect.height);
  Canvas& canvas = this->canvas->Require<Canvas>();
  EXPECT_NEAR(canvas.ScaleFactor(), aspect.scale, 1e-4f);
  const Vec2 size = canvas.Size();
  EXPECT_GE(size.x, 1920 - 0.01f);
  EXPECT_GE(size.y, 1080 - 0.01f);

  // A bar stretched along the top, 20 in from the sides, 100 high.
  SceneObject& bar = AddRectChild(*this->canvas, "Bar");
  RectTransform& rect = RectOf(bar);
  rect.SetAnchors({0, 1}, {1, 1});
  rect.SetPivot({0.5f, 1});
  rect.SetSizeDelta({-40, 100});
  rect.SetAnchoredPosition({0, -10});
  const Rect screen = rect.ScreenRect();
  const float s = aspect.scale;
  EXPECT_NEAR(screen.x, 20 * s, 0.01f);
  EXPECT_NEAR(screen.width, aspect.width - 40 * s, 0.01f);
  EXPECT_NEAR(screen.y + screen.height, aspect.height - 10 * s, 0.01f);
  EXPECT_NEAR(screen.height, 100 * s, 0.01f);

  // A button anchored to the bottom-right corner keeps its distance from it.
  SceneObject& corner = AddRectChild(*this->canvas, "Corner", {200, 80}, {1, 0});
  RectOf(corner).SetAnchoredPosition({-30, 30});
  const Rect cornerRect = RectOf(corner).ScreenRect();
  EXPECT_NEAR(cornerRect.x + cornerRect.width, aspect.width - 30 * s, 0.01f);
  EXPECT_NEAR(cornerRect.y, 30 * s, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Screens, RectTransformAspect,
                         testing::Values(Aspect{1920, 1080, 1}, Aspect{1440, 1080, 0.75f}, Aspect{2520, 1080, 1},
                                         Aspect{1280, 720, 2.0f / 3}, Aspect{1024, 768, 1024.0f / 1920}));

class RectTransformTest : public WidgetTest {};

TEST_F(RectTransformTest, OffsetsPivotAndWorldCornersAgree) {
  SceneObject& panel = AddRectChild(*canvas, "Panel", {400, 300}, {0, 0});
  RectTransform& rect = RectOf(panel);
  rect.SetAnchoredPosition({100, 50});
  EXPECT_EQ(rect.OffsetMin(), Vec2(100, 50));
  EXPECT_EQ(rect.OffsetMax(), Vec2(500, 350));

  // A child stretched with insets follows its parent's size.
  SceneObject& inner = AddStretchedChild(panel, "Inner", {10, 20, 30, 40});
  EXPECT_EQ(RectOf(inner).Size(), Vec2(360, 240));
  rect.SetSize({600, 300});
  EXPECT_EQ(RectOf(inner).Size(), Vec2(560, 240));
  const std::array<Vec3, 4> corners = RectOf(inner).WorldCorners();
  EXPECT_EQ(Vec2(corners[0]), Vec2(110, 70));
  EXPECT_EQ(Vec2(corners[2]), Vec2(670, 310));

  // Moving the pivot keeps the anchored position, so the rectangle moves around it.
  rect.SetPivot({0.5f, 0.5f});
  EXPECT_EQ(rect.ScreenRect(), (Rect{100 - 300, 50 - 150, 600, 300}));

  // Offsets written back give the same rectangle.
  rect.SetOffsetMin({0, 0});
  rect.SetOffsetMax({200, 100});
  EXPECT_EQ(rect.ScreenRect(), (Rect{0, 0, 200, 100}));
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(100, 50));
}

TEST_F(RectTransformTest, MovingTheObjectMovesTheAnchoredPosition) {
  SceneObject& panel = AddRectChild(*canvas, "Panel", {100, 100}, {0.5f, 0.5f});
  RectTransform& rect = RectOf(panel);
  panel.SetPosition({1000, 600, 0});
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(40, 60));
  // A resized screen keeps the offset from the anchor.
  Screen::SetSize(3840, 2160);
  RunFrames();
  EXPECT_EQ(Vec2(panel.Position()), Vec2(1920 + 80, 1080 + 120));
  EXPECT_EQ(rect.AnchoredPosition(), Vec2(40, 60));
}

TEST_F(RectTransformTest, ScaledObjectsScaleTheirRectangleAndChildren) {
  SceneObject& panel = AddRectChild(*canvas, "Panel", {100, 100}, {0, 0});
  RectOf(panel).SetPivot({0, 0});
  panel.SetLocalScale({2, 0.5f, 1});
  SceneObject& child = AddStretchedChild(panel, "Child");
  EXPECT_EQ(RectOf(child).ScreenRect(), (Rect{0, 0, 200, 50}));
  EXPECT_TRUE(RectOf(child).ContainsScreenPoint({190, 40}));
  EXPECT_FALSE(RectOf(child).ContainsScreenPoint({190, 60}));
}

TEST_F(RectTransformTest, EdgeInsetsPlaceFromEitherSide) {
  SceneObject& panel = AddRectChild(*canvas, "Panel");
  RectTransform& rect = RectOf(panel);
  rect.SetInsetAndSizeFromParentEdge(RectEdge::Right, 50, 300);
  rect.SetInsetAndSizeFromParentEdge(RectEdge::Top, 20, 100);
  EXPECT_EQ(rect.ScreenRect(), (Rect{1920 - 350, 1080 - 120, 300, 100}));
}

}  // namespace
}  // namespace zt
