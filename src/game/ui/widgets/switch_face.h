#pragma once

#include "engine/scene/component.h"

namespace zt {

class SceneObject;
class Toggle;

/// Shows the "on" face of a switch while its toggle is on, knob and all.
class SwitchFace : public Component {
 public:
  Ref<Toggle> toggle;
  Ref<SceneObject> onFace;

 protected:
  void OnWake() override;
  void OnEnable() override { Show(); }

 private:
  void Show();
};

}  // namespace zt
