#pragma once

namespace zt {

class Scene;
class SceneObject;

/// The city missions of a room: the scheduler with the placement tables of both cities, each city's missions, their
/// candidate positions and drop-off points, and the mission panels on `canvas`.
void AddCityMissions(Scene& scene, SceneObject& canvas);

}  // namespace zt
