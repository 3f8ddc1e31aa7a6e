/*
 * Turns each frame's touches into pointer events on scene objects. `BeforeUpdate` finds the top
 * widget under a touch and hands it to `Press`, `Move` or `Release`, which share one track per
 * finger; hover and the wheel follow, from the pointer's position. From the top widget, each kind
 * of event looks for its own handler up the tree, so the press, click, drag and selection of one
 * touch can belong to different objects.
 */
#include "engine/widgets/event_system.h"

#include "engine/base/math.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/internal/widget_state.h"

namespace zt {

using widgets::FindHandler;
using widgets::Send;

namespace {

WidgetSystem::Impl& State() { return WidgetSystem::Get().State(); }

SceneObject* TopObjectAt(Vec2 point) {
  const Ref<Widget> top = EventSystem::TopWidgetAt(point);
  return top ? &top->Object() : nullptr;
}

template <class T>
SceneObject* HandlerObject(SceneObject* from) {
  SceneObject* owner = nullptr;
  FindHandler<T>(from, &owner);
  return owner;
}

/// Sends exit to what the pointer has left and enter to what it has reached, outermost first.
void Hover(std::vector<Ref<SceneObject>>& hovered, SceneObject* top, PointerEvent& event) {
  std::vector<Ref<SceneObject>> now;
  // Holds the top object and all its ancestors, innermost first. An ancestor shared by the old and
  // new chains gets neither event: going from one child to its sibling is an exit and an enter for
  // the children alone.
  for (SceneObject* at = top; at; at = at->Parent().Get()) now.emplace_back(*at);
  // Loops over a copy, so a handler that causes the list to change cannot upset the loop.
  for (const Ref<SceneObject>& old : std::vector(hovered)) {
    if (old && std::find(now.begin(), now.end(), old) == now.end()) {
      Send(old.Get(), &PointerExitHandler::OnPointerExit, "a pointer exit", event);
    }
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    if (*it && std::find(hovered.begin(), hovered.end(), *it) == hovered.end()) {
      Send(it->Get(), &PointerEnterHandler::OnPointerEnter, "a pointer enter", event);
    }
  }
  hovered = std::move(now);
}

void Press(PointerTrack& track, SceneObject* top) {
  PointerEvent& event = track.event;
  event.pressPosition = event.position;
  event.eligibleForClick = true;
  event.dragging = false;
  // Set once per touch, so a finger that slides off the widget still counts as being on one.
  track.onWidget = top != nullptr;
  SceneObject* pressed = HandlerObject<PointerDownHandler>(top);
  if (pressed) Send(pressed, &PointerDownHandler::OnPointerDown, "a pointer down", event);
  track.clickTarget = HandlerObject<PointerClickHandler>(top);
  // Without a handler for the press itself, the click target stands in as the pressed object and
  // is sent the pointer up.
  if (!pressed) pressed = track.clickTarget.Get();
  event.pressed = pressed;
  track.dragTarget = HandlerObject<DragHandler>(top);
  event.dragged = track.dragTarget;
  SceneObject* selectable = HandlerObject<SelectHandler>(top);
  // A press on empty space, or where nothing handles selection, finds null and so clears the
  // selection.
  if (selectable != EventSystem::Selected().Get()) EventSystem::SetSelected(selectable);
}

void Move(PointerTrack& track) {
  PointerEvent& event = track.event;
  SceneObject* dragged = track.dragTarget.Get();
  if (!dragged) return;
  // Measured from where the press began, not from the last frame: with a threshold of 10, a finger
  // now 6 across and 8 down from there starts the drag.
  if (!event.dragging && Distance(event.position, event.pressPosition) >= EventSystem::dragThreshold) {
    event.dragging = true;
    Send(dragged, &BeginDragHandler::OnBeginDrag, "a drag begin", event);
    // Dragging something else (a list under a button) ends the press without a click.
    if (event.pressed && event.pressed.Get() != dragged) {
      // An object that is both pressed and dragged skips this, so it can still be clicked on
      // release.
      Send(event.pressed.Get(), &PointerUpHandler::OnPointerUp, "a pointer up", event);
      event.eligibleForClick = false;
      event.pressed = nullptr;
    }
  }
  if (event.dragging && (event.delta.x != 0 || event.delta.y != 0)) {
    Send(dragged, &DragHandler::OnDrag, "a drag", event);
  }
}

void Release(PointerTrack& track, SceneObject* top) {
  PointerEvent& event = track.event;
  if (event.pressed) Send(event.pressed.Get(), &PointerUpHandler::OnPointerUp, "a pointer up", event);
  SceneObject* clickTarget = HandlerObject<PointerClickHandler>(top);
  // A click needs the same target at both ends of the touch. Sliding off a button before lifting
  // cancels it, while sliding to another child of that button does not.
  if (event.eligibleForClick && clickTarget && track.clickTarget.Get() == clickTarget) {
    Send(clickTarget, &PointerClickHandler::OnPointerClick, "a click", event);
  }
  if (event.dragging && track.dragTarget) {
    Send(track.dragTarget.Get(), &EndDragHandler::OnEndDrag, "a drag end", event);
  }
  event.pressed = nullptr;
  event.dragged = nullptr;
  event.dragging = false;
}

void RouteWheel() {
  const float wheel = Input::Wheel();
  if (wheel == 0) return;
  PointerEvent event;
  event.position = Input::PointerPosition();
  event.wheel = wheel;
  if (SceneObject* target = HandlerObject<ScrollHandler>(TopObjectAt(event.position))) {
    Send(target, &ScrollHandler::OnScroll, "a scroll", event);
  }
}

}  // namespace

void WidgetSystem::BeforeUpdate() {
  Impl& state = *impl_;
  std::erase_if(state.canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
  // Stands before the check of `enabled`, so a pending release of typing takes effect even when
  // touches are not routed.
  if (state.releaseTyping) {
    state.releaseTyping = false;
    Input::SetTyping(false);
  }
  if (!EventSystem::enabled) return;
  const widgets::TrustPlacement trusted;
  for (const Touch& touch : Input::Touches()) {
    // The wheel has its own route below, so it must not press or drag as well.
    if (touch.fromWheel) continue;
    const bool began = touch.phase == TouchPhase::Began;
    // A touch whose beginning was not handled here, for instance because routing was off at the
    // time, is ignored until it ends.
    if (!began && !state.pointers.contains(touch.fingerId)) continue;
    PointerTrack& track = state.pointers[touch.fingerId];
    track.event.pointerId = touch.fingerId;
    track.event.position = touch.position;
    track.event.delta = began ? Vec2{0} : touch.delta;
    SceneObject* top = TopObjectAt(touch.position);
    if (began) {
      Press(track, top);
    } else if (touch.IsOver()) {
      // A touch that is over without having ended normally passes no top object. It gets its
      // pointer up and drag end, but no click.
      Release(track, touch.phase == TouchPhase::Ended ? top : nullptr);
      state.pointers.erase(touch.fingerId);
    } else {
      Move(track);
    }
  }
  PointerEvent hover;
  hover.position = Input::PointerPosition();
  Hover(state.hovered, TopObjectAt(hover.position), hover);
  RouteWheel();
}

std::vector<WidgetHit> EventSystem::RaycastAll(Vec2 screenPoint) {
  std::vector<WidgetHit> hits;
  int depth = 0;
  for (Canvas* canvas : WidgetSystem::Get().SortedCanvases()) {
    widgets::VisitCanvas(*canvas, [&](const widgets::WidgetVisit& visit) {
      // Counts every visited widget across all canvases, also those that take no touches, so
      // depths can be compared between canvases: with the second of three widgets not a target,
      // the hits have depths 1 and 3.
      ++depth;
      Widget& widget = *visit.widget;
      if (!widget.raycastTarget || !visit.blocksRaycasts) return;
      if (visit.clip && !visit.clip->Contains(screenPoint)) return;
      if (!widget.TakesPoint(screenPoint)) return;
      hits.push_back({widget, widget.Object(), canvas->sortingOrder, depth});
    });
  }
  // Widgets are visited in drawing order, bottom first, and callers expect the topmost at the
  // front.
  std::reverse(hits.begin(), hits.end());
  return hits;
}

Ref<Widget> EventSystem::TopWidgetAt(Vec2 screenPoint) {
  const std::vector<WidgetHit> hits = RaycastAll(screenPoint);
  return hits.empty() ? Ref<Widget>() : hits.front().widget;
}

Ref<SceneObject> EventSystem::ClickTargetAt(Vec2 screenPoint) {
  return HandlerObject<PointerClickHandler>(TopObjectAt(screenPoint));
}

bool EventSystem::IsPointerOverWidget(Vec2 screenPoint) { return static_cast<bool>(TopWidgetAt(screenPoint)); }

// The track is erased when the touch is over, so the answer is already false in the component
// updates of that frame.
bool EventSystem::IsFingerOnWidget(int fingerId) {
  const auto& pointers = State().pointers;
  const auto found = pointers.find(fingerId);
  return found != pointers.end() && found->second.onWidget;
}

Ref<SceneObject> EventSystem::Selected() { return State().selected; }

void EventSystem::SetSelected(Ref<SceneObject> object) {
  WidgetSystem::Impl& state = State();
  if (state.selected == object) return;
  const Ref<SceneObject> old = state.selected;
  // Stored before anyone is told, so handlers that ask for the selection see the new one.
  state.selected = object;
  if (old) Send(old.Get(), &SelectHandler::OnDeselect, "a deselect");
  // The deselect handler may have selected something else; this object is then no longer current
  // and is not told that it was selected.
  if (object && state.selected == object) Send(object.Get(), &SelectHandler::OnSelect, "a select");
}

}  // namespace zt
