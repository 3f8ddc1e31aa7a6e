#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/structure_mark.h"

namespace zt {

class RectTransform;
class SceneObject;
class Scrollbar;

/// What happens when content is dragged past its edges.
enum class ScrollLimit {
  Elastic,       ///< It may go past, and springs back.
  Clamped,       ///< It stops at the edges.
  Unrestricted,  ///< It goes anywhere.
};

/// Clips everything below its object to its rectangle, for drawing and for touches.
class RectMask : public Component {
 public:
  Vec4 padding{};  ///< Shrinks the clip: left, bottom, right, top, in canvas units.

  void CopyTo(SceneObject& target) const override;

 private:
  StructureMark mark_;
};

/// Moves `content` inside `viewport` (which needs a `RectMask`) by dragging and by the wheel, with inertia. Code may
/// move the content directly; the view follows. The wheel over it scrolls and is kept from turning into a pinch.
class ScrollView : public Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler,
                   public ScrollHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  ///< Empty: its own rectangle.
  bool horizontal = true;
  bool vertical = true;
  ScrollLimit limit = ScrollLimit::Elastic;
  float elasticity = 0.1f;  ///< Seconds to spring back.
  bool inertia = true;
  float decelerationRate = 0.135f;  ///< The share of speed kept after a second.
  float scrollSensitivity = 60;     ///< Canvas units per wheel notch.
  Ref<Scrollbar> horizontalScrollbar;
  Ref<Scrollbar> verticalScrollbar;
  /// Raised with the normalised position whenever the content moves.
  Event<Vec2> onValueChanged;

  /// 0..1 each: (0, 0) shows the bottom-left end of the content, (1, 1) the top right; a list starts at y 1.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float x);
  void SetVerticalNormalizedPosition(float y);
  /// Canvas units per second.
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;
  void OnScroll(PointerEvent& event) override;

  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;

 private:
  RectTransform& View() const;
  /// How far the content lies past the view's edges; zero when it is inside.
  Vec2 Overshoot(Vec2 delta = {}) const;
  void MoveContent(Vec2 anchoredPosition);
  void UpdateScrollbars();
  void FromHorizontalBar(float value);
  void FromVerticalBar(float value);

  Vec2 velocity_{};
  Vec2 dragStartContent_{};
  Vec2 dragStartPointer_{};
  Vec2 lastPosition_{};
  Vec2 lastNormalized_{-1};
  bool dragging_ = false;
  int dragPointer_ = -1;
  bool listening_ = false;
};

}  // namespace zt
