#include "game/ui/widgets/shown_with_text.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"

namespace zt {

void ShownWithText::OnWake() { group_ = Get<CanvasGroup>(); }

void ShownWithText::OnDisable() {
  if (group_) group_->alpha = 1;
}

void ShownWithText::OnLateUpdate() {
  if (!group_) return;
  const bool said = std::ranges::any_of(texts, [](const Ref<Text>& text) { return text && !text->text.empty(); });
  const float alpha = said ? 1.0f : 0.0f;
  if (group_->alpha != alpha) group_->alpha = alpha;
}

}  // namespace zt
