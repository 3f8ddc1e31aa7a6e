#pragma once

namespace zt {

class Scene;
class SceneObject;

/// The city missions of a room: the scheduler with the placement tables of both cities, each city's missions, their
/// candidate positions and drop-off points, and the mission panels on `canvas`.
void AddCityMissions(Scene& scene, SceneObject& canvas);
/// The kinds of mission that the room's city offers, under the main map of the driving screen `hud`, each in the
/// colour of its givers' markers.
void AddMissionMapLegend(SceneObject& hud);
/// Registers what the city missions load at run time: the pursuit missions' fleeing car.
void AddCityMissionAssets();

}  // namespace zt
