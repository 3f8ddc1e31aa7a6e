#pragma once

namespace zt {

class Scene;
class SceneObject;

/// The traffic rules of a driving level: the rule manager with its score table and event queue, the rule zones on the
/// city's lights and signs, the detector that rides on the player's car, the guide line to the current stop and the
/// rule popups with the score on the driving screen `canvas`.
void AddTrafficRules(Scene& scene, SceneObject& canvas);

}  // namespace zt
