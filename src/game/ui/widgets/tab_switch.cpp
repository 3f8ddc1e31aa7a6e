/*
 * Switches markers and pages before raising `onSelected`, so listeners find the new page shown; an
 * index outside the lists hides them all.
 */
#include "game/ui/widgets/tab_switch.h"

#include "engine/scene/scene_object.h"

namespace zt {

void TabSwitch::Select(int index) {
  selected = index;
  for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
    if (tabs[i] && tabs[i]->ChildCount() > 0) tabs[i]->Child(0).SetActive(i == index);
  }
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    if (pages[i]) pages[i]->SetActive(i == index);
  }
  onSelected.Raise(index);
}

}  // namespace zt
