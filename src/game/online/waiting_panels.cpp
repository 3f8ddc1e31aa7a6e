/*
 * Drives two waiting displays from their enable and disable events: one panel hides itself through
 * a delayed routine, and one image has its fill advanced each frame.
 */
#include "game/online/waiting_panels.h"

#include "engine/base/clock.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"

namespace zt {

void WaitingHandler::OnEnable() {
  // Ends any earlier wait, which could otherwise hide the panel too soon after it is shown again.
  rout.Stop();
  rout = StartRoutine(CloseLater(this));
}

void WaitingHandler::OnDisable() { rout.Stop(); }

Routine WaitingHandler::CloseLater(Ref<WaitingHandler> self) {
  co_await Seconds(kShownSeconds);
  if (self) self->Object().SetActive(false);
}

void WaitingAnim::OnWake() {
  img = Get<Image>();
  if (img) img->fillAmount = 0;
  timeAnim = 0;
}

void WaitingAnim::OnEnable() { isActive = true; }

void WaitingAnim::OnDisable() {
  isActive = false;
  if (img) img->fillAmount = 0;
  timeAnim = 0;
}

void WaitingAnim::OnUpdate() {
  if (!isActive || !img) return;
  // Tested before the new fill is set, so the full image stays for one frame before the restart.
  if (img->fillAmount >= 1) {
    img->fillAmount = 0;
    timeAnim = 0;
  }
  img->fillAmount = std::min(timeAnim, 1.0f);
  timeAnim += Clock::DeltaTime();
}

}  // namespace zt
