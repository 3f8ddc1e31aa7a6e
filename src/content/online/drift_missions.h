#pragma once

namespace zt {

class Scene;
class SceneObject;

/// The drift missions of a room in the city: the drift service with its courses on the park's open ground and their
/// start points at the nearest kerb, its panels on `canvas`, the drift switch of the driving screen `hud`, and the
/// hand-over with the city missions' scheduler, which must already stand in `scene`.
void AddDriftMissions(Scene& scene, SceneObject& canvas, SceneObject& hud);

}  // namespace zt
