#pragma once

#include "engine/base/event.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class SceneObject;

/// One pressable driving control: a pedal, a steering button, the handbrake. A finger or the control's keys press it;
/// a push button ramps its input up while held and back down when let go, a gradual one follows at once.
class KVD_UIController : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  Key key = Key::None;
  Key altKey = Key::None;
  bool gradual = false;
  bool interactable = true;
  float input = 0;        ///< 0..1.
  bool pressing = false;  ///< A finger is down on it.

  void OnPointerDown(PointerEvent& /*event*/) override { pressing = true; }
  void OnPointerUp(PointerEvent& /*event*/) override { pressing = false; }
  void OnPress(bool down) { pressing = down; }
  /// Pressed by the finger or by a key.
  bool Held() const;

 protected:
  void OnDisable() override;

 private:
  void OnUpdate() override;
};

/// A driving button that acts once per press, such as the horn or the camera: its key presses it as a finger would.
class KVD_KeyButton : public Component, public PointerDownHandler, public PointerUpHandler {
 public:
  Key key = Key::None;
  Key altKey = Key::None;
  /// A screen over the drive, such as the map, that takes the key while it is open: the key closes it instead.
  Ref<SceneObject> yieldTo;
  Event<> pressed;
  Event<> released;
  bool interactable = true;  ///< Off, neither a finger nor the key presses it.
  bool Held() const { return held_; }
  /// Also dims the control, through a canvas group on its object when it has one.
  void SetInteractable(bool on);

  void Press();
  void Release();
  void OnPointerDown(PointerEvent& /*event*/) override { Press(); }
  void OnPointerUp(PointerEvent& /*event*/) override { Release(); }

 private:
  void OnUpdate() override;
  bool held_ = false;
  int yieldSeen_ = -2;  ///< The last frame in which `yieldTo` was open.
};

}  // namespace zt
