#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/widgets/pointer_events.h"

namespace zt {

class SceneObject;
class Widget;

/// A widget under a screen point.
struct WidgetHit {
  Ref<Widget> widget;
  Ref<SceneObject> object;
  int sortingOrder = 0;  ///< Of its canvas.
  int depth = 0;         ///< Its place in drawing order; higher lies on top.
};

/// Routes fingers to widgets, before the components' updates. A touch lands on the topmost raycast target under it,
/// unless a canvas group above that target blocks raycasts.
class EventSystem {
 public:
  /// Every widget that takes touches under the point, topmost first.
  static std::vector<WidgetHit> RaycastAll(Vec2 screenPoint);
  /// The topmost of them, if any.
  static Ref<Widget> TopWidgetAt(Vec2 screenPoint);
  /// The object that a tap at this point would click: the first with a click handler above the top widget.
  static Ref<SceneObject> ClickTargetAt(Vec2 screenPoint);
  /// Whether a finger or the mouse is over any widget.
  static bool IsPointerOverWidget(Vec2 screenPoint);
  /// Whether one of the fingers that are down now pressed on a widget, so the world should ignore it.
  static bool IsFingerOnWidget(int fingerId);

  /// The widget that last took a press, or was selected from code: the focused text field, for instance.
  static Ref<SceneObject> Selected();
  /// Tells the old and new selection through `SelectHandler`.
  static void SetSelected(Ref<SceneObject> object);

  /// Pixels a finger must move before a drag begins.
  static inline float dragThreshold = 10;
  /// Off, touches reach no widget.
  static inline bool enabled = true;
};

}  // namespace zt
