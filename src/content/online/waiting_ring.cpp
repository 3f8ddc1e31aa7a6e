/*
 * Adds a radially filled ring to a notice and leaves its motion to the WaitingAnim on the same
 * object.
 */
#include "content/online/waiting_ring.h"

#include "content/kit/kit_parts.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/waiting_panels.h"

namespace zt {

void AddWaitingRing(SceneObject& notice) {
  SceneObject& ring = AddRectChild(notice, "WaitingRing", {96, 96});
  kit::parts::AskSize(ring, {-1, 96});
  Image& fill = ring.Add<Image>();
  // A corner radius of 48 is half the side of 96, which turns the rounded square into a circle.
  fill.sprite = kit::parts::RoundedOutline(48, 10);
  fill.color = kit::palette::kAccent;
  fill.preserveAspect = true;
  fill.type = ImageType::Filled;
  fill.fillMethod = FillMethod::Radial360;
  fill.fillOrigin = 2;
  ring.Add<WaitingAnim>();
}

}  // namespace zt
