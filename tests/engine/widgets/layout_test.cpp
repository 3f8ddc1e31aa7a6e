/*
 * Builds layout groups and a scroll view on the fixture's canvas and compares the resulting screen
 * rectangles with sums worked out by hand. The layout tests set up a group with plain children,
 * add a layout component, then either force the layout or run frames before reading positions. The
 * scroll tests share one list of twenty rows and move it by code, finger or wheel. Since y grows
 * upwards, the first row of a stack has the highest y, and a list scrolls towards its end as its
 * content's y rises.
 */
#include "engine/widgets/layout.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/scroll_view.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace zt {
namespace {

class LayoutTest : public WidgetTest {
 protected:
  /// A group's object at the bottom left, with `count` children of the given size.
  SceneObject& AddGroup(Vec2 size, int count, Vec2 childSize = {100, 50}) {
    // Anchor and pivot both sit at the bottom left, so the group's corner is the screen's origin
    // and a child's screen rectangle can be read as its place within the group. Resizing the group
    // then leaves that corner where it is.
    SceneObject& group = AddRectChild(*canvas, "Group", size, {0, 0});
    RectOf(group).SetPivot({0, 0});
    for (int i = 0; i < count; ++i) AddRectChild(group, fmt::format("Item{}", i), childSize);
    return group;
  }

  // The index is the current sibling position, not the number in the item's name; the two part
  // ways after a reorder.
  static Rect ChildRect(SceneObject& group, int index) { return RectOf(group.Child(index)).ScreenRect(); }
};

TEST_F(LayoutTest, VerticalStacksFromTheTopAndHonoursScale) {
  SceneObject& group = AddGroup({300, 600}, 3);
  VerticalLayout& layout = group.Add<VerticalLayout>();
  layout.padding = {10, 10, 20, 0};
  layout.spacing = 5;
  layout.forceExpandHeight = false;
  layout.forceExpandWidth = false;
  layout.useChildScaleHeight = true;
  group.Child(1).SetLocalScale({1, 0.5f, 1});
  // Lays out at once, without a frame. The tops work out as 600 - 20 = 580 for the first row, 525
  // for the second and 495 for the third.
  ForceLayout(RectOf(group));
  EXPECT_EQ(ChildRect(group, 0), (Rect{10, 600 - 20 - 50, 100, 50}));
  EXPECT_EQ(ChildRect(group, 1), (Rect{10, 600 - 20 - 50 - 5 - 25, 100, 25})) << "a half-height row takes half";
  EXPECT_EQ(ChildRect(group, 2).y, 600 - 20 - 50 - 5 - 25 - 5 - 50);

  // Hidden rows leave no gap; reordering moves rows.
  group.Child(1).SetActive(false);
  group.Child(2).MoveToFirstSibling();
  // Nobody forces the layout here: hiding and reordering must make the group lay itself out again
  // during the frame. The order is now Item2, Item0 and the hidden Item1, giving y of 530 and 475.
  RunFrames();
  EXPECT_EQ(ChildRect(group, 0).y, 600 - 20 - 50);
  EXPECT_EQ(ChildRect(group, 1).y, 600 - 20 - 50 - 5 - 50);
}

TEST_F(LayoutTest, HorizontalSharesRoomByPreferenceAndFlexibility) {
  SceneObject& group = AddGroup({1000, 100}, 3);
  HorizontalLayout& layout = group.Add<HorizontalLayout>();
  layout.controlChildWidth = true;
  layout.controlChildHeight = true;
  // Keeps the first child, which has no flexible width, at its preferred 200 while the others
  // share what is left.
  layout.forceExpandWidth = false;
  layout.spacing = 20;
  LayoutElement& fixed = group.Child(0).Add<LayoutElement>();
  fixed.preferredWidth = 200;
  LayoutElement& wide = group.Child(1).Add<LayoutElement>();
  wide.preferredWidth = 100;
  wide.flexibleWidth = 1;
  LayoutElement& narrow = group.Child(2).Add<LayoutElement>();
  narrow.preferredWidth = 100;
  narrow.flexibleWidth = 3;
  RunFrames();
  // 1000 less 400 preferred and 40 spacing leaves 560, shared 1:3.
  EXPECT_EQ(ChildRect(group, 0), (Rect{0, 0, 200, 100}));
  // The shares are 140 and 420, so the widths are 100 + 140 = 240 and 100 + 420 = 520, and the
  // last child ends exactly at 1000.
  EXPECT_EQ(ChildRect(group, 1), (Rect{220, 0, 240, 100}));
  EXPECT_EQ(ChildRect(group, 2), (Rect{480, 0, 520, 100}));

  // Too little room shrinks every child alike from preferred towards minimum: 340 lies halfway between 240 and 440.
  fixed.minWidth = 100;
  wide.minWidth = 50;
  narrow.minWidth = 50;
  RectOf(group).SetWidth(340);
  RunFrames();
  // Halfway between 100 and 200 is 150, and between 50 and 100 it is 75. With 40 of spacing that
  // fills the 340, so the flexible weights have nothing to share out.
  EXPECT_EQ(ChildRect(group, 0).width, 150);
  EXPECT_EQ(ChildRect(group, 1).width, 75);
  EXPECT_EQ(ChildRect(group, 2), (Rect{150 + 20 + 75 + 20, 0, 75, 100}));
}

struct GridCase {
  GridCorner corner;
  bool columnsFirst;
  std::vector<Vec2> cells;  ///< Bottom-left corners of the first four children.
};

class GridLayoutCorners : public LayoutTest, public testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutCorners, FillsFromTheStartCorner) {
  // 220 holds two cells of 100 and one gap of 20 each way, so four children fill the grid exactly
  // and a cell starts at 0 or 120.
  SceneObject& group = AddGroup({220, 220}, 4);
  GridLayout& grid = group.Add<GridLayout>();
  grid.cellSize = {100, 100};
  grid.spacing = {20, 20};
  grid.startCorner = GetParam().corner;
  grid.fillColumnsFirst = GetParam().columnsFirst;
  RunFrames();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ChildRect(group, i).Min(), GetParam().cells[i]) << "child " << i;
}

// The corner sets where child 0 goes and the direction of both axes. From the lower right by rows,
// child 1 goes left to (0, 0) and child 2 starts the next row above, at (120, 120).
INSTANTIATE_TEST_SUITE_P(
    Corners, GridLayoutCorners,
    testing::Values(GridCase{GridCorner::UpperLeft, false, {{0, 120}, {120, 120}, {0, 0}, {120, 0}}},
                    GridCase{GridCorner::UpperLeft, true, {{0, 120}, {0, 0}, {120, 120}, {120, 0}}},
                    GridCase{GridCorner::LowerRight, false, {{120, 0}, {0, 0}, {120, 120}, {0, 120}}}));

TEST_F(LayoutTest, GridWithAFitterGrowsWithItsRowsAtOnce) {
  // The group starts with no height. Seven children in three columns need three rows, and a single
  // forced pass must both fit the height to 260 and place the cells in it.
  SceneObject& group = AddGroup({500, 0}, 7);
  GridLayout& grid = group.Add<GridLayout>();
  grid.cellSize = {150, 80};
  grid.spacing = {10, 10};
  grid.constraint = GridConstraint::FixedColumnCount;
  grid.constraintCount = 3;
  group.Add<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
  ForceLayout(RectOf(group));
  EXPECT_EQ(RectOf(group).Size().y, 3 * 80 + 2 * 10);
  // A row moved in from elsewhere takes its cell.
  SceneObject& moved = AddRectChild(*canvas, "Moved");
  moved.SetParent(group);
  // The newcomer is the eighth child: third row, second column, so x is 150 + 10 and y is 0 in the
  // bottom row. The height stays at 260.
  ForceLayout(RectOf(group));
  EXPECT_EQ(RectOf(moved).ScreenRect(), (Rect{160, 0, 150, 80}));
}

class ScrollViewTest : public WidgetTest {
 protected:
  // The view spans y from 100 to 600 and the content hangs from its top edge, so at position 0 row
  // i covers 500 - 100i to 600 - 100i on screen. 2000 of content in a 500 high view leaves 1500 to
  // scroll.
  ScrollViewTest() {
    SceneObject& viewObject = AddPanel(*canvas, "View", {100, 100, 400, 500});
    viewObject.Add<RectMask>();
    SceneObject& contentObject = AddRectChild(viewObject, "Content", {400, 2000}, {0, 1});
    RectOf(contentObject).SetPivot({0, 1});
    for (int i = 0; i < 20; ++i) {
      SceneObject& row = AddPanel(contentObject, fmt::format("Row{}", i), {0, 2000 - (i + 1) * 100.0f, 400, 100});
      row.Add<Button>();
    }
    view = &viewObject.Add<ScrollView>();
    view->content = RectOf(contentObject);
    view->horizontal = false;
    content = &RectOf(contentObject);
  }

  ScrollView* view;
  RectTransform* content;
};

TEST_F(ScrollViewTest, NormalizedPositionMovesTheContentAndBack) {
  EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1) << "a list starts at its top";
  view->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 1500);
  view->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 750);
  // Code may move the content itself.
  content->SetAnchoredPosition({0, 300});
  EXPECT_FLOAT_EQ(view->VerticalNormalizedPosition(), 1 - 300.0f / 1500);
  std::vector<Vec2> changes;
  view->onValueChanged.Add(this, [&](Vec2 position) { changes.push_back(position); });
  // Runs once with the content at 300, so that the move to 0 is a change between two frames that
  // the view has to notice and report.
  RunFrames();
  content->SetAnchoredPosition({0, 0});
  RunFrames();
  EXPECT_FALSE(changes.empty());
  EXPECT_FLOAT_EQ(changes.back().y, 1);
}

TEST_F(ScrollViewTest, DraggingScrollsWithInertiaAndCancelsTheRowsClick) {
  int clicks = 0;
  for (const Ref<Button>& button : content->Object().GetAllInChildren<Button>()) {
    button->onClick.Add(this, [&] { ++clicks; });
  }
  // Presses row 3, which covers 200 to 300. The content follows the finger, so the same row is
  // still under it at 500 when it has risen by 250 to 300; the click must be dropped because of
  // the drag, not because the finger left the row.
  Drag({300, 200}, {300, 500}, 6);
  EXPECT_EQ(clicks, 0) << "a drag is no tap";
  const float released = content->AnchoredPosition().y;
  EXPECT_GT(released, 250);
  RunSeconds(0.5f);
  EXPECT_GT(content->AnchoredPosition().y, released) << "it glides on";
  RunSeconds(5);
  EXPECT_FLOAT_EQ(view->Velocity().y, 0);

  // Beyond the end it springs back.
  view->StopMovement();
  content->SetAnchoredPosition({0, -200});
  RunSeconds(1);
  EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

  // With the content back at 0, row 0 covers 500 to 600. The rows share one counter, so 1 means
  // that no other row answered.
  Tap({300, 550});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, DraggingOverARowThatOnlyTakesClicksCancelsItsClick) {
  // Takes clicks but no presses or drags, unlike a Button. The counter pointer has to be set
  // before the first click, as it is used without a check.
  struct ClickCounter : Component, PointerClickHandler {
    int* clicks = nullptr;
    void OnPointerClick(PointerEvent&) override { ++*clicks; }
  };
  int clicks = 0;
  SceneObject& row = content->Object().Child(0);
  row.Require<Button>().SetEnabled(false);
  row.Add<ClickCounter>().clicks = &clicks;
  // Just 20 up in four steps of 5. Row 0 moves along, so press and release both land on it.
  Drag({300, 560}, {300, 580}, 4);
  EXPECT_EQ(clicks, 0) << "the finger dragged the list, and came up on the row it pressed";
  Tap({300, 560});
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, TheWheelScrollsAndIsConsumed) {
  Input::FeedPointerMove({300, 300});
  // A negative turn scrolls towards the end of the list, which raises the content.
  Input::FeedWheel(-2);
  RunFrames();
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 2 * view->scrollSensitivity);
  // Rows clipped out of the view take no touches.
  content->SetAnchoredPosition({0, 0});
  RunFrames();
  // Row 5 covers y from 0 to 100 here, just below the view's lower edge, so without the mask this
  // point would hit it.
  EXPECT_TRUE(EventSystem::RaycastAll({300, 50}).empty());
}

}  // namespace
}  // namespace zt
