#pragma once

#include "engine/base/event.h"
#include "engine/input/input.h"
#include "engine/scene/component.h"

namespace zt {

/// One pressable driving control: a pedal, a steering button, the handbrake. A finger or the control's keys press it;
/// a push button ramps its input up while held and back down when let go, a gradual one follows at once.
class KVD_UIController : public Component {
 public:
  Key key = Key::None;
  Key altKey = Key::None;
  bool gradual = false;
  bool interactable = true;
  float input = 0;  ///< 0..1.
  bool pressing = false;  ///< A finger is down on it.

  void OnPointerDown() { pressing = true; }
  void OnPointerUp() { pressing = false; }
  void OnPress(bool down) { pressing = down; }
  /// Pressed by the finger or by a key.
  bool Held() const;

 protected:
  void OnDisable() override;

 private:
  void OnUpdate() override;
};

/// A driving button that acts once per press, such as the horn or the camera: its key presses it as a finger would.
class KVD_KeyButton : public Component {
 public:
  Key key = Key::None;
  Key altKey = Key::None;
  Event<> pressed;
  Event<> released;

  void Press() { pressed.Raise(); }

 private:
  void OnUpdate() override;
};

}  // namespace zt
