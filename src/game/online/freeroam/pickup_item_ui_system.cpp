/*
 * Shows the gift panel and the confetti bursts through one shared instance. ShowGiftUI resets the
 * panel and starts a routine that reveals it, holds it, fades it and switches it off. ShowConfetti
 * takes a burst out of the free list, and CloseConfetti puts it back a second later.
 */
#include "game/online/freeroam/pickup_item_ui_system.h"

#include "engine/audio/audio_source.h"
#include "engine/base/clock.h"
#include "engine/render/particles.h"
#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/text.h"
#include "platform/ui_effects/ui_gradient.h"

namespace zt {

namespace {

/// "{0:0,0}": group separators and at least two digits.
std::string Grouped(int amount) {
  // Widened before the sign is turned, because the lowest int has no positive counterpart in int.
  std::string digits = std::to_string(amount < 0 ? -static_cast<long long>(amount) : amount);
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: for 12500, at i = 2 three are
    // left, which gives "12,500". A 5 was padded to "05" before.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return amount < 0 ? "-" + out : out;
}

}  // namespace

void PickupItemUISystem::OnWake() {
  if (instance_ && instance_.Get() != this) {
    Object().Destroy();
    return;
  }
  instance_ = this;
}

void PickupItemUISystem::OnDestroy() {
  // A duplicate destroyed by OnWake also comes through here and must not clear the surviving
  // instance.
  if (instance_.Get() == this) instance_ = {};
}

void PickupItemUISystem::ShowGiftUI(int amount) {
  for (const Ref<UiReveal>& effect : uis) {
    if (effect) effect->factor = 0;
  }
  if (amountText) amountText->text = Grouped(amount);
  // The fade of an earlier gift left the canvas almost transparent.
  if (canvas) canvas->alpha = 1;
  if (uiPanel) uiPanel->SetActive(true);
  StartRoutine(UIAnim(this));
}

Routine PickupItemUISystem::UIAnim(Ref<PickupItemUISystem> self) {
  float t = 0;
  while (t <= 1) {
    for (const Ref<UiReveal>& effect : self->uis) {
      if (effect) effect->factor = t;
    }
    t += Clock::DeltaTime() / self->duration;
    co_await NextFrame();
  }
  for (const Ref<UiReveal>& effect : self->uis) {
    // The loop can end short of full: with duration 1 and frames of 0.3 s it sets 0, 0.3, 0.6 and
    // 0.9, then stops at 1.2.
    if (effect) effect->factor = 1;
  }
  t = 0;
  co_await RealSeconds(0.5);
  while (t <= 1) {
    if (self->canvas) self->canvas->alpha = 1 - t;
    t += Clock::DeltaTime() / self->duration;
    co_await NextFrame();
  }
  co_await RealSeconds(1);
  if (self->uiPanel) self->uiPanel->SetActive(false);
}

void PickupItemUISystem::ShowConfetti(float pos_x, float pos_y, float pos_z, bool playSound) {
  if (confetti.empty()) return;
  Ref<SceneObject> burst = confetti.front();
  // Out of the list means in use, so overlapping calls get different bursts; when none is free,
  // the call shows and plays nothing.
  confetti.erase(confetti.begin());
  if (!burst) return;
  burst->SetPosition({pos_x, pos_y, pos_z});
  burst->SetActive(true);
  if (playSound && audioSource) audioSource->Play();
  if (Ref<ParticleSystem> particles = burst->Get<ParticleSystem>()) particles->Play();
  StartRoutine(CloseConfetti(this, burst));
}

Routine PickupItemUISystem::CloseConfetti(Ref<PickupItemUISystem> self, Ref<SceneObject> burst) {
  co_await RealSeconds(1);
  if (!burst) co_return;
  burst->SetActive(false);
  self->confetti.push_back(burst);
}

}  // namespace zt
