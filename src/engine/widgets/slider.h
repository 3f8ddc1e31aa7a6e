#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/widgets/selectable.h"

namespace zt {

class RectTransform;
class SceneObject;

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between `MinValue` and `MaxValue`, set by dragging the handle or tapping the track.
///
/// `onValueChanged` is raised only when the value really changes, whether by touch or from code;
/// `SetValueWithoutNotify` changes it silently.
class Slider : public Selectable, public BeginDragHandler, public DragHandler, public EndDragHandler {
 public:
  /// Stretched along the track up to the value; its anchors are rewritten.
  Ref<RectTransform> fillRect;
  /// Moved along the track to the value; its anchors are rewritten.
  Ref<RectTransform> handleRect;
  SlideDirection direction = SlideDirection::LeftToRight;
  Event<float> onValueChanged;
  /// When a drag or a tap on the slider ends, with the value then.
  Event<float> onDragEnd;

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  /// 0..1 across the range.
  float NormalizedValue() const;
  void SetNormalizedValue(float share);
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  /// A new range clamps the value into it, and tells of the change.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetRange(float min, float max);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  void OnPointerDown(PointerEvent& event) override;
  void OnPointerUp(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;
  void OnEndDrag(PointerEvent& event) override;

  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 protected:
  void OnEnable() override;

 private:
  float Tidy(float value) const;
  void Set(float value, bool notify);
  void MoveTo(Vec2 screenPoint);
  void ShowValue() const;

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  bool dragging_ = false;
};

/// A handle whose length shows `size` and whose place shows `value`, both 0..1; scroll views drive it.
class Scrollbar : public Selectable, public BeginDragHandler, public DragHandler {
 public:
  Ref<RectTransform> handleRect;
  SlideDirection direction = SlideDirection::BottomToTop;
  /// 0 moves freely; otherwise the value snaps to this many steps.
  int numberOfSteps = 0;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return size_; }
  void SetSize(float size);

  void OnPointerDown(PointerEvent& event) override;
  void OnBeginDrag(PointerEvent& event) override;
  void OnDrag(PointerEvent& event) override;

  void CopyTo(SceneObject& target) const override;
  void OnCopied(const CopyMap& twins) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void ShowValue() const;
  float ValueAt(Vec2 screenPoint) const;

  float value_ = 0;
  float size_ = 0.2f;
  float grab_ = 0;  ///< Where along the handle the finger took it, as a share of the track.
};

}  // namespace zt
