#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Camera;
class OnScreenJoystick;
class SceneObject;

/// Flies the photo drone: moves `player` by the on-screen joystick every physics step.
class CameraMovement : public Component {
 public:
  Ref<OnScreenJoystick> joystick;
  Ref<SceneObject> player;  ///< What moves.
  Ref<Camera> cam;
  float speed = 5;           ///< Metres a second at full stick.
  bool isType = true;        ///< Along the world's axes; otherwise along the camera's.
  bool isMagnituda = false;  ///< The stick gave no direction this step.

 private:
  void OnFixedUpdate() override;
};

/// Turns the photo camera while a finger is down on its touch area: a drag across the whole screen turns it by
/// 180 degrees of yaw, one up the whole screen by -90 degrees of pitch (at `speed` 1).
class CameraRotation : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  Ref<SceneObject> rotateObject;
  float speed = 1;
  Vec2 firstpoint{};
  Vec2 secondpoint{};
  float xAngle = 0;
  float yAngle = 0;
  float xAngTemp = 0;
  float yAngTemp = 0;
  bool isUpdatePosition = false;

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& /*event*/) override { isUpdatePosition = false; }
  /// Takes the present pointer as the start of a turn, without following it.
  void OnStartTouch();

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void Begin(Vec2 point);
};

}  // namespace zt
