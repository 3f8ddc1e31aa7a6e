#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace zt {

class SceneObject;

/// What a widget learns about one finger, or the mouse. Positions are screen pixels from the bottom left.
struct PointerEvent {
  int pointerId = 0;  ///< The finger; the mouse is finger 0.
  Vec2 position{};
  Vec2 delta{};  ///< Since the last frame.
  Vec2 pressPosition{};
  float wheel = 0;  ///< For `ScrollHandler`: notches, positive away from the user.
  /// The objects that took the press and the drag.
  Ref<SceneObject> pressed;
  Ref<SceneObject> dragged;
  /// Cleared when a drag begins on an object other than the pressed one: then the press ends without a click.
  bool eligibleForClick = false;
  bool dragging = false;
  /// A handler may set this to keep the event from going further.
  bool used = false;
};

// A component takes an event by deriving from its handler. The event goes to the first handler on the touched object
// or its ancestors.

struct PointerDownHandler {
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& event) = 0;
};
/// Comes to whatever took the press, wherever the finger is lifted.
struct PointerUpHandler {
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& event) = 0;
};
/// A press and a release on the same object, with no drag of something else in between.
struct PointerClickHandler {
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};
struct PointerEnterHandler {
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& event) = 0;
};
struct PointerExitHandler {
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& event) = 0;
};
/// Begins once the finger has moved `EventSystem::dragThreshold` pixels from where it pressed.
struct BeginDragHandler {
  virtual ~BeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& event) = 0;
};
struct DragHandler {
  virtual ~DragHandler() = default;
  virtual void OnDrag(PointerEvent& event) = 0;
};
struct EndDragHandler {
  virtual ~EndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& event) = 0;
};
/// The mouse wheel over the object.
struct ScrollHandler {
  virtual ~ScrollHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};
/// The object became, or stopped being, the selected one.
struct SelectHandler {
  virtual ~SelectHandler() = default;
  virtual void OnSelect() = 0;
  virtual void OnDeselect() = 0;
};

}  // namespace zt
