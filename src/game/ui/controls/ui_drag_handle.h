#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class UIProperty;

/// The select button of a movable control: a press selects it, a drag moves it, the release ends the drag.
class UIDragHandle : public Component,
                     public PointerDownHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler {
 public:
  Ref<UIProperty> control;

  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent&) override {}
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
};

}  // namespace zt
