/*
 * Tells a tap from a swipe on buttons lying over an orbit camera's view, and copies one object's
 * rotation to another. The drag events start and stop a timer that `OnUpdate` fills, and
 * `BtnClick` reads and clears it when the touch ends.
 */
#include "game/online/freeroam/camera_touch_tools.h"

#include "engine/base/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/button.h"
#include "game/ui/menu/menu_camera.h"

namespace zt {

bool DragControl::MultipleTouch() const { return cam && cam->multipleTouch; }

void DragControl::OnUpdate() {
  if (dragTimer) timer += Clock::DeltaTime();
}

void DragControl::MultipleTouchControl() { isDrag = MultipleTouch(); }

void DragControl::BtnClick() {
  if (MultipleTouch()) {
    // The pinch's time is not the next touch's: a tap after it is a tap.
    timer = 0;
    return;
  }
  // At 60 frames a second one frame of dragging adds about 0.017 s, already too long for a tap.
  // `isDrag` is cleared first because `Control` presses nothing while it is set.
  if (timer < kTapSeconds) {
    isDrag = false;
    Control();
  }
  timer = 0;
}

void DragControl::Control() {
  if (isDrag || MultipleTouch() || Object().ChildCount() == 0) return;
  if (Ref<Button> button = Object().Child(0).Get<Button>()) button->Click();
}

void MultipleCamera::OnUpdate() {
  if (!isTest || !target) return;
  Vec3 angles = target->EulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    if (lockRot[axis] == 1) angles[axis] = 0;
  }
  Object().SetEulerAngles(angles);
}

}  // namespace zt
