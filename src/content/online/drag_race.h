#pragma once

namespace zt {

class SceneObject;

/// The drag race of a room's city: its controller, the strip of each city (two start markers and a finish line), the
/// request and result panel on `canvas` and the start's count.
void AddDragRace(SceneObject& services, SceneObject& canvas);

}  // namespace zt
