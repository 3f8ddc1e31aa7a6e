#pragma once

#include "engine/base/event.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

/// Passes the pointer events of its object to listeners, so that a builder can wire a touch area to a component:
///
///     area.Add<EventTrigger>().onDrag.Bind(camera, &OrbitCamera::OnDrag);
///
/// Like any handler it takes the events from the objects below it too, and it counts as something to press, drag and
/// click: a trigger over a list keeps the list from scrolling.
class EventTrigger : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public PointerEnterHandler,
                     public PointerExitHandler,
                     public BeginDragHandler,
                     public DragHandler,
                     public EndDragHandler,
                     public ScrollHandler {
 public:
  Event<PointerEvent&> onPointerDown;
  Event<PointerEvent&> onPointerUp;
  Event<PointerEvent&> onPointerClick;
  Event<PointerEvent&> onPointerEnter;
  Event<PointerEvent&> onPointerExit;
  Event<PointerEvent&> onBeginDrag;
  Event<PointerEvent&> onDrag;
  Event<PointerEvent&> onEndDrag;
  Event<PointerEvent&> onScroll;

  void OnPointerDown(PointerEvent& event) override { onPointerDown.Raise(event); }
  void OnPointerUp(PointerEvent& event) override { onPointerUp.Raise(event); }
  void OnPointerClick(PointerEvent& event) override { onPointerClick.Raise(event); }
  void OnPointerEnter(PointerEvent& event) override { onPointerEnter.Raise(event); }
  void OnPointerExit(PointerEvent& event) override { onPointerExit.Raise(event); }
  void OnBeginDrag(PointerEvent& event) override { onBeginDrag.Raise(event); }
  void OnDrag(PointerEvent& event) override { onDrag.Raise(event); }
  void OnEndDrag(PointerEvent& event) override { onEndDrag.Raise(event); }
  void OnScroll(PointerEvent& event) override { onScroll.Raise(event); }

  /// The copy starts with no listeners, since they belong to the original's owners.
  void CopyTo(SceneObject& target) const override;
};

}  // namespace zt
