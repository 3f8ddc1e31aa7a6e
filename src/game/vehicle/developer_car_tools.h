#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace zt {

class Camera;
class Camera_movement;
class KVD_CarControllerV3;
class Text;

/// Numbers the rows of a tool list: on its first frame each text of `txtList` shows its place, from "1".
class ToolsNumberController : public Component {
 public:
  std::vector<Ref<Text>> txtList;

 protected:
  void OnStart() override;
};

/// Marks the object that holds the coating tools of a car; it does nothing itself.
class CarCoatManager : public Component {};

/// Marks the developer's car tools; it does nothing itself.
class CarDebugger : public Component {};

/// The developer's orbit view of the car being driven. While it is open, the `Camera_movement` child rides on the car
/// and its lens draws in place of the driving camera: the mouse's sideways travel circles the car, its upward travel
/// lowers the lens and its downward travel raises it. The car still drives.
class CarOrbitView : public Component {
 public:
  Ref<Camera_movement> orbit;  ///< On a child of this object; its `player_cam` carries `lens`.
  Ref<Camera> lens;

  /// Opens the view behind the registry's car; false when the scene has no car or driving camera to stand in for.
  bool Open();
  /// Back to the driving camera.
  void Close();
  bool IsOpen() const { return open_; }

 private:
  void OnUpdate() override;
  void OnDisable() override { Close(); }

  bool open_ = false;
  Ref<KVD_CarControllerV3> car_;
  Ref<Camera> hidden_;  ///< The driving camera, switched off while the lens draws.
};

}  // namespace zt
