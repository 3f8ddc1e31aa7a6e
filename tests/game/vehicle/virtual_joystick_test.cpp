/*
 * Presses an on-screen stick at offsets from its centre and checks its axes, the movement of the
 * camera object it steers and its fallback to the keyboard. The fixture builds canvas, base and
 * knob first, adds the stick last and runs frames before the first press reads the laid-out
 * rectangle.
 */
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "game/vehicle/virtual_joystick.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class VirtualJoystickTest : public EngineTest {
 protected:
  VirtualJoystickTest() {
    SceneObject& canvas = AddScreenCanvas("Canvas");
    SceneObject& base = AddRectChild(canvas, "Stick", {200, 200}, {0, 0});
    RectOf(base).SetAnchoredPosition({200, 200});
    AddRectChild(base, "Knob", {60, 60});
    target = &SceneObject::Create("Camera");
    stick = &base.Add<VirtualJoystick>();
    stick->cam = target;
    RunFrames();
  }

  void Press(Vec2 offsetFromCentre) {
    PointerEvent event{.position = RectOf(stick->Object()).ScreenRect().Center() + offsetFromCentre};
    stick->OnPointerDown(event);
  }

  VirtualJoystick* stick;
  SceneObject* target;
};

TEST_F(VirtualJoystickTest, TheStickMovesTheCameraSidewaysOrAlongItsViewButNotDiagonally) {
  // Taken from the screen rectangle and not from the 200 units of the layout, so canvas scaling
  // cannot shift the press.
  const float half = RectOf(stick->Object()).ScreenRect().width / 2;
  Press({half, 0});
  EXPECT_NEAR(stick->Horizontal(), 1, 0.02f);
  RunFrames();
  EXPECT_GT(target->Position().x, 0.5f);
  Press({half * 0.7f, half * 0.7f});
  const Vec3 before = target->Position();
  RunFrames();
  EXPECT_EQ(target->Position(), before) << "a diagonal moves nothing";
  PointerEvent up;
  stick->OnPointerUp(up);
  EXPECT_EQ(stick->input, Vec3{});
  EXPECT_EQ(RectOf(*stick->knob).AnchoredPosition(), Vec2{});
  Input::FeedKey(Key::Left, true);
  RunFrames();
  EXPECT_EQ(stick->Horizontal(), -1) << "an idle stick reads the keyboard";
  EXPECT_EQ(stick->Vertical(), 0);
  // The key was fed through a static call, so it is let go here rather than left held.
  Input::FeedKey(Key::Left, false);
}

}  // namespace
}  // namespace zt
