#include "content/social/hinted_list.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "game/ui/widgets/empty_list_hint.h"

namespace zt {

kit::ListNode HintedList(SceneObject& parent, std::string name, std::string_view empty, Ref<SceneObject>* hintObject) {
  kit::ListNode list = kit::ScrollList(parent, std::move(name));
  list.Grow();
  kit::Node hint = kit::Label(list, empty, kit::metrics::kBodySize, kit::palette::kTextMuted);
  // As wide as the list and two lines high, so that a language without spaces keeps the body size instead of
  // shrinking to fit.
  hint.object.GetOrAdd<LayoutElement>().ignoreLayout = true;
  RectTransform& rect = RectOf(hint.object);
  rect.SetAnchors({0, 0.5f}, {1, 0.5f});
  rect.SetPivot({0.5f, 0.5f});
  rect.SetOffsetMin({32, -kit::metrics::kBodySize * 1.5f});
  rect.SetOffsetMax({-32, kit::metrics::kBodySize * 1.5f});
  hint.object.Require<Text>().alignment = TextAnchor::MiddleCenter;
  hint.object.MoveToFirstSibling();
  if (hintObject) {
    *hintObject = hint.object;  // the screen's own rule shows it
  } else {
    EmptyListHint& shown = list.object.Add<EmptyListHint>();
    shown.rows = list.content;
    shown.hint = hint.object;
  }
  return list;
}

}  // namespace zt
