#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class Camera;
class VirtualJoystick;

/// Flies the photo camera's drone from an on-screen stick, along the world's axes or along the camera's own.
class CameraMovement : public Component {
 public:
  Ref<VirtualJoystick> joystick;
  Ref<SceneObject> player;  ///< What moves.
  Ref<Camera> cam;
  float speed = 5;     ///< Metres a second at a full stick.
  bool isType = true;  ///< World axes; off, the camera's.
  bool isMagnituda = false;

 private:
  void OnFixedUpdate() override;
};

/// Turns the photo camera by dragging on its touch area: a drag across the whole screen turns it half a circle, one
/// up the whole screen tilts it a quarter circle down.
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

  void OnPointerDown(PointerEvent& eventData) override;
  void OnPointerUp(PointerEvent& eventData) override;
  /// Takes the present pointer as the start of a drag without following it.
  void OnStartTouch();

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
};

}  // namespace zt
