#include "engine/widgets/canvas_group.h"

namespace zt {

GroupState GroupStateOf(const SceneObject& object) {
  GroupState state;
  for (const SceneObject* at = &object; at; at = at->Parent().Get()) {
    for (int i = 0; i < at->ComponentCount(); ++i) {
      const auto* group = dynamic_cast<const CanvasGroup*>(&at->ComponentAt(i));
      if (!group || !group->Enabled()) continue;
      state.alpha *= Clamp01(group->alpha);
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
      if (group->ignoreParentGroups) return state;
    }
  }
  return state;
}

}  // namespace zt
