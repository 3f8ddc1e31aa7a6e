#pragma once

namespace zt {

class SceneObject;

/// The drag race of a room's city: its controller, the strip of each city (two start markers and a finish line), the
/// request and result panel on `canvas`, the start's count, and the driving button that opens the player list. It
/// locks the controls of the driving screen `hud` during a race.
void AddDragRace(SceneObject& services, SceneObject& canvas, SceneObject& hud);

}  // namespace zt
