#pragma once

#include "engine/scene/component.h"

namespace zt {

class CanvasGroup;

/// Keeps a passing notice out of sight while the game stands still, so that it never shows through the pause screen
/// or a screen opened from it; it comes back, where it stood, when the game goes on. Fades the canvas group on its
/// object.
class HideWhilePaused : public Component {
 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;

  Ref<CanvasGroup> group_;
};

}  // namespace zt
