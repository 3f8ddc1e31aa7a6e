/*
 * Tints a widget by its interaction state. The pointer handlers only record presses and hovering;
 * OnLateUpdate works out the wanted colour afresh and starts a fade whenever it differs from the
 * fade's target, so a change in the canvas group shows as well.
 */
#include "engine/widgets/selectable.h"

#include "engine/base/clock.h"
#include "engine/base/color.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/widgets/canvas_group.h"

namespace zt {

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && GroupStateOf(Object()).interactable;
}

Color Selectable::Wanted() const {
  // The first match wins: disabled over pressed, pressed over hovered.
  if (!IsInteractable()) return colors.disabled;
  if (pressCount_ > 0) return colors.pressed;
  if (hovered_) return colors.highlighted;
  return colors.normal;
}

void Selectable::OnPointerDown(PointerEvent& /*event*/) {
  if (IsInteractable()) ++pressCount_;
}

// A press made while not interactable was not counted, so its release must not take the count
// below 0.
void Selectable::OnPointerUp(PointerEvent& /*event*/) { pressCount_ = std::max(0, pressCount_ - 1); }

void Selectable::OnPointerEnter(PointerEvent& /*event*/) { hovered_ = true; }

void Selectable::OnPointerExit(PointerEvent& /*event*/) { hovered_ = false; }

void Selectable::OnEnable() {
  shown_ = fadeFrom_ = fadeTo_ = Wanted();
  fadeTime_ = colors.fadeSeconds;
  if (const Ref<Widget> target = targetWidget ? targetWidget : Get<Widget>()) target->tint = shown_;
}

void Selectable::OnDisable() {
  pressCount_ = 0;
  hovered_ = false;
  if (const Ref<Widget> target = targetWidget ? targetWidget : Get<Widget>()) target->tint = colors::kWhite;
}

void Selectable::OnLateUpdate() {
  const Color wanted = Wanted();
  if (!(wanted == fadeTo_)) {
    // Starting from the colour on show keeps a fade that is cut short from jumping.
    fadeFrom_ = shown_;
    fadeTo_ = wanted;
    fadeTime_ = 0;
  }
  fadeTime_ += static_cast<float>(Clock::RealDeltaTime());
  // Without a fade time the target is taken at once, which also avoids dividing by zero.
  shown_ = colors.fadeSeconds > 0 ? Lerp(fadeFrom_, fadeTo_, fadeTime_ / colors.fadeSeconds) : fadeTo_;
  if (const Ref<Widget> target = targetWidget ? targetWidget : Get<Widget>()) target->tint = shown_;
}

}  // namespace zt
