/*
 * Moves the drone from the joystick on physics steps and turns the camera from a drag on frame
 * updates. A press records the finger's place and the current angles; while it is held, each
 * update works out the whole turn from that start, so no error builds up from frame to frame.
 */
#include "game/vehicle/drone_camera_controls.h"

#include "engine/application.h"
#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "platform/joystick/on_screen_joystick.h"

namespace zt {

void CameraMovement::OnFixedUpdate() {
  if (!joystick || !player) return;
  const Vec2 direction = joystick->Direction();
  isMagnituda = Length(direction) == 0;
  if (isMagnituda && joystick->RawInput() == Vec2{}) return;
  Vec3 forward = kForward;
  Vec3 right = kRight;
  // Without a camera the world's axes are used even when the camera's are asked for.
  if (!isType && cam) {
    forward = cam->Object().Forward();
    right = cam->Object().Right();
  }
  player->SetPosition(player->Position() + (forward * direction.y + right * direction.x) * speed * Clock::DeltaTime());
}

void CameraRotation::OnStart() {
  if (!rotateObject) return;
  const Quat rotation = rotateObject->Rotation();
  xAngle = rotation.x;
  yAngle = rotation.y;
}

void CameraRotation::Begin(Vec2 point) {
  firstpoint = point;
  // A turn goes on from where the camera points now: photo mode hands over a camera that other controls have turned.
  if (rotateObject && speed != 0) {
    const Vec3 angles = EulerAngles(rotateObject->Rotation());
    // Divided by speed because OnUpdate multiplies the sum by it: at speed 2 a yaw of 60 is kept
    // as 30 and comes out as 60, so the view does not jump on touch. Pitch is made signed first,
    // 350 becoming -10.
    xAngle = angles.y / speed;
    yAngle = (angles.x > 180 ? angles.x - 360 : angles.x) / speed;
  }
  xAngTemp = xAngle;
  yAngTemp = yAngle;
}

void CameraRotation::OnPointerDown(PointerEvent& event) {
  Begin(event.position);
  isUpdatePosition = true;
}

void CameraRotation::OnStartTouch() { Begin(Input::PointerPosition()); }

void CameraRotation::OnUpdate() {
  if (!isUpdatePosition || !rotateObject) return;
  secondpoint = Input::PointerPosition();
  const Vec2 screen = Screen::Size();
  if (screen.x <= 0 || screen.y <= 0) return;
  xAngle = speed * (xAngTemp + (secondpoint.x - firstpoint.x) * 180 / screen.x);
  yAngle = speed * (yAngTemp + (secondpoint.y - firstpoint.y) * -90 / screen.y);
  rotateObject->SetRotation(Euler(yAngle, xAngle, 0));
}

}  // namespace zt
