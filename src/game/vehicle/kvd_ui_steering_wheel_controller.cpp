/*
 * Turns pointer movement round the wheel's centre into a steering value. The pointer handlers just
 * record the press and the latest position; OnUpdate does the turning, the return to the middle,
 * the drawing and the final input.
 */
#include "game/vehicle/kvd_ui_steering_wheel_controller.h"

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

// Gives an angle without a side: OnUpdate adds the sign from the half of the wheel the finger is
// on.
float KVD_UISteeringWheelController::AngleFromUp(Vec2 point) const {
  const Vec2 offset = point - steeringWheelCenter;
  if (Length(offset) < 1e-15f) return 0;
  return Angle(Vec2(0, 1), offset);
}

void KVD_UISteeringWheelController::OnPointerDown(PointerEvent& event) {
  if (Ref<RectTransform> rect = Get<RectTransform>()) steeringWheelCenter = rect->ScreenRect().Center();
  steeringWheelPressed = true;
  steeringWheelTouchPos = event.position;
  steeringWheelTempAngle = AngleFromUp(event.position);
}

void KVD_UISteeringWheelController::OnDrag(PointerEvent& event) { steeringWheelTouchPos = event.position; }

void KVD_UISteeringWheelController::OnPointerUp(PointerEvent& /*event*/) { steeringWheelPressed = false; }

void KVD_UISteeringWheelController::OnDisable() {
  input = 0;
  steeringWheelPressed = false;
}

void KVD_UISteeringWheelController::OnUpdate() {
  if (steeringWheelPressed) {
    const float angle = AngleFromUp(steeringWheelTouchPos);
    // Inside the dead zone the turn is ignored, yet the reference angle below still follows the
    // finger, so leaving the zone causes no jump.
    if (Distance(steeringWheelTouchPos, steeringWheelCenter) > steeringWheelCenterDeadZoneRadius) {
      const float change = angle - steeringWheelTempAngle;
      // Right of centre, 30 to 50 degrees adds 20; left of centre, 50 to 30 also adds 20, as both
      // are clockwise.
      steeringWheelAngle += steeringWheelTouchPos.x > steeringWheelCenter.x ? change : -change;
    }
    steeringWheelAngle = Clamp(steeringWheelAngle, -steeringWheelMaximumsteerAngle, steeringWheelMaximumsteerAngle);
    steeringWheelTempAngle = angle;
  } else if (!Approximately(steeringWheelAngle, 0)) {
    // The last step snaps to zero instead of overshooting: 45, 25, 5, 0.
    steeringWheelAngle = steeringWheelResetPosSpeed > std::abs(steeringWheelAngle)
                             ? 0
                             : steeringWheelAngle - Sign(steeringWheelAngle) * steeringWheelResetPosSpeed;
  }
  Object().SetLocalRotation(Euler(0, 0, -steeringWheelAngle));
  input = Round(steeringWheelAngle / steeringWheelMaximumsteerAngle * 100) / 100;
}

}  // namespace zt
