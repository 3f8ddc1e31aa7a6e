/*
 * Applies the opacity from `Alpha` on each late update, writing it only when it differs from what
 * the group has.
 */
#include "game/ui/widgets/canvas_group_fade.h"

#include "engine/widgets/canvas_group.h"

namespace zt {

void CanvasGroupFade::OnWake() { group_ = Get<CanvasGroup>(); }

void CanvasGroupFade::OnDisable() {
  if (!group_) return;
  group_->alpha = 1;
  if (hidesFromTaps_) group_->blocksRaycasts = true;
}

void CanvasGroupFade::OnLateUpdate() {
  if (!group_) return;
  const std::optional<float> alpha = Alpha();
  if (!alpha) return;
  if (group_->alpha != *alpha) group_->alpha = *alpha;
  // A faint group still takes taps; only an opacity of 0 stops them.
  if (hidesFromTaps_) group_->blocksRaycasts = *alpha > 0;
}

}  // namespace zt
