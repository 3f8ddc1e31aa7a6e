/*
 * Checks that a grid's content grows and shrinks in height as rows are added and removed through
 * GridLayoutSizeFitterComponent. The fitter keeps its own count beside the real children, and the
 * tests compare both with the height. Height and count change at once, but removed rows disappear
 * only after frames have run.
 */
#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "game/ui/widgets/grid_layout_size_fitter.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class GridFitterTest : public EngineTest {
 protected:
  GridFitterTest() {
    Screen::SetSize(1920, 1080);
    SceneObject& canvas = AddScreenCanvas("Canvas");
    content = AddRectChild(canvas, "Content", {400, 300});
    GridLayout& layout = content->Add<GridLayout>();
    // A cell is as wide as the content, giving one column, and three rows of 100 fill the starting
    // height of 300.
    layout.cellSize = {400, 100};
    layout.spacing = {0, 0};
    fitter = content->Add<GridLayoutSizeFitterComponent>();
  }

  float Height() const { return RectOf(*content).Size().y; }
  SceneObject& Row() { return SceneObject::Create("Row"); }

  Ref<SceneObject> content;
  Ref<GridLayoutSizeFitterComponent> fitter;
};

TEST_F(GridFitterTest, AVerticalListGrowsARowAtATimeOnceItsRowsNoLongerFitAndShrinksBack) {
  for (int i = 0; i < 4; ++i) fitter->Add(Row());
  EXPECT_FLOAT_EQ(Height(), 300) << "the fourth row starts the growth on the next add";
  fitter->Add(Row());
  EXPECT_FLOAT_EQ(Height(), 400);
  EXPECT_EQ(fitter->count, 5);
  EXPECT_EQ(content->ChildCount(), 5);

  // The handle is taken before the removal so that it can show later that the row object itself is
  // gone, not just uncounted.
  Ref<SceneObject> last = content->Child(4);
  fitter->RemoveObj();
  EXPECT_EQ(fitter->count, 4);
  EXPECT_FLOAT_EQ(Height(), 300);
  RunFrames(2);
  EXPECT_FALSE(last) << "the last row goes at the end of the frame";

  fitter->Clean(false);
  EXPECT_EQ(content->ChildCount(), 4) << "a clean without removal only shrinks";
  fitter->Clean(true);
  RunFrames(2);
  EXPECT_EQ(content->ChildCount(), 0);
  EXPECT_EQ(fitter->count, 0);
  // Removing from an empty list must leave the count alone, or the next adds would start growing
  // too late.
  fitter->Remove();
  EXPECT_EQ(fitter->count, 0) << "never below zero";
}

TEST_F(GridFitterTest, AGapCountsAsAPanelOnEveryVerticalAdd) {
  fitter->giveOnePanelGAP = true;
  fitter->Add(Row());
  fitter->Add(Row());
  // Each add counts the row and one gap, so two rows make 4. The third add then finds the view
  // counted as overfull and grows it by one row to 400, as the fifth row does without gaps.
  EXPECT_EQ(fitter->count, 4);
  fitter->Add(Row());
  EXPECT_FLOAT_EQ(Height(), 400);
}

}  // namespace
}  // namespace zt
