#pragma once

#include <functional>

#include "content/online/drag_race.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/search.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "game/online/freeroam/drag_race_test.h"

namespace zt {

/// The drag race's screens on a canvas of the screen's size, with its services and the driving screen's layer, as a
/// city room adds them. `first` adds what the canvas holds before them.
inline Ref<DragRaceTest> AddDragRaceCanvas(const std::function<void(SceneObject& canvas)>& first = {}) {
  Ref<DragRaceTest> race;
  SceneObject::Create("Canvas", [&](SceneObject& root) {
    root.Add<RectTransform>();
    root.Add<Canvas>().FitToScreen();
    SceneObject& services = root.AddChild("Services");
    SceneObject& hud = root.AddChild("Hud");
    hud.Add<RectTransform>();
    if (first) first(root);
    AddDragRace(services, root, hud);
    race = services.GetInChildren<DragRaceTest>(Inactive::Include);
  });
  return race;
}

}  // namespace zt
