/*
 * Moves a content rectangle inside a view in answer to drags, the wheel, scrollbars and leftover
 * speed. Each of these works out a new anchored position and hands it to MoveContent, which holds
 * locked axes still, while Overshoot tells how far a position would leave the edges. OnBeginDrag
 * records the start that OnDrag measures from. OnLateUpdate then tracks speed or applies inertia
 * and spring-back, and afterwards brings the scrollbars and listeners up to date.
 */
#include "engine/widgets/scroll_view.h"

#include "engine/base/clock.h"
#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/scene/copy_map.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/slider.h"

namespace zt {

namespace {

struct Extent {
  Vec2 min{};
  Vec2 max{};
  Vec2 Size() const { return max - min; }
};

/// The content's rectangle in the view's own space.
Extent ContentIn(const RectTransform& content, const RectTransform& view) {
  const std::array<Vec3, 4> corners = content.WorldCorners();
  // Starts inside out, so the first corner sets both ends.
  Extent extent{Vec2{kInfinity}, Vec2{-kInfinity}};
  for (const Vec3& corner : corners) {
    const Vec2 local{view.Object().InverseTransformPoint(corner)};
    extent.min = glm::min(extent.min, local);
    extent.max = glm::max(extent.max, local);
  }
  return extent;
}

Extent ViewExtent(const RectTransform& view) {
  const Rect rect = view.LocalRect();
  return {rect.Min(), rect.Max()};
}

/// Dragging past the edge moves the content less and less.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Grows ever slower and stays below the view's size: 100 past the edge of a view of 100 gives (1
  // - 1 / 1.55) * 100, about 35.5.
  return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize * Sign(overStretching);
}

}  // namespace

RectTransform& ScrollView::View() const { return viewport ? *viewport : RectOf(Object()); }

// Returns the move that brings the content back, so its sign points inward; delta tries out a
// position before the content goes there. A locked axis gives 0.
Vec2 ScrollView::Overshoot(Vec2 delta) const {
  if (!content) return {};
  const RectTransform& view = View();
  const Extent viewExtent = ViewExtent(view);
  Extent extent = ContentIn(*content, view);
  extent.min += delta;
  extent.max += delta;
  Vec2 offset{};
  const Vec2 pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
    float low = extent.min[axis], high = extent.max[axis];
    // Content smaller than the view rests where its pivot puts it.
    const float excess = viewExtent.Size()[axis] - (high - low);
    // Widens small content to the view's size about its pivot. With a view of 0..100, content at
    // 10..70 and pivot 1, it counts as -30..70, so the offset is 30 and the content comes to rest
    // at 40..100.
    if (excess > 0) {
      low -= excess * pivot[axis];
      high += excess * (1 - pivot[axis]);
    }
    if (low > viewExtent.min[axis]) {
      offset[axis] = viewExtent.min[axis] - low;
    } else if (high < viewExtent.max[axis]) {
      offset[axis] = viewExtent.max[axis] - high;
    }
  }
  return offset;
}

Vec2 ScrollView::NormalizedPosition() const {
  if (!content) return {};
  const RectTransform& view = View();
  const Extent viewExtent = ViewExtent(view);
  const Extent extent = ContentIn(*content, view);
  Vec2 position{};
  for (int axis = 0; axis < 2; ++axis) {
    const float room = extent.Size()[axis] - viewExtent.Size()[axis];
    if (room <= 0.001f) {
      position[axis] = viewExtent.min[axis] > extent.min[axis] ? 1.0f : 0.0f;
    } else {
      // A view of 0..100 over content at -50..250 has 200 of room, which gives 50 / 200 = 0.25.
      position[axis] = (viewExtent.min[axis] - extent.min[axis]) / room;
    }
  }
  return position;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  if (!content) return;
  const RectTransform& view = View();
  const Extent viewExtent = ViewExtent(view);
  const Extent extent = ContentIn(*content, view);
  Vec2 shift{};
  for (int axis = 0; axis < 2; ++axis) {
    const float room = extent.Size()[axis] - viewExtent.Size()[axis];
    const float wantedMin = viewExtent.min[axis] - Clamp01(position[axis]) * std::max(room, 0.0f);
    if (room > 0) shift[axis] = wantedMin - extent.min[axis];
  }
  MoveContent(content->AnchoredPosition() + shift);
  // Leftover speed would carry the content off the position just set.
  velocity_ = {};
}

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }
void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }

void ScrollView::MoveContent(Vec2 anchoredPosition) {
  if (!content) return;
  const Vec2 now = content->AnchoredPosition();
  if (!horizontal) anchoredPosition.x = now.x;
  if (!vertical) anchoredPosition.y = now.y;
  if (anchoredPosition != now) content->SetAnchoredPosition(anchoredPosition);
}

void ScrollView::OnBeginDrag(PointerEvent& event) {
  if (!content || !IsActiveAndEnabled() || dragging_) return;
  const std::optional<Vec2> local = View().ScreenToLocal(event.position);
  if (!local) return;
  dragging_ = true;
  dragPointer_ = event.pointerId;
  dragStartPointer_ = *local;
  dragStartContent_ = content->AnchoredPosition();
  velocity_ = {};
}

void ScrollView::OnDrag(PointerEvent& event) {
  if (!dragging_ || event.pointerId != dragPointer_ || !content) return;
  const std::optional<Vec2> local = View().ScreenToLocal(event.position);
  if (!local) return;
  // Measured from the start of the drag, not from the last event, so clamping and rubber do not
  // add up and the content stays tied to the pointer.
  Vec2 position = dragStartContent_ + (*local - dragStartPointer_);
  const Vec2 offset = Overshoot(position - content->AnchoredPosition());
  if (limit == ScrollLimit::Clamped) {
    position += offset;
  } else if (limit == ScrollLimit::Elastic) {
    const Vec2 viewSize = View().Size();
    for (int axis = 0; axis < 2; ++axis) {
      // Back to the edge, then out again by the damped amount: 100 past the edge in a view of 100
      // leaves about 35.5.
      if (offset[axis] != 0) position[axis] += offset[axis] - RubberDelta(offset[axis], viewSize[axis]);
    }
  }
  MoveContent(position);
}

void ScrollView::OnEndDrag(PointerEvent& event) {
  if (event.pointerId == dragPointer_) dragging_ = false;
}

void ScrollView::OnScroll(PointerEvent& event) {
  if (!content || !IsActiveAndEnabled()) return;
  // Away from the user shows what lies above, so the content moves down.
  Vec2 delta = vertical ? Vec2{0, -event.wheel} : Vec2{event.wheel, 0};
  Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
  // The wheel stops elastic content at the edge too, instead of stretching past it.
  if (limit != ScrollLimit::Unrestricted) position += Overshoot(position - content->AnchoredPosition());
  MoveContent(position);
  velocity_ = {};
  Input::ConsumeWheel();
}

void ScrollView::OnEnable() {
  // Bars are hooked up once, on the first enable, so enabling again does not add the listeners
  // twice.
  if (!listening_) {
    listening_ = true;
    if (horizontalScrollbar) horizontalScrollbar->onValueChanged.Add(this, &ScrollView::FromHorizontalBar);
    if (verticalScrollbar) verticalScrollbar->onValueChanged.Add(this, &ScrollView::FromVerticalBar);
  }
  dragging_ = false;
  lastNormalized_ = Vec2{-1};
}

void ScrollView::FromHorizontalBar(float value) { SetHorizontalNormalizedPosition(value); }
void ScrollView::FromVerticalBar(float value) { SetVerticalNormalizedPosition(value); }

void ScrollView::OnLateUpdate() {
  if (!content) return;
  const float dt = Clock::RealDeltaTime();
  const Vec2 position = content->AnchoredPosition();
  if (dt > 0) {
    if (dragging_) {
      // A smoothed speed: a frame of 0.02 s takes over a fifth of the latest one, so holding still
      // before letting go lets it die away.
      if (inertia) velocity_ = Lerp(velocity_, (position - lastPosition_) / dt, dt * 10);
    } else {
      const Vec2 offset = limit == ScrollLimit::Unrestricted ? Vec2{} : Overshoot();
      Vec2 next = position;
      for (int axis = 0; axis < 2; ++axis) {
        if (limit == ScrollLimit::Elastic && offset[axis] != 0) {
          float speed = velocity_[axis];
          next[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
          // Within half a unit it lands on its resting place and stops rather than creeping
          // towards it.
          if (std::abs(next[axis] - (position[axis] + offset[axis])) < 0.5f) {
            next[axis] = position[axis] + offset[axis];
            speed = 0;
          }
          velocity_[axis] = speed;
        } else if (inertia) {
          // Raising to dt makes the loss the same at any frame rate: at 0.135, a speed of 1000 is
          // 135 after a second.
          velocity_[axis] *= std::pow(decelerationRate, dt);
          if (std::abs(velocity_[axis]) < 1) velocity_[axis] = 0;
          next[axis] += velocity_[axis] * dt;
        } else {
          velocity_[axis] = 0;
        }
      }
      if (limit == ScrollLimit::Clamped) next += Overshoot(next - position);
      if (next != position) MoveContent(next);
    }
  }
  lastPosition_ = content->AnchoredPosition();
  const Vec2 normalized = NormalizedPosition();
  // Compares positions rather than noting moves, so content moved or resized by other code is
  // noticed too.
  if (normalized != lastNormalized_) {
    const bool first = lastNormalized_.x < 0;
    lastNormalized_ = normalized;
    UpdateScrollbars();
    if (!first) onValueChanged.Raise(normalized);
  }
}

void ScrollView::UpdateScrollbars() {
  if (!content) return;
  const Vec2 viewSize = View().Size();
  const Extent extent = ContentIn(*content, View());
  const Vec2 normalized = NormalizedPosition();
  const auto update = [&](const Ref<Scrollbar>& bar, int axis) {
    if (!bar) return;
    // A view of 100 over content of 300 gives a size of a third; content without extent gives 1.
    const float size = extent.Size()[axis] > 0 ? Clamp01(viewSize[axis] / extent.Size()[axis]) : 1;
    bar->SetSize(size);
    // Notifying would come back through the bar's listener into SetNormalizedPosition, which
    // clears the speed and would end inertia.
    bar->SetValueWithoutNotify(normalized[axis]);
  };
  update(horizontalScrollbar, 0);
  update(verticalScrollbar, 1);
}

void ScrollView::CopyTo(SceneObject& target) const {
  ScrollView& twin = target.Add<ScrollView>(*this);
  // The copied flag would make the twin's OnEnable skip hooking itself to its bars.
  twin.listening_ = false;
  twin.dragging_ = false;
}

void ScrollView::OnCopied(const CopyMap& twins) {
  // The copied references still name the source's objects until they are mapped to the twins.
  twins.Remap(content);
  twins.Remap(viewport);
  twins.Remap(horizontalScrollbar);
  twins.Remap(verticalScrollbar);
}

void RectMask::CopyTo(SceneObject& target) const { target.Add<RectMask>(*this); }

}  // namespace zt
