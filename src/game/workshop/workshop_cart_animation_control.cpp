#include "game/workshop/workshop_cart_animation_control.h"

#include "engine/scene/animator.h"

namespace zt {

void WorkShopCartAnimationControl::OnStart() {
  // Hiding the cart must not cut a bounce short or restart it when the cart shows again.
  if (animator) animator->keepsStateWhenInactive = true;
}

void WorkShopCartAnimationControl::CartAnimStartStop(int value) {
  if (animator) animator->SetInteger("StartStop", value);
}

void WorkShopCartAnimationControl::ResumeAnim() {
  if (animator) animator->speed = 1;
}

void WorkShopCartAnimationControl::StopAnim() {
  if (animator) animator->speed = 0;
}

}  // namespace zt
