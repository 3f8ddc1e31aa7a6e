/*
 * Checks the rows' own active flags on each late update, so a list whose children are all inactive
 * counts as empty.
 */
#include "game/ui/widgets/empty_list_hint.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace zt {

void EmptyListHint::OnLateUpdate() {
  if (!rows || !hint) return;
  const std::vector<Ref<SceneObject>> children = rows->Children();
  const bool empty = std::ranges::none_of(children, [](const Ref<SceneObject>& row) { return row->ActiveSelf(); });
  if (hint->ActiveSelf() != empty) hint->SetActive(empty);
}

}  // namespace zt
