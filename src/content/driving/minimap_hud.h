#pragma once

#include "engine/scene/scene.h"

namespace zt {

class UIPropertiesSystem;

/// The minimap in the corner of the driving screen, with its zoom and main-map buttons, the full-screen main map,
/// and the camera above the city that films both. The own car takes the camera when it starts. The main map goes on
/// `overlay`.
SceneObject& AddMinimap(Scene& scene, SceneObject& canvas, SceneObject& overlay, UIPropertiesSystem& editor);

}  // namespace zt
