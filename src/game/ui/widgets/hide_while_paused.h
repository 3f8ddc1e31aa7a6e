#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/scene/component.h"

namespace zt {

class CanvasGroup;
class SceneObject;

/// Keeps a passing notice out of sight while the game stands still, so that it never shows through the pause screen
/// or a screen opened from it, and while a panel over the drive is open; it comes back, where it stood, when the game
/// goes on. Fades the canvas group on its object.
class HideWhilePaused : public Component {
 public:
  /// Panels, such as the phone, that the notice would read across; it hides while any of them is open.
  std::vector<Ref<SceneObject>> panels;

 protected:
  void OnWake() override;
  void OnDisable() override;

 private:
  void OnLateUpdate() override;

  Ref<CanvasGroup> group_;
};

}  // namespace zt
