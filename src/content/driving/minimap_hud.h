#pragma once

#include "engine/base/color.h"
#include "engine/scene/scene.h"

namespace zt {

class UIPropertiesSystem;

/// The minimap in the corner of the driving screen, with its zoom and main-map buttons, the full-screen main map,
/// and the camera above the city that films both. The own car takes the camera when it starts. The main map goes on
/// `overlay`.
SceneObject& AddMinimap(Scene& scene, SceneObject& canvas, SceneObject& overlay, UIPropertiesSystem& editor);

/// A destination's marker on both maps, a round spot seen only by the map cameras: small on the minimap, large on the
/// main map. It shows while `target` is active.
void AddMapMarker(SceneObject& target, Color color);

}  // namespace zt
