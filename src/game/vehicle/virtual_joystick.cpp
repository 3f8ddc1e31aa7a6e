/*
 * Turns a drag into a stick vector no longer than 1 and, while the drag lasts, moves a camera with
 * it. Follow sets the vector and OnPointerUp clears it. Readers of either axis fall back to the
 * keyboard.
 */
#include "game/vehicle/virtual_joystick.h"

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

namespace {

// Opposite keys held together cancel out to 0.
float KeyAxis(Key minus, Key minusAlt, Key plus, Key plusAlt) {
  return (Input::KeyHeld(plus) || Input::KeyHeld(plusAlt) ? 1.0f : 0.0f) -
         (Input::KeyHeld(minus) || Input::KeyHeld(minusAlt) ? 1.0f : 0.0f);
}

}  // namespace

float VirtualJoystick::Horizontal() const {
  // The fallback is decided for each axis, so keys can still steer one that the stick leaves at
  // exactly 0.
  return input.x != 0 ? input.x : KeyAxis(Key::A, Key::Left, Key::D, Key::Right);
}

float VirtualJoystick::Vertical() const { return input.y != 0 ? input.y : KeyAxis(Key::S, Key::Down, Key::W, Key::Up); }

void VirtualJoystick::OnStart() {
  if (!knob && Object().ChildCount() > 0) knob = &Object().Child(0);
  if (!cam) {
    if (Ref<Camera> main = Camera::Main()) cam = &main->Object();
  }
}

void VirtualJoystick::Follow(Vec2 screenPoint) {
  RectTransform& base = RectOf(Object());
  const std::optional<Vec2> local = base.ScreenToLocal(screenPoint);
  if (!local) return;
  const Rect area = base.LocalRect();
  const Vec2 size = area.Size();
  if (size.x <= 0 || size.y <= 0) return;
  const Vec2 p = (*local - area.Min()) / size;  // 0..1 across the base
  // Three quarters across at mid-height gives (0.5, 0); a corner gives (1, 1), shortened to about
  // 0.71 each.
  input = {2 * p.x - 1, 2 * p.y - 1, 0};
  if (Length(input) > 1) input = Normalized(input);
  if (knob) RectOf(*knob).SetAnchoredPosition({input.x * size.x / 3, input.y * size.y / 3});
  isDrag = true;
}

void VirtualJoystick::OnPointerUp(PointerEvent& /*event*/) {
  input = {};
  if (knob) RectOf(*knob).SetAnchoredPosition({});
  isDrag = false;
}

void VirtualJoystick::OnUpdate() {
  if (!isDrag || input == Vec3{} || !cam) return;
  Vec3 move{};
  // Mostly sideways or mostly upright drags move the camera; a diagonal such as (0.5, 0.5) fits
  // neither band and leaves it still.
  if (std::abs(input.y) < 0.3f) {
    move = {input.x, 0, 0};
  } else if (std::abs(input.x) < 0.2f) {
    move = Vec3(0, 0, input.y) + (input.y >= 0 ? cam->Forward() : -cam->Forward());
  }
  cam->SetPosition(cam->Position() + move * speed);
}

}  // namespace zt
