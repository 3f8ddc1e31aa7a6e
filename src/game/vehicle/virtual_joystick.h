#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class SceneObject;

/// An on-screen stick that moves the player camera's object: sideways, or along its view, never diagonally.
class VirtualJoystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  Ref<SceneObject> knob;  ///< The stick's knob, the base's first child.
  Ref<SceneObject> cam;   ///< What the stick moves.
  Vec3 input{};           ///< x sideways, y forwards, each -1..1.
  bool isDrag = false;
  float speed = 1;

  /// The stick while it is pushed, else the keyboard's arrows or WASD, -1..1.
  float Horizontal() const;
  float Vertical() const;
  void OnPointerDown(PointerEvent& event) override { Follow(event.position); }
  void OnDrag(PointerEvent& event) override { Follow(event.position); }
  void OnPointerUp(PointerEvent& event) override;

 protected:
  void OnStart() override;

 private:
  void OnUpdate() override;
  void Follow(Vec2 screenPoint);
};

}  // namespace zt
