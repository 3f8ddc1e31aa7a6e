/*
 * Gives opacity 0 while the time scale is zero or a listed panel is active in the hierarchy,
 * otherwise 1; null panels are skipped.
 */
#include "game/ui/widgets/hide_while_paused.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"

namespace zt {

std::optional<float> HideWhilePaused::Alpha() const {
  const bool covered = std::ranges::any_of(panels, [](const Ref<SceneObject>& panel) {
    return panel && panel->ActiveInHierarchy();
  });
  return Clock::TimeScale() == 0 || covered ? 0.0f : 1.0f;
}

}  // namespace zt
