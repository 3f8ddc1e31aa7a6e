/*
 * Opens, closes and reopens two popups in simulated time: a box that slides and fades in, and a
 * popup that hides itself after three seconds. Both tests activate the popup a second time,
 * because an effect that ran only once would pass a single opening.
 */
#include "game/ui/widgets/popups.h"
#include "engine/application.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class PopupsTest : public EngineTest {
 protected:
  // The offset of -720 asserted below is one full height of this screen.
  PopupsTest() { Screen::SetSize(1280, 720); }
  SceneObject& canvas = AddScreenCanvas("Canvas");
};

TEST_F(PopupsTest, APopupSlidesInFromBelowAndOutAgainThenSleepsUntilTheNextOpening) {
  SceneObject& popup = AddStretchedChild(canvas, "Popup", {});
  // Dormant while it is wired, so the activation below is the opening under test and finds box and
  // background set.
  popup.SetActive(false);
  SceneObject& box = AddRectChild(popup, "Box", {600, 400});
  PopupOpenAnimationFade& fade = popup.Add<PopupOpenAnimationFade>();
  fade.box = box;
  fade.background = popup.Add<CanvasGroup>();

  popup.SetActive(true);
  EXPECT_FLOAT_EQ(box.LocalPosition().y, -720) << "starts a screen below";
  RunSeconds(1);
  EXPECT_NEAR(box.LocalPosition().y, 0, 0.01f);
  EXPECT_FLOAT_EQ(popup.Require<CanvasGroup>().alpha, 1);
  fade.CloseDialog();
  RunSeconds(1);
  EXPECT_FALSE(popup.ActiveSelf());
  popup.SetActive(true);
  EXPECT_FLOAT_EQ(box.LocalPosition().y, -720) << "each opening runs again";
}

TEST_F(PopupsTest, TheTimedPopupClosesThreeSecondsAfterEachOpening) {
  SceneObject& popup = AddRectChild(canvas, "Ultra");
  popup.Add<CloseUltraPopup>();
  // 2.9 s and then 0.2 s more bracket the limit: open at 2.9, closed by 3.1.
  RunSeconds(2.9f);
  EXPECT_TRUE(popup.ActiveSelf());
  RunSeconds(0.2f);
  EXPECT_FALSE(popup.ActiveSelf());
  popup.SetActive(true);
  RunSeconds(2.9f);
  EXPECT_TRUE(popup.ActiveSelf());
}

}  // namespace
}  // namespace zt
