/*
 * Turns pointer positions into a stick direction and moves the handle to match; pressing and
 * dragging take the same path, and lifting or disabling resets both.
 */
#include "platform/joystick/on_screen_joystick.h"

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

void OnScreenJoystick::OnStart() {
  if (!handle && Object().ChildCount() > 0) handle = &Object().Child(0);
}

void OnScreenJoystick::Follow(Vec2 screenPoint) {
  RectTransform& base = RectOf(Object());
  const std::optional<Vec2> local = base.ScreenToLocal(screenPoint);
  // A point that cannot be mapped leaves the last direction in place.
  if (!local) return;
  const Rect area = base.LocalRect();
  const Vec2 radius = area.Size() * 0.5f;
  if (radius.x <= 0 || radius.y <= 0) return;
  // Each axis is divided by its own radius: on a base of 200 by 100, a point 50 right of the
  // centre gives x = 0.5.
  raw_ = (*local - area.Center()) / radius;
  if (Length(raw_) > 1) raw_ = Normalized(raw_);
  direction_ = Length(raw_) < deadZone ? Vec2{} : raw_;
  // Follows the raw input, so the handle moves even inside the dead zone, and travels at most 60%
  // of the radius.
  if (handle) RectOf(*handle).SetAnchoredPosition(raw_ * radius * 0.6f);
}

void OnScreenJoystick::OnPointerUp(PointerEvent& /*event*/) { Release(); }

void OnScreenJoystick::Release() {
  raw_ = {};
  direction_ = {};
  if (handle) RectOf(*handle).SetAnchoredPosition({});
}

}  // namespace zt
