/*
 * Forwards press, drag and release to the linked control, or drops them without one; the press
 * sets what later drags use.
 */
#include "game/ui/controls/ui_drag_handle.h"

#include "game/ui/controls/ui_property.h"

namespace zt {

void UIDragHandle::OnPointerDown(PointerEvent& event) {
  if (!control) return;
  control->OnPointerDown(event);
  control->SelectUI();
}

void UIDragHandle::OnDrag(PointerEvent& event) {
  if (control) control->DragUI(event);
}

void UIDragHandle::OnEndDrag(PointerEvent&) {
  if (control) control->EndDrag();
}

}  // namespace zt
