#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/base/failure.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/widget.h"
#include "engine/widgets/widget_mesh.h"
#include "engine/widgets/widget_system.h"

namespace zt {

class Canvas;
class SceneObject;

/// One finger's progress through press, drag and release.
struct PointerTrack {
  PointerEvent event;
  Ref<SceneObject> clickTarget;  ///< The click handler that the press found.
  Ref<SceneObject> dragTarget;
  bool onWidget = false;  ///< The press landed on a widget.
};

struct WidgetSystem::Impl {
  std::vector<Ref<Canvas>> canvases;
  std::map<int, PointerTrack> pointers;
  std::vector<Ref<SceneObject>> hovered;
  Ref<SceneObject> selected;
  WidgetMesh mesh;  ///< Reused for every widget.
  /// A text field's edit ended: typing stops at the next frame, so the key that ended it works nothing else.
  bool releaseTyping = false;
};

namespace widgets {

/// While set, queries take every rectangle as placed: the layout pass has just run.
extern bool placementTrusted;
struct TrustPlacement {
  TrustPlacement() : before(placementTrusted) { placementTrusted = true; }
  ~TrustPlacement() { placementTrusted = before; }
  bool before;
};

/// Visits the drawn widgets of one canvas in drawing order, with the alpha and clip that apply to each.
struct WidgetVisit {
  Widget* widget;
  float alpha;
  std::optional<Rect> clip;
  bool blocksRaycasts;
};
/// Screen pixels per unit of a world canvas's widget, rounded so that it changes seldom.
float WorldPixelScale(const Canvas& canvas, const Mat4& localToWorld);
void VisitCanvas(Canvas& canvas, const std::function<void(const WidgetVisit&)>& visit);

/// The first enabled component of `object` or its ancestors that is a `T`, and the object that carries it.
template <class T>
T* FindHandler(SceneObject* object, SceneObject** owner = nullptr) {
  for (SceneObject* at = object; at; at = at->Parent().Get()) {
    for (int i = 0; i < at->ComponentCount(); ++i) {
      Component& component = at->ComponentAt(i);
      if (!component.IsActiveAndEnabled()) continue;
      if (T* found = dynamic_cast<T*>(&component)) {
        if (owner) *owner = at;
        return found;
      }
    }
  }
  return nullptr;
}

/// Every enabled `T` on one object.
template <class T>
std::vector<T*> HandlersOn(SceneObject* object) {
  std::vector<T*> found;
  if (!object || !object->ActiveInHierarchy()) return found;
  for (int i = 0; i < object->ComponentCount(); ++i) {
    Component& component = object->ComponentAt(i);
    if (!component.IsActiveAndEnabled()) continue;
    if (T* handler = dynamic_cast<T*>(&component)) found.push_back(handler);
  }
  return found;
}

/// Calls `method` on every enabled `T` of `object`, each guarded on its own.
template <class T, class... Args>
void Send(SceneObject* object, void (T::*method)(Args...), const char* during, std::type_identity_t<Args>... args) {
  for (T* handler : HandlersOn<T>(object)) {
    const auto* owner = dynamic_cast<const Tracked*>(handler);
    Guarded(owner, during, [&] { (handler->*method)(args...); });
  }
}

/// The rectangle of an object on the screen, narrowed by the clip, or none when nothing of it is left.
std::optional<Rect> Intersect(const Rect& a, const std::optional<Rect>& clip);

}  // namespace widgets
}  // namespace zt
