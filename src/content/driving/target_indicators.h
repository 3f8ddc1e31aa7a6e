#pragma once

namespace zt {

class SceneObject;

/// The pool of on-screen indicators on `canvas`, which point at the marked places whose zones the car is in.
void AddTargetIndicators(SceneObject& canvas);

}  // namespace zt
