#pragma once

#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

/// The drag pad of the driving screen: drags on the open screen turn the player's camera around the car, or the
/// driver's head in the cockpit.
class KVD_UIDrag : public Component, public DragHandler, public EndDragHandler {
 public:
  bool isPressing = false;
  float zoomVal = 0;
  float sensitivy = 0.01f;

  void OnDrag(PointerEvent& pointerData) override;
  void OnEndDrag(PointerEvent& pointerData) override;
};

}  // namespace zt
