#pragma once

namespace zt {

class SceneObject;

/// The pool of on-screen indicators on `canvas`, which point at the marked places whose zones the car is in. At the
/// screen's edge they keep clear of the controls on `canvas` and on the driving screen `hud`, and of its minimap.
void AddTargetIndicators(SceneObject& canvas, SceneObject& hud);

}  // namespace zt
