#pragma once

namespace zt {

class Scene;
class SceneObject;

/// The quest areas of a room's city: the start timer under `services`, two areas in each city, and the countdown
/// panel on `canvas`.
void AddQuestAreas(Scene& scene, SceneObject& services, SceneObject& canvas);

}  // namespace zt
