/*
 * Combines the canvas groups on an object and its ancestors by walking up the parents; objects
 * without a rectangle are passed over.
 */
#include "engine/widgets/canvas_group.h"

#include "engine/base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

GroupState GroupStateOf(const SceneObject& object) {
  GroupState state;
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    const Ref<RectTransform> rect = at->Get<RectTransform>();
    if (!rect) continue;
    for (const Ref<CanvasGroup>& group : rect->OwnParts().groups) {
      if (!group || !group->Enabled()) continue;
      // A group at 0.5 inside another at 0.5 leaves 0.25.
      state.alpha *= Clamp01(group->alpha);
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      // This group's own values are already applied; only what would come after it is left out.
      if (group->ignoreParentGroups) return state;
    }
  }
  return state;
}

void CanvasGroup::CopyTo(SceneObject& target) const { target.Add<CanvasGroup>(*this); }

}  // namespace zt
