/*
 * Feeds a steering wheel widget hand-made pointer events, runs frames and checks the angle, the
 * input and the pressed state that result. Each test presses through one helper, which then pins
 * the centre to the origin, so the positions in the tests read as offsets from it.
 */
#include "engine/scene/scene_object.h"
#include "game/vehicle/kvd_ui_steering_wheel_controller.h"
#include "tests/support/engine_test.h"

namespace zt {
namespace {

class SteeringWheelTest : public EngineTest {
 protected:
  SteeringWheelTest() : wheel(SceneObject::Create("Wheel").Add<KVD_UISteeringWheelController>()) {}

  void Touch(Vec2 at) {
    PointerEvent event{.position = at};
    wheel.OnPointerDown(event);
    // Set after the press, so the drag is measured from these values and not from what the press
    // left.
    wheel.steeringWheelCenter = {0, 0};
    wheel.steeringWheelTempAngle = 0;
  }

  KVD_UISteeringWheelController& wheel;
};

TEST_F(SteeringWheelTest, DraggingRoundTurnsItAndLettingGoCentresIt) {
  Touch({0, 100});
  PointerEvent drag{.position = {100, 0}};
  wheel.OnDrag(drag);
  RunFrames();
  EXPECT_NEAR(wheel.steeringWheelAngle, 90, 0.5f);
  // A quarter turn against the 270 degree lock: 90 / 270 is 0.33.
  EXPECT_NEAR(wheel.input, 0.33f, 0.01f);
  wheel.OnPointerUp(drag);
  RunFrames(5);
  EXPECT_EQ(wheel.steeringWheelAngle, 0) << "back at 20 degrees a frame";
}

TEST_F(SteeringWheelTest, APressWithoutADragLetsGoOnPointerUp) {
  Touch({0, 100});
  RunFrames();
  PointerEvent up{.position = {0, 100}};
  wheel.OnPointerUp(up);
  EXPECT_FALSE(wheel.isSteeringWheelPressed());
}

TEST_F(SteeringWheelTest, TheDeadZoneAndTheLockHold) {
  Touch({3, 3});
  RunFrames();
  EXPECT_EQ(wheel.steeringWheelAngle, 0) << "within 5 px of the centre nothing turns";
  wheel.steeringWheelAngle = 400;
  RunFrames();
  EXPECT_EQ(wheel.steeringWheelAngle, 270);
  EXPECT_EQ(wheel.input, 1);
}

}  // namespace
}  // namespace zt
