/*
 * Shows an entry's "new" badge half a second after the entry is enabled, if its label is in the
 * dropdown's news list.
 */
#include "game/online/freeroam/map_select_item.h"

#include <algorithm>

#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/text.h"
#include "game/online/net/room_settings.h"

namespace zt {

void MapSelectItem::OnEnable() { StartRoutine(OpenDropDown(), "OpenDropDown"); }

Routine MapSelectItem::OpenDropDown() {
  co_await Seconds(kBadgeDelay);
  if (!drp || !label || !isNewObj) co_return;
  const std::vector<std::string>& news = drp->newsMaps;
  // The label's text must match exactly; nothing here switches the badge off again.
  if (std::find(news.begin(), news.end(), label->text) != news.end()) isNewObj->SetActive(true);
}

}  // namespace zt
