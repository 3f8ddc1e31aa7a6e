#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

/// The on-screen steering wheel: dragging round its centre turns it up to 270 degrees either way; let go, it returns
/// to the middle at 20 degrees a frame. `input` is the wheel's turn over its lock, -1..1.
class KVD_UISteeringWheelController : public Component,
                                      public PointerDownHandler,
                                      public DragHandler,
                                      public PointerUpHandler {
 public:
  float input = 0;
  float steeringWheelAngle = 0;  ///< Degrees, positive to the right.
  float steeringWheelMaximumsteerAngle = 270;
  float steeringWheelResetPosSpeed = 20;        ///< Degrees a frame.
  float steeringWheelCenterDeadZoneRadius = 5;  ///< Pixels.
  bool steeringWheelPressed = false;
  Vec2 steeringWheelCenter{};
  Vec2 steeringWheelTouchPos{};
  float steeringWheelTempAngle = 0;

  bool isSteeringWheelPressed() const { return steeringWheelPressed; }
  void OnPointerDown(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  /// A press that never dragged lets go here too, so the wheel never holds its turn after the finger has gone.
  void OnPointerUp(PointerEvent& event) override;

 protected:
  void OnDisable() override;

 private:
  void OnUpdate() override;
  float AngleFromUp(Vec2 point) const;
};

}  // namespace zt
