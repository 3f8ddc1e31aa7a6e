#include "game/core/intro_clip.h"

#include "engine/base/geometry.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

namespace {

float Ease(float from, float to, float t) {
  const float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

}  // namespace

// The first second is under the intro's black cover, so the logo arrives just after it lifts.
void IntroClip::ShowFrame(float progress) {
  const float in = Ease(0.3f, 0.55f, progress);
  const float out = 1 - Ease(0.88f, 1.0f, progress);
  if (logo) logo->alpha = in * out;
  if (logoRect) logoRect->Object().SetLocalScale(Vec3(0.92f + 0.08f * Ease(0.3f, 0.8f, progress)));
  if (stripe) stripe->fillAmount = Ease(0.45f, 0.75f, progress);
}

}  // namespace zt
