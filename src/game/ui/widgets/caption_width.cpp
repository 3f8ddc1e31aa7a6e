#include "game/ui/widgets/caption_width.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace zt {

void CaptionWidth::OnLateUpdate() {
  if (!caption) return;
  Text& text = *caption;
  if (text.text == measured_ && text.fontSize == measuredSize_) return;
  measured_ = text.text;
  measuredSize_ = text.fontSize;
  // A caption that may wrap measures its words as one line: the row gives them that room where it has it.
  const bool wrap = text.wrap;
  text.wrap = false;
  const float words = text.PreferredSize().x;
  text.wrap = wrap;
  // The caption is stretched over the object, in from its sides.
  const RectTransform& inside = RectOf(text.Object());
  const float margins = std::max(0.0f, inside.OffsetMin().x - inside.OffsetMax().x);
  LayoutElement& element = Object().GetOrAdd<LayoutElement>();
  element.minWidth = leastWidth;
  element.preferredWidth = std::max(leastWidth, words + margins);
}

}  // namespace zt
