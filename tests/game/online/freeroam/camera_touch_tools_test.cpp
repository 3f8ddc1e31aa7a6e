#include "game/online/freeroam/camera_touch_tools.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/ui/menu/menu_camera.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class DragControlTest : public EngineTest {
 protected:
  DragControlTest() {
    SceneObject& holder = SceneObject::Create("Holder");
    drag = holder.Add<DragControl>();
    holder.AddChild("Real").Add<Button>().onClick.Bind([this] { ++presses; });
    SceneObject& eye = SceneObject::Create("Eye");
    eye.SetActive(false);  // the flag alone, without the orbit's own update
    drag->cam = eye.Add<MenuCamera>();
  }

  /// A touch that comes down on the control, drags for `seconds` (none: a tap) and is let go on it.
  void Touch(float seconds, bool pinch = false) {
    drag->cam->multipleTouch = pinch;
    drag->MultipleTouchControl();
    if (seconds > 0) {
      drag->StartDrag();
      RunSeconds(seconds);
      drag->EndDrag();
    }
    drag->BtnClick();
    drag->cam->multipleTouch = false;
  }

  Ref<DragControl> drag;
  int presses = 0;
};

TEST_F(DragControlTest, OnlyATapPressesTheRealButtonNeverADragOrAPinch) {
  struct Case {
    const char* what;
    float seconds;
    bool pinch;
    int presses;
  };
  for (const Case& c : {Case{"a tap", 0, false, 1}, Case{"a drag", 0.3f, false, 0}, Case{"a pinch", 0, true, 0},
                        Case{"a pinched drag", 0.3f, true, 0}}) {
    presses = 0;
    Touch(c.seconds, c.pinch);
    EXPECT_EQ(presses, c.presses) << c.what;
    // Whatever the last touch was, the next tap is a tap.
    Touch(0);
    EXPECT_EQ(presses, c.presses + 1) << "a tap after " << c.what;
  }
}

class MultipleCameraTest : public EngineTest {};

TEST_F(MultipleCameraTest, LockedAxesStayAtZeroAndTheOthersFollowTheTarget) {
  SceneObject& target = SceneObject::Create("Target");
  target.SetEulerAngles({20, 130, 10});
  MultipleCamera& follower = SceneObject::Create("Follower").Add<MultipleCamera>();
  follower.target = target;
  follower.lockRot = {1, 0, 1};
  follower.isTest = true;
  RunFrames(1);
  const Vec3 angles = follower.Object().EulerAngles();
  EXPECT_NEAR(angles.x, 0, 0.01f);
  EXPECT_NEAR(angles.y, 130, 0.01f);
  EXPECT_NEAR(angles.z, 0, 0.01f);
}

}  // namespace
}  // namespace zt
