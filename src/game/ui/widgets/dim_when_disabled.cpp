#include "game/ui/widgets/dim_when_disabled.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/selectable.h"

namespace zt {

void DimWhenDisabled::OnWake() { group_ = Get<CanvasGroup>(); }

void DimWhenDisabled::OnDisable() {
  if (group_) group_->alpha = 1;
}

void DimWhenDisabled::OnLateUpdate() {
  if (!group_ || !control) return;
  const float alpha = control->IsInteractable() ? 1.0f : dimmed;
  if (group_->alpha != alpha) group_->alpha = alpha;
}

}  // namespace zt
