#pragma once

#include "engine/scene/component.h"

namespace zt {

class Camera;
class CheatSystem;
class SceneObject;

/// The developers' free-flying camera of a driving scene: while the cheat panel's camera-debug flag is on it draws in
/// place of the driving camera, starting where that one looks; the mouse turns it and W, A, S and D move it (the car
/// hears the same keys, so park it first).
class DebugCameras : public Component {
 public:
  Ref<SceneObject> freeCamera;  ///< Carries `RotateMoveCamera1`; its child "View" the camera.
  Ref<Camera> view;

 private:
  void OnUpdate() override;
  void Show(bool on);

  Ref<Camera> hidden_;  ///< The driving camera, switched off while the free one draws.
  Ref<CheatSystem> cheats_;
  double nextSearch_ = 0;  ///< Real seconds.
  bool shown_ = false;
};

}  // namespace zt
