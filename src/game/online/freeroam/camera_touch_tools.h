#pragma once

#include <array>

#include "engine/scene/component.h"

namespace zt {

class MenuCamera;

/// A button over an orbit camera's view that a swipe turns the camera through: a touch that ends on it presses its
/// real button (its first child) only when it was a tap, never after a drag of the view or during a pinch. Its
/// pointer and drag events are bound to these operations in the scene.
class DragControl : public Component {
 public:
  static constexpr float kTapSeconds = 0.01f;  ///< A drag shorter than this is still a tap.

  bool isDrag = false;
  Ref<MenuCamera> cam;
  bool dragTimer = false;
  float timer = 0;  ///< Seconds since the drag began.

  void StartDrag() { dragTimer = true; }
  void EndDrag() { dragTimer = false; }
  void MultipleTouchControl();
  void BtnClick();
  void Control();

 protected:
  void OnUpdate() override;

 private:
  bool MultipleTouch() const;
};

/// Turns this object as another one turns, with the chosen axes held at 0.
class MultipleCamera : public Component {
 public:
  Ref<SceneObject> target;
  std::array<int, 3> lockRot{};  ///< An axis whose value is 1 is held at 0.
  bool isTest = false;           ///< Following is on.

 protected:
  void OnUpdate() override;
};

}  // namespace zt
