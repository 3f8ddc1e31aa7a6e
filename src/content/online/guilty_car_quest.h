#pragma once

namespace zt {

class Scene;
class SceneObject;

/// The guilty-car quest of a room's city: the readiness handshake and the quest with its three steps under
/// `services`, each city's quest areas, route, quest car and end in the scene, and the quest panels on `canvas`.
void AddGuiltyCarQuest(Scene& scene, SceneObject& services, SceneObject& canvas);

}  // namespace zt
