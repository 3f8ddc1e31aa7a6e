/*
 * Shows two scene objects in turn without end, waiting a fresh random time before each swap;
 * enabling the component starts the routine.
 */
#include "game/online/freeroam/image_swap_animation.h"

#include "engine/base/random.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"

namespace zt {

namespace {

void Show(const Ref<SceneObject>& image, bool shown) {
  if (image) image->SetActive(shown);
}

}  // namespace

void ImageSwapAnimation::OnEnable() { rout = StartRoutine(Swap(this), "ImageSwap"); }

// With `maxTime` 3 and `speed` 2 a wait lies between 0 and 1.5 seconds, so a higher speed shortens
// the longest wait.
float ImageSwapAnimation::Hold() const { return Rng().Range(0.0f, maxTime) / static_cast<float>(speed); }

Routine ImageSwapAnimation::Swap(Ref<ImageSwapAnimation> self) {
  // The first step leaves `bfOff` as it stands.
  Show(self->bfOn, true);
  co_await RealSeconds(self->Hold());
  while (true) {
    Show(self->bfOn, false);
    Show(self->bfOff, true);
    co_await RealSeconds(self->Hold());
    Show(self->bfOff, false);
    Show(self->bfOn, true);
    co_await RealSeconds(self->Hold());
  }
}

}  // namespace zt
