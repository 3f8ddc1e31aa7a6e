/*
 * Watches a row of captions late in each frame and refits them all when one changes. The first
 * pass notes words, box and activity in `seen_`; the second measures each visible caption and
 * keeps the smallest size; the third applies that size to the row.
 */
#include "game/ui/widgets/shared_text_size.h"

#include <algorithm>
#include <limits>

#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"

namespace zt {

void SharedTextSize::OnLateUpdate() {
  if (seen_.size() != texts.size()) {
    seen_.assign(texts.size(), {});
    for (size_t i = 0; i < texts.size(); ++i) seen_[i].ownMax = texts[i] ? texts[i]->maxSize : 0;
  }
  // Fitting lays each caption out several times, so it is done again only when one changed its words or its box.
  bool changed = false;
  for (size_t i = 0; i < texts.size(); ++i) {
    const Ref<Text>& text = texts[i];
    if (!text) continue;
    const Seen now{text->text, RectOf(text->Object()).Size(), text->Object().ActiveInHierarchy(), seen_[i].ownMax};
    if (now.text != seen_[i].text || now.box != seen_[i].box || now.active != seen_[i].active) changed = true;
    seen_[i] = now;
  }
  if (!changed) return;
  int shared = std::numeric_limits<int>::max();
  for (size_t i = 0; i < texts.size(); ++i) {
    const Ref<Text>& text = texts[i];
    if (!text || !seen_[i].active || !text->bestFit || seen_[i].box.x <= 0 || seen_[i].box.y <= 0) continue;
    // An earlier fitting left the shared size here; the caption's own limit is put back before
    // measuring, so that the row can grow again when a long text gets shorter.
    text->maxSize = seen_[i].ownMax;
    shared = std::min(shared, text->ShownFontSize());
  }
  // No caption could be measured, so the sizes stay as they are.
  if (shared == std::numeric_limits<int>::max()) return;
  shared_ = shared;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (!texts[i] || !texts[i]->bestFit) continue;
    // Keeps the minimum from exceeding the new maximum: with a minimum of 20 and a shared size of
    // 16, both become 16.
    texts[i]->minSize = std::min(texts[i]->minSize, shared);
    texts[i]->maxSize = shared;
  }
}

}  // namespace zt
