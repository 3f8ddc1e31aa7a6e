/*
 * Gives 1 when at least one present text has characters, otherwise 0, also for an empty list.
 */
#include "game/ui/widgets/shown_with_text.h"

#include <algorithm>

#include "engine/widgets/text.h"

namespace zt {

std::optional<float> ShownWithText::Alpha() const {
  const bool said = std::ranges::any_of(texts, [](const Ref<Text>& text) { return text && !text->text.empty(); });
  return said ? 1.0f : 0.0f;
}

}  // namespace zt
