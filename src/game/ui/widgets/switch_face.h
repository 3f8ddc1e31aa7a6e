#pragma once

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Toggle;

/// Shows the "on" face of a switch while its toggle is on, knob and all, also when code sets it silently.
class SwitchFace : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<SceneObject> onFace;

 protected:
  void OnEnable() override { Show(); }

 private:
  void OnLateUpdate() override { Show(); }
  void Show();
};

}  // namespace zt
