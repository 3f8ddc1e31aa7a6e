/*
 * Moves the drone by a virtual stick on physics steps, and turns the camera by the pointer's
 * distance from where the drag began. Pressing stores the start point and angles and sets the flag
 * that lets updates follow; releasing clears it, and the angles stay for the next drag.
 */
#include "game/vehicle/drone_controls.h"

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/vehicle/virtual_joystick.h"

namespace zt {

// ---- CameraMovement

void CameraMovement::OnFixedUpdate() {
  if (!joystick || !player) return;
  const Vec2 stick(joystick->Horizontal(), joystick->Vertical());
  isMagnituda = Length(stick) == 0;
  if (isMagnituda) return;
  Vec3 forward = kForward;
  Vec3 right = kRight;
  if (!isType && cam) {
    forward = cam->Object().Forward();
    right = cam->Object().Right();
  }
  // Uses the fixed step, so the distance does not depend on the frame rate: a full stick held for
  // a second covers `speed` units.
  player->SetPosition(player->Position() + (forward * stick.y + right * stick.x) * speed * Clock::kFixedDeltaTime);
}

// ---- CameraRotation

void CameraRotation::OnStart() {
  const Quat start = rotateObject ? rotateObject->Rotation() : Object().Rotation();
  xAngle = start.x;
  yAngle = start.y;
}

void CameraRotation::OnStartTouch() {
  firstpoint = Input::PointerPosition();
  xAngTemp = xAngle;
  yAngTemp = yAngle;
}

void CameraRotation::OnPointerDown(PointerEvent& eventData) {
  firstpoint = eventData.position;
  xAngTemp = xAngle;
  yAngTemp = yAngle;
  isUpdatePosition = true;
}

void CameraRotation::OnPointerUp(PointerEvent&) { isUpdatePosition = false; }

void CameraRotation::OnUpdate() {
  if (!isUpdatePosition || !rotateObject) return;
  secondpoint = Input::PointerPosition();
  const Vec2 screen = Screen::Size();
  // A screen without a size would divide by zero below.
  if (screen.x <= 0 || screen.y <= 0) return;
  // At speed 1, a start angle of 30 and a drag over a quarter of the width give 30 + 45 = 75
  // degrees.
  xAngle = speed * (xAngTemp + (secondpoint.x - firstpoint.x) * 180 / screen.x);
  yAngle = speed * (yAngTemp + (secondpoint.y - firstpoint.y) * -90 / screen.y);
  rotateObject->SetRotation(Euler(yAngle, xAngle, 0));
}

}  // namespace zt
