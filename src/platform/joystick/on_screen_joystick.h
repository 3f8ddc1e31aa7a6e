#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class SceneObject;

/// A round on-screen stick. The finger's place inside the base gives a direction of length up to 1; the handle, the
/// base's first child, follows it and springs back on release.
class OnScreenJoystick : public Component, public PointerDownHandler, public DragHandler, public PointerUpHandler {
 public:
  Ref<SceneObject> handle;
  float deadZone = 0.05f;  ///< Share of the radius that counts as rest.

  /// x right, y up, each -1..1, zero inside the dead zone.
  Vec2 Direction() const { return direction_; }
  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  /// The finger's place before the dead zone.
  Vec2 RawInput() const { return raw_; }

  void OnPointerDown(PointerEvent& event) override { Follow(event.position); }
  void OnDrag(PointerEvent& event) override { Follow(event.position); }
  void OnPointerUp(PointerEvent& event) override;
  /// Lets go of the stick, as if the finger were lifted.
  void Release();

 protected:
  void OnStart() override;
  void OnDisable() override { Release(); }

 private:
  void Follow(Vec2 screenPoint);

  Vec2 raw_{};
  Vec2 direction_{};
};

}  // namespace zt
