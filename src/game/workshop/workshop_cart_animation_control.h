#pragma once

#include "engine/scene/component.h"

namespace zt {

class Animator;

/// The cart's basket icon: its animator's "StartStop" state, and its pace.
class WorkShopCartAnimationControl : public Component {
 public:
  Ref<Animator> animator;

  void CartAnimStartStop(int value);
  void ResumeAnim();
  void StopAnim();

 protected:
  void OnStart() override;
};

}  // namespace zt
