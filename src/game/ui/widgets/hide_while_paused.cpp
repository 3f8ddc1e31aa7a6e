#include "game/ui/widgets/hide_while_paused.h"

#include <algorithm>

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"

namespace zt {

void HideWhilePaused::OnWake() { group_ = Get<CanvasGroup>(); }

void HideWhilePaused::OnDisable() {
  if (!group_) return;
  group_->alpha = 1;
  group_->blocksRaycasts = true;
}

void HideWhilePaused::OnLateUpdate() {
  if (!group_) return;
  const bool covered = std::ranges::any_of(panels, [](const Ref<SceneObject>& panel) {
    return panel && panel->ActiveInHierarchy();
  });
  const float alpha = Clock::TimeScale() == 0 || covered ? 0.0f : 1.0f;
  if (group_->alpha != alpha) group_->alpha = alpha;
  // Out of sight, it takes no taps either: a hidden button must not answer from under the panel.
  group_->blocksRaycasts = alpha > 0;
}

}  // namespace zt
