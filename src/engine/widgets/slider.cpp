/*
 * Turns presses and drags into a value and shows it by rewriting the anchors of the fill and
 * handle rectangles. Both controls measure the pointer as a share of the track and pass the
 * resulting value to their `Set`, which limits it, redraws, and then raises `onValueChanged` if
 * the value is new and the caller wants it told. The slider brings its handle to the pointer. The
 * scrollbar keeps in `grab_` where its handle was taken, so a press has to come before a drag.
 */
#include "engine/widgets/slider.h"

#include "engine/base/math.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"

namespace zt {

namespace {

int AxisOf(SlideDirection direction) {
  return direction == SlideDirection::LeftToRight || direction == SlideDirection::RightToLeft ? 0 : 1;
}

bool Reversed(SlideDirection direction) {
  return direction == SlideDirection::RightToLeft || direction == SlideDirection::TopToBottom;
}

/// Sets a rectangle's anchors to span `from`..`to` along the axis and all of the other axis.
void Span(RectTransform& rect, int axis, float from, float to) {
  Vec2 low{0}, high{1};
  low[axis] = from;
  high[axis] = to;
  rect.SetAnchors(low, high);
}

/// The share, 0..1, of the way along `track` that a screen point lies, in the slide's direction.
std::optional<float> ShareAlong(const RectTransform& track, SlideDirection direction, Vec2 screenPoint) {
  const std::optional<Vec2> local = track.ScreenToLocal(screenPoint);
  if (!local) return std::nullopt;
  const Rect rect = track.LocalRect();
  const int axis = AxisOf(direction);
  const float length = rect.Size()[axis];
  // A track without length has no shares and would divide by zero. On a track from -100 to 100, a
  // point at 50 gives 150 / 200 = 0.75, or 0.25 when reversed. Points past the ends give shares
  // outside 0..1, which `Set` limits later.
  if (length <= 0) return std::nullopt;
  const float share = ((*local)[axis] - rect.Min()[axis]) / length;
  return Reversed(direction) ? 1 - share : share;
}

/// The rectangle a handle moves in: its parent's, else the control's own.
const RectTransform& TrackOf(const Ref<RectTransform>& handle, const Ref<RectTransform>& fill,
                             const SceneObject& control) {
  // Anchors are shares of the parent's rectangle, so the pointer is measured in that same
  // rectangle. The handle's parent wins over the fill's.
  for (const Ref<RectTransform>& part : {handle, fill}) {
    if (part) {
      if (const Ref<RectTransform> parent = part->ParentRect()) return *parent;
    }
  }
  return RectOf(const_cast<SceneObject&>(control));
}

}  // namespace

float Slider::Tidy(float value) const {
  const float low = std::min(min_, max_), high = std::max(min_, max_);
  value = Clamp(value, low, high);
  return wholeNumbers_ ? Round(value) : value;
}

void Slider::Set(float value, bool notify) {
  const float tidy = Tidy(value);
  // An unchanged value is still drawn, because its share may have moved: 5 in 0..10 sits at 0.5,
  // but after `SetRange(0, 20)` at 0.25, with no event.
  if (tidy == value_) {
    ShowValue();
    return;
  }
  value_ = tidy;
  ShowValue();
  if (notify) onValueChanged.Raise(value_);
}

float Slider::NormalizedValue() const { return min_ == max_ ? 0 : InverseLerp(min_, max_, value_); }

void Slider::SetNormalizedValue(float share) { SetValue(Lerp(min_, max_, share)); }

void Slider::SetMinValue(float min) { SetRange(min, max_); }
void Slider::SetMaxValue(float max) { SetRange(min_, max); }

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

void Slider::ShowValue() const {
  const float share = NormalizedValue();
  const int axis = AxisOf(direction);
  const bool reversed = Reversed(direction);
  // At share 0.25 the fill spans 0..0.25, or 0.75..1 when reversed, and both anchors of the handle
  // meet at 0.25 or 0.75.
  if (fillRect) Span(*fillRect, axis, reversed ? 1 - share : 0, reversed ? 1 : share);
  if (handleRect) {
    const float at = reversed ? 1 - share : share;
    Span(*handleRect, axis, at, at);
  }
}

void Slider::MoveTo(Vec2 screenPoint) {
  const std::optional<float> share = ShareAlong(TrackOf(handleRect, fillRect, Object()), direction, screenPoint);
  if (share) SetNormalizedValue(*share);
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  dragging_ = true;
  MoveTo(event.position);
}

void Slider::OnPointerUp(PointerEvent& event) {
  Selectable::OnPointerUp(event);
  // Only a press accepted while interactable sets `dragging_`, so `onDragEnd` stays silent for
  // ignored presses.
  if (!dragging_) return;
  dragging_ = false;
  onDragEnd.Raise(value_);
}

void Slider::OnBeginDrag(PointerEvent& event) {
  if (IsInteractable()) MoveTo(event.position);
}

void Slider::OnDrag(PointerEvent& event) {
  if (IsInteractable()) MoveTo(event.position);
}

void Slider::OnEndDrag(PointerEvent& /*event*/) {}

void Slider::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Slider::CopyTo(SceneObject& target) const { target.Add<Slider>(*this).dragging_ = false; }

void Slider::OnCopied(const CopyMap& twins) {
  Selectable::OnCopied(twins);
  twins.Remap(fillRect);
  twins.Remap(handleRect);
}

void Scrollbar::Set(float value, bool notify) {
  value = Clamp01(value);
  // The steps include both ends: with 5 steps, 0.6 becomes Round(2.4) / 4 = 0.5. A count of 1 or
  // less leaves the value free.
  if (numberOfSteps > 1) value = Round(value * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
  if (value == value_) {
    ShowValue();
    return;
  }
  value_ = value;
  ShowValue();
  if (notify) onValueChanged.Raise(value_);
}

void Scrollbar::SetSize(float size) {
  size_ = Clamp01(size);
  ShowValue();
}

void Scrollbar::ShowValue() const {
  if (!handleRect) return;
  const float from = value_ * (1 - size_);
  if (Reversed(direction)) {
    Span(*handleRect, AxisOf(direction), 1 - from - size_, 1 - from);
  } else {
    Span(*handleRect, AxisOf(direction), from, from + size_);
  }
}

float Scrollbar::ValueAt(Vec2 screenPoint) const {
  const std::optional<float> share = ShareAlong(TrackOf(handleRect, {}, Object()), direction, screenPoint);
  // A handle that fills the track leaves no travel to divide by, so the value stays. Otherwise
  // this undoes `ShowValue`: share 0.7 with grab 0.1 and size 0.2 gives 0.6 / 0.8 = 0.75.
  if (!share || size_ >= 1) return value_;
  return (*share - grab_) / (1 - size_);
}

void Scrollbar::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!IsInteractable()) return;
  const std::optional<float> share = ShareAlong(TrackOf(handleRect, {}, Object()), direction, event.position);
  if (!share) return;
  const float from = value_ * (1 - size_);
  // Taking the handle itself only notes the offset, so it does not jump. A press beside it sets
  // `grab_` to half the handle first, since `ValueAt` reads it, and so centres the handle on the
  // pointer where the ends and steps allow.
  if (*share >= from && *share <= from + size_) {
    grab_ = *share - from;
  } else {
    grab_ = size_ / 2;
    SetValue(ValueAt(event.position));
  }
}

void Scrollbar::OnBeginDrag(PointerEvent& /*event*/) {}

void Scrollbar::OnDrag(PointerEvent& event) {
  if (IsInteractable()) SetValue(ValueAt(event.position));
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

void Scrollbar::CopyTo(SceneObject& target) const { target.Add<Scrollbar>(*this); }

void Scrollbar::OnCopied(const CopyMap& twins) {
  Selectable::OnCopied(twins);
  twins.Remap(handleRect);
}

}  // namespace zt
