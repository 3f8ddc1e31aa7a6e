/*
 * Moves a widget between its closed and open states with a single tween owned by the component.
 * `Start` replaces the running tween with a new one, whose progress `Apply` turns into position,
 * scale and alpha. `SetOpenNow` writes the end state directly.
 */
#include "platform/tween/ui_tween.h"

#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas_group.h"
#include "engine/widgets/rect_transform.h"
#include "platform/tween/tween.h"

namespace zt {

void UiTween::OnEnable() {
  if (openOnEnable) {
    // Puts the widget at its closed end first, since the tween writes nothing until `delay` has
    // passed.
    SetOpenNow(false);
    Open();
  }
}

void UiTween::Open() { Start(true); }

void UiTween::Close() { Start(false); }

void UiTween::Start(bool open) {
  wantOpen_ = open;
  const int serial = ++serial_;
  if (open && !Object().ActiveSelf()) Object().SetActive(true);
  tween::CancelAll(*this);
  tween::Value(*this, 0.0f, 1.0f, duration, [this, open](float t) { Apply(t, open); })
      .SetEase(tween::Ease::Linear)
      .SetDelay(delay)
      .SetUnscaled()
      .OnComplete([this, open, serial] {
        if (serial != serial_) return;
        if (open) {
          opened.Raise();
        } else {
          closed.Raise();
          if (disableWhenClosed) Object().SetActive(false);
        }
      });
}

void UiTween::Apply(float t, bool opening) {
  // Closing runs the exit curve from the open end back to the closed one.
  auto shaped = [&](const UiTweenTrack& track) {
    // If the exit curve gives 0.2, the result is 0.8: a widget that closes at y = -100 and opens
    // at 0 stands at -20.
    return opening ? track.enterCurve.Evaluate(t) : 1 - track.exitCurve.Evaluate(t);
  };
  if (position.enabled) {
    const float s = shaped(position);
    RectOf(Object()).SetAnchoredPosition(position.closed + (position.opened - position.closed) * s);
  }
  if (scale.enabled) {
    const float s = shaped(scale);
    const Vec2 size = scale.closed + (scale.opened - scale.closed) * s;
    Object().SetLocalScale({size.x, size.y, 1});
  }
  // The fade follows plain time, not the tracks' curves.
  if (fade) Object().GetOrAdd<CanvasGroup>().alpha = fadeFrom + (fadeTo - fadeFrom) * (opening ? t : 1 - t);
}

void UiTween::SetOpenNow(bool open) {
  // Cancelled without completing, so neither event is raised.
  tween::CancelAll(*this);
  ++serial_;
  wantOpen_ = open;
  if (position.enabled) RectOf(Object()).SetAnchoredPosition(open ? position.opened : position.closed);
  if (scale.enabled) {
    const Vec2 size = open ? scale.opened : scale.closed;
    Object().SetLocalScale({size.x, size.y, 1});
  }
  if (fade) Object().GetOrAdd<CanvasGroup>().alpha = open ? fadeTo : fadeFrom;
}

}  // namespace zt
