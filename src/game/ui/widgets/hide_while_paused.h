#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "game/ui/widgets/canvas_group_fade.h"

namespace zt {

class SceneObject;

/// Keeps a passing notice out of sight while the game stands still, so that it never shows through the pause screen
/// or a screen opened from it, and while a panel over the drive is open; it comes back, where it stood, when the game
/// goes on. Fades the canvas group on its object; out of sight, it takes no taps either.
class HideWhilePaused : public CanvasGroupFade {
 public:
  HideWhilePaused() : CanvasGroupFade(true) {}
  /// Panels, such as the phone, that the notice would read across; it hides while any of them is open.
  std::vector<Ref<SceneObject>> panels;

 protected:
  std::optional<float> Alpha() const override;
};

}  // namespace zt
